#pragma once

#include "app/status_bar.h"

namespace travik {

// The texts the status panels show whole however narrow the window, in the interface language:
// the counts (bytes sent, bytes received, strings, cycles and sizes, the CRC and the send time),
// every number at the largest value it takes (a counter at the top of its type, the largest file
// a transfer carries, a CRC32, a day's milliseconds). The messages, a path and the line errors
// give way; the state panel's message is the last to.
StatusBar::PanelTexts longestStatusTexts(int uiLanguage);

} // namespace travik
