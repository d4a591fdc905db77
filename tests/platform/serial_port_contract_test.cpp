// What the window may rely on from any SerialPort, checked on the real line (over a pty) and on
// the recording fake that handler tests use in its place, so the two cannot drift apart.
#include "peers/pty_pair.h"
#include "platform/serial_line.h"
#include "support/recording_serial_port.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;
using travik::LineSettings;
using travik::Parity;
using travik::SerialPort;
using travik::StopBits;
using travik::test::RecordingSerialPort;

namespace {

using Factory = std::function<std::unique_ptr<SerialPort>()>;

// Each test instance gets a fresh pty and a fresh port. Members initialise in declaration order,
// so pty must stay above path, which reads its device path.
class SerialPortContract : public testing::TestWithParam<Factory> {
protected:
    travik::test::PtyPair pty;
    const QString path = QString::fromStdString(pty.devicePath());
    // GetParam() yields the factory and the second call runs it, so SerialLine and
    // RecordingSerialPort each face the same checks.
    std::unique_ptr<SerialPort> port = GetParam()();
};

// No open() has happened, so every call must report failure rather than act. close() on a port
// that was never opened must be harmless and leave it closed.
TEST_P(SerialPortContract, EveryCallOnAClosedPortFails) {
    EXPECT_FALSE(port->isOpen());
    EXPECT_FALSE(port->write("x", 10ms));
    EXPECT_FALSE(port->setDTR(true));
    EXPECT_FALSE(port->setRTS(true));
    EXPECT_FALSE(port->setBreak(true));
    EXPECT_FALSE(port->pulseBreak());
    EXPECT_FALSE(port->drain());
    // {9600} sets only the baud rate; the other LineSettings fields keep their defaults.
    EXPECT_FALSE(port->applyLineSettings({9600}));
    port->close();
    EXPECT_FALSE(port->isOpen());
}

TEST_P(SerialPortContract, RefusesWhatNoDeviceHereCanDoAndKeepsWorking) {
    // Four settings the port must refuse: 1.5 stop bits, a baud rate of 0, 4 data bits and 9 data
    // bits.
    const LineSettings refused[] = {
        {9600, 8, Parity::None, StopBits::OnePointFive},
        {0, 8, Parity::None, StopBits::One},
        {9600, 4, Parity::None, StopBits::One},
        {9600, 9, Parity::None, StopBits::One},
    };
    for (const LineSettings& settings : refused) {
        auto opened = port->open(path, settings);
        // A refused open must carry a non-empty reason and leave the port closed, so the next loop
        // pass starts from the same closed state.
        ASSERT_FALSE(opened);
        EXPECT_FALSE(opened.error().text.isEmpty());
        EXPECT_FALSE(port->isOpen());
    }
    // The reason for the 1.5 stop bits refusal must name the "1.5" value itself.
    EXPECT_TRUE(port->open(path, refused[0]).error().text.contains("1.5"));

    // The port still opens after four refusals, so a failed open leaves nothing behind.
    ASSERT_TRUE(port->open(path, {9600}));
    for (const LineSettings& settings : refused)
        EXPECT_FALSE(port->applyLineSettings(settings));
    // A valid change is still accepted after refused ones, and 7E2 at 57600 is reachable.
    EXPECT_TRUE(port->applyLineSettings({57600, 7, Parity::Even, StopBits::Two}));
    // Each control line is set and then cleared, and both directions must succeed.
    for (bool on : {true, false}) {
        EXPECT_TRUE(port->setDTR(on));
        EXPECT_TRUE(port->setRTS(on));
        EXPECT_TRUE(port->setBreak(on));
    }
    EXPECT_TRUE(port->pulseBreak());
    auto written = port->write("still here", 1s);
    ASSERT_TRUE(written);
    // write() reports the byte count: "still here" is 10 bytes.
    EXPECT_EQ(*written, 10u);
    port->close();
    EXPECT_FALSE(port->isOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Ports, SerialPortContract,
    testing::Values(Factory([] { return std::make_unique<travik::SerialLine>(); }),
                    Factory([] { return std::make_unique<RecordingSerialPort>(); })),
    [](const testing::TestParamInfo<Factory>& info) {
        // The names follow the order of testing::Values above: index 0 is the SerialLine factory,
        // and any other index is the fake.
        return info.index == 0 ? "SerialLine" : "RecordingSerialPort";
    });

// Checks the fake's own bookkeeping: its call log, its failure injection and its event injection.
TEST(RecordingSerialPort, RecordsCallsInOrderAndHandsInjectedEventsOver) {
    // Each event appends a letter to log, with bytes or reason text after it, so one string shows
    // both order and content.
    struct Listener : travik::SerialEvents {
        void lineErrorsReceived(travik::LineErrorSet) override { log += "E"; }
        void bytesReceived(const QByteArray& bytes) override { log += "B" + bytes.toStdString(); }
        void breakReceived() override { log += "K"; }
        void portLost(const travik::SerialError& reason) override {
            log += "L" + reason.text.toStdString();
        }
        std::string log;
    } listener;
    RecordingSerialPort port;
    port.setEvents(&listener, nullptr);
    ASSERT_TRUE(port.open("/dev/ttyUSB0", {115200}));
    ASSERT_TRUE(port.setDTR(true));
    ASSERT_TRUE(port.pulseBreak());
    // Writes fail with this error until failCalls is given std::nullopt for the same Op.
    port.failCalls(RecordingSerialPort::Op::Write, travik::SerialError{5, "gone"});
    EXPECT_FALSE(port.write("lost", 1s));
    port.failCalls(RecordingSerialPort::Op::Write, std::nullopt);
    ASSERT_TRUE(port.write("kept", 1s));

    using Op = RecordingSerialPort::Op;
    using Call = RecordingSerialPort::Call;
    // Every call is logged in order, including the failed "lost" write. The fields are op, path,
    // settings, bytes and a flag that holds the DTR value for SetDTR.
    EXPECT_EQ(port.calls(), (std::vector<Call>{
                                {Op::Open, "/dev/ttyUSB0", {115200}, {}, false},
                                {Op::SetDTR, {}, {}, {}, true},
                                {Op::PulseBreak, {}, {}, {}, false},
                                {Op::Write, {}, {}, "lost", false},
                                {Op::Write, {}, {}, "kept", false},
                            }));
    // writes() keeps only the payloads that succeeded, so "lost" is absent.
    EXPECT_EQ(port.writes(), (std::vector<QByteArray>{"kept"}));
    EXPECT_TRUE(port.dtr());

    // Injected events reach the listener in order before the check: E, then B with "ab", then K,
    // then L with "gone".
    port.injectLineErrors({travik::LineError::Break});
    port.injectBytes("ab");
    port.injectBreak();
    port.injectPortLost({5, "gone"});
    EXPECT_EQ(listener.log, "EBabKLgone");
}

} // namespace
