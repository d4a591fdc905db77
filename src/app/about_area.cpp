/*
 * Lays the about text over the receive area and takes it away again, opens and styles the update
 * notice's link labels, looks the host up on the thread pool and appends the result to the receive
 * view, and shows the serial layer's about box and the donation window. The area keeps references
 * to the form and the receive area, so both must outlive it. Its QObject parent is the form, so
 * the form's destruction deletes it.
 */
#include "app/about_area.h"

#include "app/about_from1.h"
#include "app/about_texts.h"
#include "app/fixed_pitch_font.h"
#include "app/form1.h"
#include "app/receive_area.h"
#include "core/app/update_notice.h"
#include "platform/qt_text.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QThreadPool>

namespace travik {

AboutArea::AboutArea(TForm1& form, ReceiveArea& receiveArea)
    : QObject(&form), form_(form), receiveArea_(receiveArea) {}

AboutArea::~AboutArea() = default;

void AboutArea::toggleAboutText() {
    // The form's pointer is bound by reference, so clearing it here is what makes the next call
    // build the memo anew. The receive area is told before the delete, while the widget still
    // exists.
    if (QPlainTextEdit*& memo = form_.AboutMemo) {
        receiveArea_.takeAway(*memo);
        delete memo;
        memo = nullptr;
        form_.state().Housekeeping.ViewRestoreCountdown = 1;
        return;
    }
    // Parented to Panel1, so Qt deletes the memo with the panel even if it is never taken away.
    auto* memo = new QPlainTextEdit(form_.Panel1);
    form_.AboutMemo = memo;
    memo->setObjectName(QStringLiteral("AboutMemo"));
    QFont font = fixedPitchFace();
    font.setPointSize(10);
    memo->setFont(font);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setPlainText(qtText(texts::AboutMemo, form_.state().UiLanguage));
    receiveArea_.layOver(*memo);
}

void AboutArea::openLink(QLabel* label) {
    const QString text = label->text();
    // In StrictMode QUrl rejects malformed text instead of repairing it, so text that merely
    // passes the web-address check still cannot open anything else.
    if (app::IsWebAddress(text.toStdString()))
        QDesktopServices::openUrl(QUrl(text, QUrl::StrictMode));
}

void AboutArea::highlightLink(QLabel* label) {
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: blue;"));
    label->setCursor(Qt::PointingHandCursor);
}

// Bold, italic and strike-out are cleared as well as the underline, and the colour is set back to
// black. The pointing-hand cursor set by highlightLink stays.
void AboutArea::unhighlightLink(QLabel* label) {
    QFont font = label->font();
    font.setUnderline(false);
    font.setBold(false);
    font.setItalic(false);
    font.setStrikeOut(false);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: black;"));
}

void AboutArea::addMachineFacts() {
    // The task captures the lookup function, the host name and a QPointer by value, so the pool
    // thread touches nothing on the form. The result is queued to the main thread. If the area has
    // been deleted by then, the QPointer is null and the result is dropped.
    QThreadPool::globalInstance()->start([area = QPointer<AboutArea>(this),
                                          lookUp = form_.lookUpHostName,
                                          name = ownHostName()]() mutable {
        std::optional<HostAddress> host = lookUp(name);
        QMetaObject::invokeMethod(
            qApp,
            [area = std::move(area), host = std::move(host)] {
                if (area)
                    area->appendMachineFacts(host);
            },
            Qt::QueuedConnection);
    });
}

void AboutArea::appendMachineFacts(const std::optional<HostAddress>& host) {
    // The processor type is always the first line. A failed lookup adds only that one line; a
    // found host adds its name and address after it.
    QStringList lines{QString::number(processorType())};
    if (host)
        lines << QString::fromStdString(host->officialName)
              << QString::fromStdString(host->firstIPv4);

    form_.reception().addLinesToTextView(lines);
}

void AboutArea::showSerialLayerAbout() {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(texts::SerialLayerAboutTitle),
                    qtText(texts::SerialLayerAbout, form_.state().UiLanguage), QMessageBox::Ok,
                    &form_);
    box.setObjectName(QStringLiteral("SerialLayerAbout"));
    box.exec();
}

void AboutArea::showDonationWindow() {
    // The form's pointer is bound by reference so the form sees the window too. donationWindow_
    // owns it, so it lives until this area is destroyed, and later calls only show, raise and
    // activate it.
    TAboutFrom1*& window = form_.AboutFrom1;
    if (!window) {
        donationWindow_ = std::make_unique<TAboutFrom1>();
        window = donationWindow_.get();
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace travik
