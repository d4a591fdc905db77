/*
 * Registers itself on the port's serial line in the constructor and keeps no state beyond its four
 * references. Every event is forwarded unchanged to one handler, except a loss, which is dropped
 * unless the session is still open.
 */
#include "terminal/port_listener.h"

#include "platform/com_port.h"
#include "terminal/port_panel.h"
#include "terminal/port_session.h"
#include "terminal/reception.h"

namespace travik {

PortListener::PortListener(ComPort& port, PortSession& session, PortPanel& panel,
                           Reception& reception, TerminalHost& host)
    : session_(session), panel_(panel), reception_(reception), host_(host) {
    // The listener is passed both as the receiving QObject and as the SerialEvents sink.
    port.line().setEvents(this, this);
}

void PortListener::lineErrorsReceived(LineErrorSet errors) {
    panel_.lineErrorsArrived(errors);
}

void PortListener::bytesReceived(const QByteArray& bytes) {
    reception_.bytesArrived(bytes);
}

// Tapped bytes travel apart from received bytes, so the reception can treat the two streams
// separately.
void PortListener::tappedBytesReceived(const QByteArray& bytes) {
    reception_.tappedBytesArrived(bytes);
}

void PortListener::breakReceived() {
    panel_.breakArrived();
}

void PortListener::portLost(const SerialError&) {
    // A loss that comes after the port was closed for another reason is no news.
    if (session_.isOpen())
        session_.lineLost(host_.uiLanguage());
}

} // namespace travik
