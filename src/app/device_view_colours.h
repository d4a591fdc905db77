#pragma once

class QPlainTextEdit;

namespace travik {

// Lime text on midnight blue for the device view, the corner between its scroll bars included;
// its frame and scroll bars keep the window's colours.
void giveDeviceViewItsColours(QPlainTextEdit& view);

} // namespace travik
