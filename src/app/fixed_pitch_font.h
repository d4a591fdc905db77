#pragma once

#include <QFont>

namespace travik {

// 宋体 where the system has it, else a monospace face that draws Chinese two columns wide and
// every other character one column, else the system's fixed-pitch face; at the face's own size.
QFont fixedPitchFace();

// That face for the receive and device views, whose columns must line up: at the pixel size
// given, or the next one where that size would not keep two cells to a Chinese character.
QFont fixedPitchFont(int pixelSize);

// Lets the captions' "Tahoma" draw Chinese from the views' Chinese face. Left to the system, a
// caption takes its Chinese from the locale's first CJK face (Japanese forms under an English
// locale), a second large face beside the views' own. Their Latin letters keep the face the
// system draws "Tahoma" with. Call before the first caption is measured.
void shareChineseFaceWithCaptions();

} // namespace travik
