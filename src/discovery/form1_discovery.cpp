// Device lists, chip types and device notifications of the main window.
#include "app/form1.h"
#include "app/status_bar.h"
#include "core/discovery/device_views.h"
#include "core/discovery/discovery_texts.h"
#include "core/discovery/usb_serial_list.h"
#include "platform/ansi_width.h"
#include "platform/bound_port_watcher.h"
#include "platform/device_monitor.h"
#include "platform/port_discovery.h"
#include "platform/qt_text.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>

namespace travik {

namespace {

// Catches the double click of a viewport and the click of a group box for their handlers.
class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, QEvent::Type type, std::function<void()> handler)
        : QObject(parent), type_(type), handler_(std::move(handler)) {}

protected:
    // The handler runs and the event still goes on, because the base filter's result is returned
    // and it does not stop the event.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == type_)
            handler_();
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type type_;
    std::function<void()> handler_;
};

} // namespace

void TForm1::connectDiscoveryHandlers() {
    connect(ButtonM100, &QPushButton::clicked, this, &TForm1::ButtonM100Click);
    ButtonM100->setToolTip(qtText(discovery::kDeviceListHint));
    connect(SerialListUpdate1, &QAction::triggered, this, &TForm1::SerialListUpdate1Click);
    connect(USBSerialListUpdate1, &QAction::triggered, this, &TForm1::USBSerialListUpdate1Click);
    // The filter sits on the viewport, which is where a text view's mouse events arrive.
    RichEdit3->viewport()->installEventFilter(
        new ClickFilter(this, QEvent::MouseButtonDblClick, [this] { RichEdit3DblClick(); }));
    GroupBox4->installEventFilter(
        new ClickFilter(this, QEvent::MouseButtonRelease, [this] { GroupBox4Click(); }));
    // Device notices stop when the window shuts down.
    registerShutdown([this] { UnregisterUsbNotification(); });
}

// Builds the list from the devices last found, shows the same text in both views and copies its
// chip types into the window state.
void TForm1::FillDeviceList() {
    deviceList_ =
        discovery::BuildDeviceList(portDiscovery_->devices(), ansiWidthOf(state_.UiLanguage));
    const QString text = qtText(discovery::ViewText(deviceList_.lines.lines));
    Memo3->setPlainText(text);
    RichEdit3->setPlainText(text);
    state_.ChipTypeByComNumber = deviceList_.chipTypes;
}

void TForm1::ButtonM100Click() {
    const auto effects = discovery::DecideDeviceListButton(state_.Housekeeping.ViewRestoreCountdown,
                                                           state_.UiLanguage);
    // The countdown is kept in every case, but Memo3 is brought forward in the stacked panel only
    // when the decision asks for it.
    state_.Housekeeping.ViewRestoreCountdown = effects.viewRestoreCountdown;
    if (effects.bringDeviceListForward) {
        Panel1->setCurrentWidget(Memo3);
        Memo3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        Memo3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    if (effects.caption)
        ButtonM100->setText(qtText(*effects.caption));
}

void TForm1::RichEdit3DblClick() {
    // Hides the notices and lifts the width limits so the list can take the whole area, then
    // scrolls to its top-left corner.
    for (QLabel* notice : {Label11, Label12, Label13, Label14})
        notice->hide();
    RichEdit3->setMinimumWidth(0);
    RichEdit3->setMaximumWidth(QWIDGETSIZE_MAX);
    RichEdit3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit3->horizontalScrollBar()->setValue(0);
    RichEdit3->verticalScrollBar()->setValue(0);
}

void TForm1::GroupBox4Click() {
    // Turns the horizontal bar off and scrolls back to the top.
    RichEdit3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit3->verticalScrollBar()->setValue(0);
}

bool TForm1::RegisterUsbNotification() {
    const auto notify = [this](discovery::DeviceChange change) { OnDeviceChange(change); };
    // Both are made once, as children of the window. A later call starts them again with the first
    // notify.
    if (!deviceMonitor_)
        deviceMonitor_ = new DeviceMonitor(notify, this);
    // Ports bound in the COM number file have no device behind them to tell of their coming
    // and going: their paths are watched instead.
    if (!boundPortWatcher_)
        boundPortWatcher_ = new BoundPortWatcher(*comPortMap_, notify, this);
    boundPortWatcher_->start();
    // Returns whether the device monitor started; the bound port watcher is started either way.
    return deviceMonitor_->start();
}

void TForm1::UnregisterUsbNotification() {
    if (deviceMonitor_)
        deviceMonitor_->stop();
    if (boundPortWatcher_)
        boundPortWatcher_->stop();
}

void TForm1::OnDeviceChange(discovery::DeviceChange change) {
    // This is a reference, so the decided state replaces the window's housekeeping state.
    discovery::DeviceRefreshState& refresh = state_.Housekeeping;
    const auto effects =
        discovery::DecideDeviceChange(refresh, change, state_.InstanceIndex, state_.UiLanguage);
    refresh = effects.state;
    if (effects.statusText)
        StatusBar1->setPanelText(StatusPanelState, qtText(*effects.statusText));
    if (!effects.logLine.empty()) {
        QString line = qtText(effects.logLine);
        // Only CR is removed, so the line's LF still ends its line in Memo4, where the text is
        // added at the end.
        line.remove(QLatin1Char('\r'));
        Memo4->moveCursor(QTextCursor::End);
        Memo4->insertPlainText(line);
    }
}

void TForm1::SerialListUpdate1Click() {
    portDiscovery_->rescan();
    const auto list = discovery::BuildUsbSerialList(portDiscovery_->devices());
    RichEdit3->setPlainText(qtText(discovery::ViewText(list.lines)));
}

// Both menu items rescan and show the same list.
void TForm1::USBSerialListUpdate1Click() {
    SerialListUpdate1Click();
}

} // namespace travik
