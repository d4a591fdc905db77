// The handlers of the main window's size, its multi-string panel and closing.
#include "app/form1.h"
#include "app/window_layout.h"

namespace travik {

void TForm1::FormResize() {
    layout_->resized();
}

void TForm1::Splitter1CanResize(int newSize) {
    state_.ListPanelWidth = newSize;
}

void TForm1::ApendView1Click() {
    layout_->toggleListPanel();
}

void TForm1::Exit1Click() {
    close();
}

} // namespace travik
