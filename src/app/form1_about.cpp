// The about text over the receive area, shown and taken away by the same button.
#include "app/app_texts.h"
#include "app/form1.h"
#include "app/qt_text.h"

#include <QPlainTextEdit>
#include <QStackedWidget>

namespace travik {

void TForm1::ButtonM101Click() {
    if (AboutMemo) {
        // The memo went in just below the view that was in front, which takes its place.
        Panel1->removeWidget(AboutMemo);
        delete AboutMemo;
        AboutMemo = nullptr;
        state_.Housekeeping.ViewRestoreCountdown = 1;
        return;
    }
    AboutMemo = new QPlainTextEdit(Panel1);
    AboutMemo->setObjectName(QStringLiteral("AboutMemo"));
    AboutMemo->setReadOnly(true);
    QFont font(QString::fromUtf8("宋体"));
    font.setPointSize(10);
    AboutMemo->setFont(font);
    AboutMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    AboutMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    AboutMemo->setPlainText(qtText(texts::AboutText, state_.UiLanguage));
    Panel1->insertWidget(Panel1->currentIndex(), AboutMemo);
    Panel1->setCurrentWidget(AboutMemo);
}

} // namespace travik
