/*
 * Builds the main window's status bar: eight framed, eliding labels set side by side by hand on
 * one strip widget, with no layout. The constructor measures once the width each panel keeps for
 * the longest texts it is given, and makes the sum of those widths and their gaps the strip's
 * minimum width. placePanels sets every label's width and position from its current text and the
 * strip's width. It runs after each change of text and, through the event filter on the strip,
 * after each resize. Between holdTextsTogether and releaseTexts, setPanelText gathers the texts
 * one panel is given instead of replacing them.
 */
#include "app/status_bar.h"

#include "app/elided_label.h"
#include "app/message_box.h"

#include <QEvent>
#include <algorithm>

namespace travik {

// Maps a subsystem's panel name to its position on the bar.
int panelIndex(StatusPanel panel) {
    switch (panel) {
    case StatusPanel::State:
        return StatusPanelState;
    case StatusPanel::Sent:
        return StatusPanelSent;
    case StatusPanel::Received:
        return StatusPanelReceived;
    case StatusPanel::Count:
        return StatusPanelCount;
    case StatusPanel::Info:
        return StatusPanelInfo;
    case StatusPanel::Crc:
        return StatusPanelCrc;
    case StatusPanel::LineError:
        return StatusPanelLineError;
    }
    // Reached only for a value outside the enumerators, which then lands on the state panel.
    return StatusPanelState;
}

StatusBar::StatusBar(QWidget* parent, const PanelTexts& longestTexts) : QStatusBar(parent) {
    // The system's face as the designed status bar had it, whatever the window's language.
    QFont face(QStringLiteral("Tahoma"));
    face.setPixelSize(11);
    setFont(face);
    setSizeGripEnabled(true);
    // The panels lie on a strip as wide as the window leaves it; the size grip stays in the
    // corner.
    strip_ = new QWidget(this);
    strip_->setObjectName(QStringLiteral("StatusPanels"));
    // Ignored width: the strip's size hint, which would follow the labels, does not widen the bar;
    // the minimum width set below bounds it instead.
    strip_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    for (int i = 0; i < PanelCount; ++i) {
        auto* label = new ElidedLabel(strip_, ElidedLabel::Room::WholeText);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setIndent(1);
        // Only the path panel keeps both ends of its text; the others keep the label's own mode.
        if (i == StatusPanelInfo)
            label->setElideMode(Qt::ElideMiddle);
        // One line of the tallest characters the panels show.
        const QMargins margins = label->contentsMargins();
        // An ascender, a descender and a CJK ideograph, so the fixed height fits Latin and CJK
        // text alike, whatever a panel shows later.
        const QRect line = label->fontMetrics().boundingRect(QRect(), Qt::TextSingleLine,
                                                             QStringLiteral("Xg\u4E32"));
        // The width here is only a start; placePanels sets it again.
        label->setFixedSize(PanelWidths[i], margins.top() + line.height() + margins.bottom());
        panels_[i] = label;
    }
    // All panels share frame and indent, so panel 0's width for an empty text stands for every
    // panel.
    emptyWidth_ = panels_[0]->sizeHintFor(QString()).width();
    for (int i = 0; i < PanelCount; ++i) {
        // A panel with no longest texts, such as the state panel, keeps just this empty width.
        kept_[i] = emptyWidth_;
        for (const QString& text : longestTexts[i])
            kept_[i] = std::max(kept_[i], panels_[i]->sizeHintFor(text).width());
    }
    // A path keeps its start and its end.
    kept_[StatusPanelInfo] = std::max(
        kept_[StatusPanelInfo], panels_[StatusPanelInfo]->sizeHintFor(QString(12, u'n')).width());
    // Each panel's kept room plus one gap: eight gaps of 2 px add 16 px.
    int least = 0;
    for (int room : kept_)
        least += room + PanelGap;
    strip_->setMinimumWidth(least);
    strip_->setFixedHeight(panels_[0]->height());
    // The strip, not the bar, is what takes a new width, so its resizes are watched.
    strip_->installEventFilter(this);
    placePanels();
    // Stretch 1 gives the strip all the bar's spare width.
    addWidget(strip_, 1);
}

// Each panel wants the larger of its designed width and its text's width. When the strip is short,
// the designed slack shrinks in proportion. Example: room 1000 px and every text needing 100 px
// gives a needed sum of 800 and a slack of 5×50+3×40 = 370. The spare is 200, so a 150 px panel
// gets 100+50×200/370 = 127 and a 140 px panel 121. Integer division leaves 2 px unused at the
// right.
void StatusBar::placePanels() {
    std::array<int, PanelCount> needed{};
    std::array<int, PanelCount> widths{};
    // One gap per panel is taken off, as the minimum width counted them.
    const int room = strip_->width() - PanelCount * PanelGap;
    int neededSum = 0;
    int slackSum = 0;
    for (int i = 0; i < PanelCount; ++i) {
        needed[i] = panels_[i]->sizeHint().width();
        widths[i] = std::max(PanelWidths[i], needed[i]);
        neededSum += needed[i];
        slackSum += widths[i] - needed[i];
    }
    const int spare = room - neededSum;
    // When the room covers every designed width, panels keep them and the strip's remainder stays
    // empty.
    if (spare < slackSum) {
        // The designed room the texts do not need goes first, shared out as it was had.
        for (int i = 0; i < PanelCount; ++i)
            widths[i] = needed[i] + (spare > 0 ? (widths[i] - needed[i]) * spare / slackSum : 0);
        // The texts alone do not fit; giveWay takes the shortfall from the widths.
        if (spare < 0)
            giveWay(widths, -spare);
    }
    // Panels go left to right, each followed by a gap.
    int left = 0;
    for (int i = 0; i < PanelCount; ++i) {
        panels_[i]->setFixedWidth(widths[i]);
        panels_[i]->move(left, 0);
        left += widths[i] + PanelGap;
    }
}

// A text no wider than the panel's kept room keeps its whole width; a longer one may shrink to the
// kept room.
int StatusBar::leastWidth(int panel) const {
    return std::min(panels_[panel]->sizeHint().width(), kept_[panel]);
}

// The shortfall is taken in order: the path panel down to its least width, then each panel from
// last to first down to its least, then down to the bare frame. Clamping keeps any panel from
// growing and stops once nothing is lacking. Example: lacking 30 with the path panel at 200 and
// least 120: it gives 30 and the loops end.
void StatusBar::giveWay(std::array<int, PanelCount>& widths, int lacking) const {
    auto shrink = [&](int panel, int least) {
        const int given = std::clamp(widths[panel] - least, 0, lacking);
        widths[panel] -= given;
        lacking -= given;
    };
    shrink(StatusPanelInfo, leastWidth(StatusPanelInfo));
    for (int i = PanelCount - 1; i >= 0 && lacking > 0; --i)
        shrink(i, leastWidth(i));
    // Only on a strip narrower than its minimum, which the window does not allow.
    for (int i = PanelCount - 1; i >= 0 && lacking > 0; --i)
        shrink(i, emptyWidth_);
}

// The event is passed on, not consumed.
bool StatusBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == strip_ && event->type() == QEvent::Resize)
        placePanels();
    return QStatusBar::eventFilter(watched, event);
}

void StatusBar::setPanelText(int panel, const QString& text) {
    if (panel < 0 || panel >= PanelCount)
        return;
    // The held list and the comparison below both use the text after elideLongLines.
    QString shown = elideLongLines(text);
    // A blank text while held is shown alone and joins nothing; the gathered texts stay, and the
    // next non-blank text shows them all again. Repeats are skipped: "A", "B", "A" shows "A; B".
    if (panel == heldPanel_ && !text.trimmed().isEmpty()) {
        // Each text is bounded on its own, so that a long one leaves the others whole.
        if (!heldTexts_.contains(shown))
            heldTexts_.append(shown);
        shown = heldTexts_.join(QStringLiteral("; "));
    }
    // An unchanged text skips the relayout.
    if (panels_[panel]->text() == shown)
        return;
    panels_[panel]->setText(shown);
    placePanels();
}

// One panel at a time: a new hold drops the texts gathered for the previous one, and the panel's
// current text is not taken in.
void StatusBar::holdTextsTogether(int panel) {
    heldPanel_ = panel;
    heldTexts_.clear();
}

// The panel keeps what it shows; the next text replaces it.
void StatusBar::releaseTexts() {
    heldPanel_ = -1;
    heldTexts_.clear();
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

// The base handling runs first, then the signal.
void StatusBar::mouseDoubleClickEvent(QMouseEvent* event) {
    QStatusBar::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

} // namespace travik
