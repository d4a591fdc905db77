/*
 * Carries device discovery's lists and status into the main window's controls and switches the
 * device views' layout. The device list goes to both Memo3 and RichEdit3, the USB serial list only
 * to RichEdit3, and change status to the state panel. The list button defers to
 * discovery::DecideDeviceListButton over the shared restore countdown.
 */
#include "app/device_area.h"

#include "app/form1.h"
#include "app/receive_area.h"
#include "app/status_bar.h"
#include "core/discovery/device_views.h"
#include "platform/qt_text.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace travik {

int DeviceArea::uiLanguage() const {
    return form_.state().UiLanguage;
}

void DeviceArea::showDeviceList(const QString& text) {
    form_.Memo3->setPlainText(text);
    form_.RichEdit3->setPlainText(text);
}

void DeviceArea::showUsbSerialList(const QString& text) {
    form_.RichEdit3->setPlainText(text);
}

void DeviceArea::showDeviceChangeStatus(const QString& text) {
    form_.StatusBar1->setPanelText(StatusPanelState, text);
}

void DeviceArea::toggleDeviceList() {
    MainState& state = form_.state();
    // The countdown is read from MainState and written back, so the next click decides from the
    // value this one left.
    const auto effects = discovery::DecideDeviceListButton(state.Housekeeping.ViewRestoreCountdown,
                                                           state.UiLanguage);
    state.Housekeeping.ViewRestoreCountdown = effects.viewRestoreCountdown;
    if (effects.bringDeviceListForward) {
        receiveArea_.bringForward(*form_.Memo3);
        form_.Memo3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        form_.Memo3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    // A caption is set only when the decision gives one; otherwise the button keeps its text.
    if (effects.caption)
        form_.ButtonM100->setText(qtText(*effects.caption));
}

void DeviceArea::widenDeviceText() {
    for (QLabel* notice : {form_.Label11, form_.Label12, form_.Label13, form_.Label14})
        notice->hide();
    QPlainTextEdit* text = form_.RichEdit3;
    // A zero minimum and the widget-size maximum lift any width limit, so the edit can take the
    // whole area.
    text->setMinimumWidth(0);
    text->setMaximumWidth(QWIDGETSIZE_MAX);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Both bars go back to 0, so the text shows from its first column and line.
    text->horizontalScrollBar()->setValue(0);
    text->verticalScrollBar()->setValue(0);
}

void DeviceArea::narrowDeviceText() {
    QPlainTextEdit* text = form_.RichEdit3;
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->verticalScrollBar()->setValue(0);
}

} // namespace travik
