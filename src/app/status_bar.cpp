#include "app/status_bar.h"

#include <QLabel>

namespace travik {

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
    // The system's face as the designed status bar had it, whatever the window's language.
    QFont face(QStringLiteral("Tahoma"));
    face.setPixelSize(11);
    setFont(face);
    setSizeGripEnabled(true);
    // The panels lie on a strip that the window may make narrower than their sum: those past
    // its edge are cut there, as on the designed form, and the size grip stays in the corner.
    strip_ = new QWidget(this);
    strip_->setObjectName(QStringLiteral("StatusPanels"));
    strip_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    for (int i = 0; i < PanelCount; ++i) {
        // One line of the tallest characters the panels show.
        auto* label = new QLabel(QStringLiteral("Xg\u4E32"), strip_);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setIndent(1);
        label->setFixedSize(PanelWidths[i], label->sizeHint().height());
        label->clear();
        panels_[i] = label;
    }
    strip_->setFixedHeight(panels_[0]->height());
    placePanels();
    addWidget(strip_, 1);
}

void StatusBar::placePanels() {
    int left = 0;
    for (QLabel* label : panels_) {
        label->move(left, 0);
        left += label->width() + PanelGap;
    }
}

void StatusBar::setPanelText(int panel, const QString& text) {
    if (panel >= 0 && panel < PanelCount)
        panels_[panel]->setText(text);
}

QString StatusBar::panelText(int panel) const {
    return panel >= 0 && panel < PanelCount ? panels_[panel]->text() : QString();
}

int StatusBar::panelWidth(int panel) const {
    return panel >= 0 && panel < PanelCount ? panels_[panel]->width() : 0;
}

QLabel* StatusBar::panel(int panel) const {
    return panel >= 0 && panel < PanelCount ? panels_[panel] : nullptr;
}

void StatusBar::makeRoomFor(int panel, const QString& text) {
    QLabel* label = this->panel(panel);
    if (!label)
        return;
    const QString shown = label->text();
    label->setText(text);
    const int needed = label->sizeHint().width();
    label->setText(shown);
    if (needed > label->minimumWidth()) {
        label->setFixedWidth(needed);
        placePanels();
    }
}

void StatusBar::mouseDoubleClickEvent(QMouseEvent* event) {
    QStatusBar::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

} // namespace travik
