// The handlers of the update notice's link labels, the about text, GET, the serial line
// layer's about box and the donation window.
#include "app/about_area.h"
#include "app/form1.h"
#include "app/update_notice.h"
#include "platform/machine_facts.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace travik {

namespace {

// Hands the mouse events of a notice label to the window's shared link handlers.
class NoticeLinkEvents : public QObject {
public:
    // The filter is parented to the label, so Qt deletes it together with the label. Mouse
    // tracking makes the label send move events even when no button is pressed, and the hover
    // highlight depends on those events.
    NoticeLinkEvents(TForm1& form, QLabel* label) : QObject(label), form_(form), label_(label) {
        label->setMouseTracking(true);
        label->installEventFilter(this);
    }

protected:
    // Each release, move or leave passes the label itself as the sender, so one set of handlers
    // serves all four notice labels. Returning false lets the label still handle every event in
    // its usual way.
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
    about_ = new AboutArea(*this, *receiveArea_);
    // The array index is the label number that the notice passes to its text callback: 0 is
    // Label11 and 3 is Label14. The lambda copies this array of pointers, and it does not check
    // that the index lies between 0 and 3.
    QLabel* const labels[] = {Label11, Label12, Label13, Label14};
    updateNotice_ = new UpdateNotice(
        [labels](int label, const QString& text) { labels[label]->setText(text); }, this);
    // The result of new is not kept because each filter belongs to its label, which deletes it.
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

// This needs connectAboutHandlers to have run first, because that is where updateNotice_ is
// created.
void TForm1::StartUpdateNotice() {
    updateNotice_->start(updateNoticeAddress_);
}

// All four notice labels share this handler, and the sender tells the about area which label was
// clicked.
void TForm1::Label14Click(QLabel* sender) {
    about_->openLink(sender);
}

void TForm1::Label14MouseMove(QLabel* sender) {
    about_->highlightLink(sender);
}

void TForm1::Label14MouseLeave(QLabel* sender) {
    about_->unhighlightLink(sender);
}

void TForm1::ButtonM101Click() {
    about_->toggleAboutText();
}

void TForm1::GET1Click() {
    about_->addMachineFacts();
}

void TForm1::About1Click() {
    about_->showSerialLayerAbout();
}

void TForm1::Sponsorshipordonation1Click() {
    about_->showDonationWindow();
}

} // namespace travik
