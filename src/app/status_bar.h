#pragma once

#include "terminal/status_panel.h"

#include <QStatusBar>
#include <QStringList>
#include <array>

class QLabel;

namespace travik {

class ElidedLabel;

// Where each status panel stands on the main window's bar.
enum StatusPanelIndex {
    StatusPanelState = 0,
    StatusPanelSent = 1,
    StatusPanelReceived = 2,
    StatusPanelCount = 3,
    StatusPanelInfo = 4,
    StatusPanelCrc = 5,
    StatusPanelLineError = 6,
};

// Where the panel a subsystem names stands on the bar.
int panelIndex(StatusPanel panel);

// The main window's status bar: eight one-line text panels; a double click is reported. Its
// height never follows its texts, and its width never follows them either: the room each panel
// keeps is set once, from the longest texts it is to show whole, and the bar's least width is
// their sum, so no text ever makes the window wider. Each panel is as wide as designed, or as
// its text needs where that is more; when the window is too narrow for that, the panels first
// give up the designed room their texts do not need, then the path panel (StatusPanelInfo)
// gives way, cut in the middle, then the texts longer than their panel's room, cut at their end,
// from the last panel to the first; a cut text shows whole in the panel's tooltip. A text no
// longer than its panel's room is never cut.
class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int PanelCount = 8;
    static constexpr std::array<int, PanelCount> PanelWidths{150, 150, 150, 150,
                                                             150, 140, 140, 140};
    using PanelTexts = std::array<QStringList, PanelCount>;

    // `longestTexts`: the texts each panel keeps room for, whatever the window's width.
    StatusBar(QWidget* parent, const PanelTexts& longestTexts);

    void setPanelText(int panel, const QString& text);
    // While a panel's texts are held together, each text it is given joins those given since
    // the hold began instead of replacing them, so that several problems met in one step (the
    // start reading its files) are all named. A blank text joins nothing.
    void holdTextsTogether(int panel);
    void releaseTexts();
    QString panelText(int panel) const;
    int panelWidth(int panel) const;
    QLabel* panel(int panel) const;

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int PanelGap = 2;
    void placePanels();
    // What the panels are given when the strip is too narrow for their texts.
    void giveWay(std::array<int, PanelCount>& widths, int lacking) const;
    // The width a panel's text keeps on the narrowest strip.
    int leastWidth(int panel) const;

    QWidget* strip_ = nullptr;
    std::array<ElidedLabel*, PanelCount> panels_{};
    // A panel's frame and indent: the least it is given.
    int emptyWidth_ = 0;
    // The room each panel keeps: its longest text; the path panel's also a path's start and end.
    std::array<int, PanelCount> kept_{};
    int heldPanel_ = -1;
    QStringList heldTexts_;
};

} // namespace travik
