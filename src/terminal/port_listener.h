#pragma once

#include "platform/serial_port.h"

#include <QObject>

namespace travik {

class ComPort;
class PortPanel;
class PortSession;
class Reception;
class TerminalHost;

// Listens to the main window's serial line and hands each of its events to the part of the
// terminal it is for: the received bytes to the reception, line errors and breaks to the port
// panel, a lost line to the port session.
class PortListener : public QObject, private SerialEvents {
public:
    PortListener(ComPort& port, PortSession& session, PortPanel& panel, Reception& reception,
                 TerminalHost& host);

private:
    void lineErrorsReceived(LineErrorSet errors) override;
    void bytesReceived(const QByteArray& bytes) override;
    void tappedBytesReceived(const QByteArray& bytes) override;
    void breakReceived() override;
    void portLost(const SerialError& reason) override;

    PortSession& session_;
    PortPanel& panel_;
    Reception& reception_;
    TerminalHost& host_;
};

} // namespace travik
