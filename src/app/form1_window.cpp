// Layout rules of the main window on resize, the multi-string panel and closing.
#include "app/form1.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>

namespace travik {

void TForm1::FormResize() {
    if (state_.ConfigReady != 1)
        return;
    SaveSettings(settings::SaveTrigger::FormResize);
    if (width() >= 1200) {
        for (QLabel* notice : {Label11, Label12, Label13, Label14})
            notice->show();
        RichEdit3->setMaximumWidth(600);
        GroupBox4Click();
    } else {
        RichEdit3DblClick();
    }
}

void TForm1::setPanel5Width(int width) {
    const int splitterWidth = Splitter1->width() - Splitter1->handleWidth();
    Splitter1->setSizes({splitterWidth - width, width});
}

void TForm1::Splitter1CanResize(int newSize) {
    state_.ListPanelWidth = newSize;
}

void TForm1::ApendView1Click() {
    if (width() <= 580)
        return;
    if (ApendView1->isChecked()) {
        GroupBox2->hide();
        Panel5->setMinimumWidth(0);
        setPanel5Width(2);
        ApendView1->setChecked(false);
    } else {
        ApendView1->setChecked(true);
        GroupBox2->show();
        setPanel5Width(width() - 580);
        state_.ListPanelWidth = Panel5->width();
    }
}

void TForm1::Exit1Click() {
    close();
}

} // namespace travik
