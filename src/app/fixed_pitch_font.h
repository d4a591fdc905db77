#pragma once

#include <QFont>

namespace travik {

// The face of the receive and device views, whose columns must line up: 宋体 where the system
// has it, else a monospace face that draws Chinese two columns wide and every other character
// one column, else the system's fixed-pitch face.
QFont fixedPitchFont(int pixelSize);

} // namespace travik
