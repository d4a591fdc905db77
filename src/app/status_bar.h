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

// The main window's status bar: eight fixed-width text panels; a double click is reported.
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

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::array<QLabel*, PanelCount> panels_{};
};

} // namespace travik
