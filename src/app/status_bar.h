#pragma once

#include <QStatusBar>
#include <array>

class QLabel;

namespace travik {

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

// The main window's status bar: eight one-line text panels of fixed width; a double click is
// reported. Its height never follows its texts.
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
    // Widens a panel, never narrows it, so that the text shows whole there. Done for the
    // widest texts of each panel before the window shows, the panels never move afterwards.
    void makeRoomFor(int panel, const QString& text);

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    static constexpr int PanelGap = 2;
    void placePanels();

    QWidget* strip_ = nullptr;
    std::array<QLabel*, PanelCount> panels_{};
};

} // namespace travik
