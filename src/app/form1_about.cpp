// The update notice and its link labels, the about text, GET, the serial line layer's about box
// and the donation window.
#include "app/about_from1.h"
#include "app/about_texts.h"
#include "app/fixed_pitch_font.h"
#include "app/form1.h"
#include "app/update_notice.h"
#include "core/app/update_notice.h"
#include "platform/machine_facts.h"
#include "platform/qt_bytes.h"
#include "platform/qt_text.h"
#include "terminal/receive_view.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QThreadPool>

namespace travik {

namespace {

// Hands the mouse events of a notice label to the window's shared link handlers.
class NoticeLinkEvents : public QObject {
public:
    NoticeLinkEvents(TForm1& form, QLabel* label) : QObject(label), form_(form), label_(label) {
        label->setMouseTracking(true);
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            form_.Label14Click(label_);
            break;
        case QEvent::MouseMove:
            form_.Label14MouseMove(label_);
            break;
        case QEvent::Leave:
            form_.Label14MouseLeave(label_);
            break;
        default:
            break;
        }
        return false;
    }

private:
    TForm1& form_;
    QLabel* label_;
};

} // namespace

void TForm1::connectAboutHandlers() {
    for (QLabel* notice : {Label11, Label12, Label13, Label14})
        new NoticeLinkEvents(*this, notice);
    connect(ButtonM101, &QPushButton::clicked, this, &TForm1::ButtonM101Click);
    connect(AboutSoftware1, &QAction::triggered, this, &TForm1::ButtonM101Click);
    lookUpHostName = lookUpHost;
    connect(GET1, &QAction::triggered, this, &TForm1::GET1Click);
    connect(About1, &QAction::triggered, this, &TForm1::About1Click);
    connect(Sponsorshipordonation1, &QAction::triggered, this,
            &TForm1::Sponsorshipordonation1Click);
}

void TForm1::StartUpdateNotice() {
    QLabel* const labels[] = {Label11, Label12, Label13, Label14};
    updateNotice_ = new UpdateNotice(
        [labels](int label, const QString& text) { labels[label]->setText(text); }, this);
    updateNotice_->start(updateNoticeAddress_);
}

void TForm1::Label14Click(QLabel* sender) {
    OpenLabelLink(sender);
}

void TForm1::Label14MouseMove(QLabel* sender) {
    HighlightLink(sender);
}

void TForm1::Label14MouseLeave(QLabel* sender) {
    UnhighlightLink(sender);
}

// The notice comes from the network unauthenticated: only a web address is ever opened.
void TForm1::OpenLabelLink(QLabel* label) {
    const QString text = label->text();
    if (app::IsWebAddress(text.toStdString()))
        QDesktopServices::openUrl(QUrl(text, QUrl::StrictMode));
}

void TForm1::HighlightLink(QLabel* label) {
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: blue;"));
    label->setCursor(Qt::PointingHandCursor);
}

void TForm1::UnhighlightLink(QLabel* label) {
    QFont font = label->font();
    font.setUnderline(false);
    font.setBold(false);
    font.setItalic(false);
    font.setStrikeOut(false);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: black;"));
}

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
    QFont font = fixedPitchFace();
    font.setPointSize(10);
    AboutMemo->setFont(font);
    AboutMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    AboutMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    AboutMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    AboutMemo->setPlainText(qtText(texts::AboutMemo, state_.UiLanguage));
    Panel1->insertWidget(Panel1->currentIndex(), AboutMemo);
    Panel1->setCurrentWidget(AboutMemo);
}

// The lookup may wait on a name server for seconds: it runs on the thread pool, and the lines
// are added when it has answered.
void TForm1::GET1Click() {
    QThreadPool::globalInstance()->start(
        [window = QPointer<TForm1>(this), lookUp = lookUpHostName, name = ownHostName()]() mutable {
            std::optional<HostAddress> host = lookUp(name);
            QMetaObject::invokeMethod(
                qApp,
                [window = std::move(window), host = std::move(host)] {
                    if (window)
                        window->AddMachineFacts(host);
                },
                Qt::QueuedConnection);
        });
}

void TForm1::AddMachineFacts(const std::optional<HostAddress>& host) {
    QStringList lines{QString::number(processorType())};
    if (host)
        lines << QString::fromStdString(host->officialName)
              << QString::fromStdString(host->firstIPv4);

    // Added as lines of their own, after whatever the view shows last.
    QByteArray added;
    const auto shown = RichEdit1->bytes();
    if (!shown.empty() && shown.back() != '\r' && shown.back() != '\n')
        added += "\r\n";
    for (const QString& line : lines)
        added += line.toLatin1() + "\r\n";
    RichEdit1->append(bytesOf(added));
}

void TForm1::About1Click() {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(texts::SerialLayerAboutTitle),
                    QString::fromUtf8(texts::SerialLayerAbout), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("SerialLayerAbout"));
    box.exec();
}

void TForm1::Sponsorshipordonation1Click() {
    if (!AboutFrom1)
        return;
    AboutFrom1->show();
    AboutFrom1->raise();
    AboutFrom1->activateWindow();
}

} // namespace travik
