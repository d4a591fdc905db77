// Layout rules of the main window on resize, the multi-string panel and closing.
#include "app/form1.h"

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
        RichEdit3->setFixedWidth(600);
        GroupBox4Click();
    } else {
        RichEdit3DblClick();
    }
}

void TForm1::Splitter1CanResize(int newSize) {
    state_.ListPanelWidth = newSize;
}

void TForm1::ApendView1Click() {
    if (width() <= 580)
        return;
    QList<int> sizes = Splitter1->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (ApendView1->isChecked()) {
        GroupBox2->hide();
        Panel5->setMinimumWidth(0);
        Splitter1->setSizes({total - 2, 2});
        ApendView1->setChecked(false);
    } else {
        ApendView1->setChecked(true);
        GroupBox2->show();
        const int panel = width() - 580;
        Splitter1->setSizes({total - panel, panel});
        state_.ListPanelWidth = Splitter1->sizes().value(1);
    }
}

void TForm1::Exit1Click() {
    close();
}

} // namespace travik
