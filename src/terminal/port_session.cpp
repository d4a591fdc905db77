/*
 * Keeps the window's picture of the serial line in step with the port. Open state is read from the
 * port on every call, never stored, and every open or close passes through shown, which updates
 * the view and then runs the open/close listeners in the order they were added. A loss closes the
 * port first, then tells the view, then runs the closed-as-lost listeners. lineLost runs the loss
 * listeners only after all of that.
 */
#include "terminal/port_session.h"

#include "core/terminal/terminal_texts.h"
#include "platform/com_port.h"
#include "platform/qt_text.h"

#include <QComboBox>

namespace travik {

PortSession::PortSession(ComPort& port, const QComboBox& portList, PortSessionView& view)
    : port_(port), portList_(portList), view_(view) {}

bool PortSession::isOpen() const {
    return port_.connected();
}

bool PortSession::portChosen() const {
    return !portList_.currentText().isEmpty();
}

void PortSession::shown(bool open) {
    view_.showPortState(open);
    for (const auto& listener : stateListeners_)
        listener(open);
}

bool PortSession::open(PortOpener opener) {
    if (isOpen())
        return true;
    // setConnected(true) opens whatever port the line is already set to. On failure the view is
    // told which command asked, and no state listener runs.
    if (auto opened = port_.setConnected(true); !opened) {
        view_.tellOpenFailed(opener);
        return false;
    }
    shown(true);
    return true;
}

bool PortSession::openChosen() {
    if (isOpen())
        return true;
    if (!portChosen()) {
        view_.showStatus(StatusPanel::State,
                         qtText(terminal::texts::kSelectAPort.in(view_.uiLanguage())));
        return false;
    }
    return open(PortOpener::OpenButton);
}

void PortSession::toggle() {
    if (isOpen())
        close();
    else
        openChosen();
}

void PortSession::close() {
    // The view and the listeners are told even when the port was already closed; closeIfOpen is
    // the call that skips that case.
    port_.close();
    shown(false);
}

void PortSession::closeIfOpen() {
    if (isOpen())
        close();
}

void PortSession::lose(int language) {
    close();
    view_.showPortLost(language);
    for (const auto& stop : closedAsLostListeners_)
        stop();
}

void PortSession::lineLost(int language) {
    lose(language);
    for (const auto& stop : lossListeners_)
        stop();
}

void PortSession::whenLost(std::function<void()> stop) {
    lossListeners_.push_back(std::move(stop));
}

void PortSession::whenClosedAsLost(std::function<void()> stop) {
    closedAsLostListeners_.push_back(std::move(stop));
}

void PortSession::whenOpenedOrClosed(std::function<void(bool open)> listener) {
    stateListeners_.push_back(std::move(listener));
}

} // namespace travik
