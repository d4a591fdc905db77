#pragma once

#include <QFont>

namespace travik {

// 宋体 where the system has it, else a monospace face that draws Chinese two columns wide and
// every other character one column, else the system's fixed-pitch face; at the face's own size.
QFont fixedPitchFace();

// That face for the receive and device views, whose columns must line up: at the pixel size
// given, or the next one where that size would not keep two cells to a Chinese character.
QFont fixedPitchFont(int pixelSize);

} // namespace travik
