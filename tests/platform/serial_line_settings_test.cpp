// Reads back what the kernel holds for the device after SerialLine set it up. termios2 comes
// from the kernel headers, which this file may include as it leaves glibc's <termios.h> out.
#include "peers/pty_pair.h"
#include "platform/serial_line.h"

#include <asm/termbits.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>

using travik::LineSettings;
using travik::Parity;
using travik::SerialLine;
using travik::StopBits;
using travik::test::PtyPair;

namespace {

// On the master side of a pty the termios calls reach the device side.
termios2 deviceTermios(const PtyPair& pty) {
    termios2 t{};
    EXPECT_EQ(ioctl(pty.masterFd(), TCGETS2, &t), 0);
    return t;
}

// A pty forces CS8 and clears PARENB whatever it is given; the kind of parity stays readable.
void expectSettings(const PtyPair& pty, const LineSettings& s, tcflag_t parityKind) {
    const termios2 t = deviceTermios(pty);
    EXPECT_EQ(t.c_cflag & CBAUD, static_cast<tcflag_t>(BOTHER));
    EXPECT_EQ(t.c_ospeed, static_cast<speed_t>(s.baudRate));
    EXPECT_EQ(t.c_ispeed, static_cast<speed_t>(s.baudRate));
    EXPECT_EQ(t.c_cflag & (PARODD | CMSPAR), parityKind);
    EXPECT_EQ((t.c_cflag & CSTOPB) != 0, s.stopBits == StopBits::Two);
    EXPECT_EQ(t.c_cflag & (CREAD | CLOCAL | CRTSCTS), static_cast<tcflag_t>(CREAD | CLOCAL));
    // Raw: no translation, no echo, no software flow control, breaks arrive as NUL bytes.
    EXPECT_EQ(t.c_iflag, 0u);
    EXPECT_EQ(t.c_oflag, 0u);
    EXPECT_EQ(t.c_lflag, 0u);
}

TEST(SerialLineSettings, TheDeviceGetsTheAskedRateParityKindStopBitsAndRawMode) {
    const struct Case {
        LineSettings settings;
        tcflag_t parityKind;
    } cases[] = {
        {{14400, 8, Parity::None, StopBits::One}, 0},
        {{1000000, 7, Parity::Even, StopBits::Two}, 0},
        {{115200, 5, Parity::Odd, StopBits::One}, PARODD},
        {{9600, 6, Parity::Mark, StopBits::Two}, PARODD | CMSPAR},
        {{300, 8, Parity::Space, StopBits::One}, CMSPAR},
        {{12345, 8, Parity::None, StopBits::Two}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings.baudRate);
        PtyPair pty;
        SerialLine line;
        ASSERT_TRUE(line.open(QString::fromStdString(pty.devicePath()), c.settings));
        expectSettings(pty, c.settings, c.parityKind);
    }
}

TEST(SerialLineSettings, NewSettingsApplyWhileOpenAndRefusedOnesChangeNothing) {
    PtyPair pty;
    SerialLine line;
    ASSERT_TRUE(line.open(QString::fromStdString(pty.devicePath()), {9600}));
    const LineSettings changed{921600, 7, Parity::Odd, StopBits::Two};
    ASSERT_TRUE(line.applyLineSettings(changed));
    expectSettings(pty, changed, PARODD);

    EXPECT_FALSE(line.applyLineSettings({9600, 8, Parity::None, StopBits::OnePointFive}));
    expectSettings(pty, changed, PARODD);
}

} // namespace
