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

tcflag_t expectedParity(Parity parity) {
    switch (parity) {
    case Parity::Odd:
        return PARENB | PARODD;
    case Parity::Even:
        return PARENB;
    case Parity::Mark:
        return PARENB | PARODD | CMSPAR;
    case Parity::Space:
        return PARENB | CMSPAR;
    case Parity::None:
        break;
    }
    return 0;
}

void expectSettings(const PtyPair& pty, const LineSettings& s) {
    const termios2 t = deviceTermios(pty);
    EXPECT_EQ(t.c_cflag & CBAUD, static_cast<tcflag_t>(BOTHER));
    EXPECT_EQ(t.c_ospeed, static_cast<speed_t>(s.baudRate));
    EXPECT_EQ(t.c_ispeed, static_cast<speed_t>(s.baudRate));
    // A pty forces CS8 and clears PARENB whatever it is given; the other parity bits stay.
    EXPECT_EQ(t.c_cflag & (PARODD | CMSPAR), expectedParity(s.parity) & ~PARENB);
    EXPECT_EQ((t.c_cflag & CSTOPB) != 0, s.stopBits == StopBits::Two);
    EXPECT_EQ(t.c_cflag & (CREAD | CLOCAL | CRTSCTS), static_cast<tcflag_t>(CREAD | CLOCAL));
    // Raw: no translation, no echo, no software flow control, breaks arrive as NUL bytes.
    EXPECT_EQ(t.c_iflag, 0u);
    EXPECT_EQ(t.c_oflag, 0u);
    EXPECT_EQ(t.c_lflag, 0u);
}

TEST(SerialLineSettings, TheDeviceGetsTheAskedRateParityKindStopBitsAndRawMode) {
    const LineSettings table[] = {
        {14400, 8, Parity::None, StopBits::One}, {1000000, 7, Parity::Even, StopBits::Two},
        {115200, 5, Parity::Odd, StopBits::One}, {9600, 6, Parity::Mark, StopBits::Two},
        {300, 8, Parity::Space, StopBits::One},  {12345, 8, Parity::None, StopBits::Two},
    };
    for (const LineSettings& s : table) {
        SCOPED_TRACE(s.baudRate);
        PtyPair pty;
        SerialLine line;
        ASSERT_TRUE(line.open(QString::fromStdString(pty.devicePath()), s));
        expectSettings(pty, s);
    }
}

TEST(SerialLineSettings, NewSettingsApplyWhileOpenAndRefusedOnesChangeNothing) {
    PtyPair pty;
    SerialLine line;
    ASSERT_TRUE(line.open(QString::fromStdString(pty.devicePath()), {9600}));
    const LineSettings changed{921600, 7, Parity::Odd, StopBits::Two};
    ASSERT_TRUE(line.applyLineSettings(changed));
    expectSettings(pty, changed);

    EXPECT_FALSE(line.applyLineSettings({9600, 8, Parity::None, StopBits::OnePointFive}));
    expectSettings(pty, changed);
}

} // namespace
