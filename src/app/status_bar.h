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
// height never follows its texts, nor do the panels' places: they change only with the window's
// width. A text wider than its panel ends in an ellipsis and shows whole in the panel's tooltip.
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
    // Widens a panel, never narrows it, so that the text shows whole there at every width of
    // the window. Done for the widest texts of each panel before the window shows.
    void makeRoomFor(int panel, const QString& text);
    // The same where the window is wide enough for every panel to take the room it would like;
    // on a narrower window the panels share what there is beyond the room they are sure of.
    void preferRoomFor(int panel, const QString& text);

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int PanelGap = 2;
    void placePanels();

    QWidget* strip_ = nullptr;
    std::array<ElidedLabel*, PanelCount> panels_{};
    // Each panel's width whatever the window's, and the width it would like.
    std::array<int, PanelCount> sureWidths_ = PanelWidths;
    std::array<int, PanelCount> likedWidths_ = PanelWidths;
};

} // namespace travik
