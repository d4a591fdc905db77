#include "app/status_bar.h"

#include <QLabel>

namespace travik {

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(true);
    for (int i = 0; i < PanelCount; ++i) {
        auto* label = new QLabel(this);
        label->setFixedWidth(PanelWidths[i]);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        addWidget(label);
        panels_[i] = label;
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

void StatusBar::mouseDoubleClickEvent(QMouseEvent* event) {
    QStatusBar::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

} // namespace travik
