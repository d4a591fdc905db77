#include "app/status_bar.h"

#include "app/elided_label.h"
#include "app/message_box.h"

#include <QEvent>
#include <algorithm>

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
        auto* label = new ElidedLabel(strip_, ElidedLabel::Room::WholeText);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setIndent(1);
        // One line of the tallest characters the panels show.
        const QMargins margins = label->contentsMargins();
        const QRect line = label->fontMetrics().boundingRect(QRect(), Qt::TextSingleLine,
                                                             QStringLiteral("Xg\u4E32"));
        label->setFixedSize(PanelWidths[i], margins.top() + line.height() + margins.bottom());
        panels_[i] = label;
    }
    strip_->setFixedHeight(panels_[0]->height());
    strip_->installEventFilter(this);
    placePanels();
    addWidget(strip_, 1);
}

void StatusBar::placePanels() {
    int sure = 0;
    int wanted = 0;
    for (int i = 0; i < PanelCount; ++i) {
        sure += sureWidths_[i] + PanelGap;
        wanted += likedWidths_[i] - sureWidths_[i];
    }
    const int spare = std::clamp(strip_->width() - sure, 0, wanted);
    int left = 0;
    for (int i = 0; i < PanelCount; ++i) {
        const int extra = wanted > 0 ? (likedWidths_[i] - sureWidths_[i]) * spare / wanted : 0;
        panels_[i]->setFixedWidth(sureWidths_[i] + extra);
        panels_[i]->move(left, 0);
        left += panels_[i]->width() + PanelGap;
    }
}

bool StatusBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == strip_ && event->type() == QEvent::Resize)
        placePanels();
    return QStatusBar::eventFilter(watched, event);
}

void StatusBar::setPanelText(int panel, const QString& text) {
    if (panel >= 0 && panel < PanelCount)
        panels_[panel]->setText(elideLongLines(text));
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
    if (panel < 0 || panel >= PanelCount)
        return;
    sureWidths_[panel] = std::max(sureWidths_[panel], panels_[panel]->sizeHintFor(text).width());
    likedWidths_[panel] = std::max(likedWidths_[panel], sureWidths_[panel]);
    placePanels();
}

void StatusBar::preferRoomFor(int panel, const QString& text) {
    if (panel < 0 || panel >= PanelCount)
        return;
    likedWidths_[panel] = std::max(likedWidths_[panel], panels_[panel]->sizeHintFor(text).width());
    placePanels();
}

void StatusBar::mouseDoubleClickEvent(QMouseEvent* event) {
    QStatusBar::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

} // namespace travik
