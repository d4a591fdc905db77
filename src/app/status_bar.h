#pragma once

#include <QStatusBar>
#include <array>

class QLabel;

namespace travik {

class ElidedLabel;

// Status panels of the main window.
enum StatusPanel {
    StatusPanelState = 0,
    StatusPanelSent = 1,
    StatusPanelReceived = 2,
    StatusPanelCount = 3,
    StatusPanelInfo = 4,
    StatusPanelCrc = 5,
    StatusPanelLineError = 6,
};

// The main window's status bar: eight one-line text panels; a double click is reported. Its
// height never follows its texts. Each panel is as wide as designed, or as its text needs where
// that is more; when the window is too narrow for that, the panels first give up the designed
// room their texts do not need, then the path panel (StatusPanelInfo) gives way, cut in the
// middle, then the texts without a number, cut at their end; a cut text shows whole in the
// panel's tooltip. Numbers stay whole: the bar is never narrower than the texts with a number
// need, and the window's minimum width follows.
class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int PanelCount = 8;
    static constexpr std::array<int, PanelCount> PanelWidths{150, 150, 150, 150,
                                                             150, 140, 140, 140};

    explicit StatusBar(QWidget* parent);

    void setPanelText(int panel, const QString& text);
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
    // A count, a time, a size or a CRC value; the path panel's texts give way whatever they hold.
    bool holdsNumber(int panel) const;
    // The width a panel keeps on the narrowest strip: a number's, a path's start and end.
    int leastWidth(int panel) const;
    void keepRoomForNumbers();

    QWidget* strip_ = nullptr;
    std::array<ElidedLabel*, PanelCount> panels_{};
    // A panel's frame and indent: the least it is given.
    int emptyWidth_ = 0;
};

} // namespace travik
