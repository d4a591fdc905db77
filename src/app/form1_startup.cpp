// The start-up sequence, run once when the main window is first shown.
#include "app/form1.h"
#include "app/startup_sequence.h"

namespace travik {

void TForm1::FormShow() {
    StartupSequence(*this, *layout_, *deviceArea_, *about_).run();
}

} // namespace travik
