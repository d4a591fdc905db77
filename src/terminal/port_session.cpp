#include "terminal/port_session.h"

#include "platform/com_port.h"

namespace travik {

PortSession::PortSession(ComPort& port, PortSessionView& view) : port_(port), view_(view) {}

bool PortSession::isOpen() const {
    return port_.connected();
}

bool PortSession::open(PortOpener opener) {
    if (isOpen())
        return true;
    if (auto opened = port_.setConnected(true); !opened) {
        view_.tellOpenFailed(opener);
        return false;
    }
    view_.showPortState(true);
    return true;
}

void PortSession::close() {
    port_.close();
    view_.showPortState(false);
}

void PortSession::lose(int language) {
    close();
    view_.showPortLost(language);
}

void PortSession::lineLost(int language) {
    lose(language);
    for (const auto& stop : lossListeners_)
        stop();
}

void PortSession::whenLost(std::function<void()> stop) {
    lossListeners_.push_back(std::move(stop));
}

} // namespace travik
