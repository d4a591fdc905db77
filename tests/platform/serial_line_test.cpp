/*
 * Tests SerialLine on a pseudo-terminal pair. Once open at a rate, it writes with a deadline and
 * runs a thread named "serial reader" that hands received bytes, errors, breaks and loss to a
 * SerialEvents listener. The tests cover transfer both ways and in bulk, a receive tap, and the
 * far end hanging up. They check that a plain close reports no loss, that the device is held
 * exclusively, and that modem-line and break calls succeed. They also cover writes and waits when
 * the far end stops reading, close waking a blocked writer, and refusal to open what is no serial
 * line.
 */
#include "peers/pty_pair.h"
#include "platform/serial_line.h"
#include "support/qt_wait.h"
#include "support/temp_dir.h"

#include <QObject>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;
using travik::SerialError;
using travik::SerialLine;
using travik::test::flushPostedEvents;
using travik::test::PtyPair;
using travik::test::threadsNamed;
using travik::test::waitFor;

namespace {

// Records the events in arrival order: E errors, B bytes (one letter per run), K break, L lost.
class Listener : public QObject, public travik::SerialEvents {
public:
    void lineErrorsReceived(travik::LineErrorSet) override { order += 'E'; }
    void bytesReceived(const QByteArray& bytes) override {
        received += bytes;
        // Consecutive byte deliveries collapse into one B, so the order shows runs, not reading
        // sizes.
        if (!order.ends_with('B'))
            order += 'B';
    }
    // Tapped bytes are kept apart and add no letter.
    void tappedBytesReceived(const QByteArray& bytes) override { tapped += bytes; }
    void breakReceived() override { order += 'K'; }
    void portLost(const SerialError& reason) override {
        order += 'L';
        lossText = reason.text;
    }

    QByteArray received;
    QByteArray tapped;
    std::string order;
    QString lossText;
};

// Fixed-seed xorshift with shifts 13, 17 and 5, so every run sends the same pseudo-random bytes;
// each byte is the low 8 bits of the state.
QByteArray noise(std::size_t size) {
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    std::uint32_t x = 2463534242u;
    for (char& c : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
    }
    return bytes;
}

// Gives the first index where the two differ, or the shorter length when one is a prefix of the
// other.
qsizetype firstDifference(const QByteArray& a, const QByteArray& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i])
            return i;
    return n;
}

class SerialLineOnPty : public testing::Test {
protected:
    // Listener and posting object are the same, so flushPostedEvents(&listener) delivers
    // everything pending.
    SerialLineOnPty() { line.setEvents(&listener, &listener); }

    void openAt(int baudRate) {
        // Only the rate is given; the other LineSettings fields keep their defaults.
        auto opened = line.open(QString::fromStdString(pty.devicePath()), {baudRate});
        ASSERT_TRUE(opened) << opened.error().text.toStdString();
    }

    PtyPair pty;
    Listener listener;
    SerialLine line; // after the listener: closed before the listener goes
};

// Each test of this fixture runs once for every rate listed in INSTANTIATE_TEST_SUITE_P.
class SerialLineAtRate : public SerialLineOnPty, public testing::WithParamInterface<int> {};

TEST_P(SerialLineAtRate, CarriesBytesBothWays) {
    openAt(GetParam());
    auto written = line.write("to the far end\r\n", 1s);
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, 16u);
    EXPECT_EQ(pty.read(16, 5s), "to the far end\r\n");

    // The bytes include NUL and 0xff, which must pass through untranslated.
    pty.write(std::string("from\0far\xff", 9));
    ASSERT_TRUE(waitFor([&] { return listener.received.size() >= 9; }));
    EXPECT_EQ(listener.received, QByteArray("from\0far\xff", 9));
    // Nine bytes, however many readings they took, make a single B since no other event came
    // between.
    EXPECT_EQ(listener.order, "B");
}

INSTANTIATE_TEST_SUITE_P(AnyRate, SerialLineAtRate, testing::Values(14400, 1000000));

TEST_F(SerialLineOnPty, BurstArrivesCompleteAndInOrder) {
    openAt(115200);
    // A 4 MiB burst of pseudo-random bytes, written at once, must arrive whole and unreordered.
    const QByteArray burst = noise(4 << 20);
    pty.write(burst.toStdString());
    ASSERT_TRUE(waitFor([&] { return listener.received.size() >= burst.size(); }))
        << listener.received.size() << " of " << burst.size() << " bytes arrived";
    ASSERT_EQ(listener.received.size(), burst.size());
    EXPECT_TRUE(listener.received == burst)
        << "first difference at " << firstDifference(listener.received, burst);
}

// A tap waiting for a whole packet takes every byte as it comes, and the listener still gets
// them (a cancel in the middle of a packet); once the tap is off every reading goes to the
// listener alone.
TEST_F(SerialLineOnPty, ATapTakesEveryByteFirstAndTheListenerStillGetsThemAll) {
    struct Tap final : travik::ReceiveTap {
        std::size_t tapped(std::span<const std::uint8_t> bytes) override {
            std::lock_guard lock(mutex);
            taken.append(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
            // Always claims 1029 more bytes are missing, so the tap keeps waiting for its packet
            // throughout.
            return 1029;
        }
        QByteArray copy() {
            std::lock_guard lock(mutex);
            return taken;
        }
        std::mutex mutex;
        QByteArray taken;
    } tap;
    openAt(115200);
    line.setReceiveTap(&tap);
    // Five 0x18 bytes reach the tap and then the listener as tapped, never as plain bytes.
    pty.write("\x18\x18\x18\x18\x18");
    ASSERT_TRUE(waitFor([&] { return listener.tapped.size() >= 5; }));
    EXPECT_EQ(listener.tapped, QByteArray(5, '\x18'));
    EXPECT_EQ(tap.copy(), QByteArray(5, '\x18'));
    EXPECT_TRUE(listener.received.isEmpty());

    // With the tap removed, C arrives as plain bytes and the tap's copy stays at five.
    line.setReceiveTap(nullptr);
    pty.write("C");
    ASSERT_TRUE(waitFor([&] { return listener.received.size() >= 1; }));
    EXPECT_EQ(listener.received, "C");
    EXPECT_EQ(tap.copy().size(), 5);
}

TEST_F(SerialLineOnPty, FarEndHangingUpIsReportedOnceAndEndsTheReader) {
    // No reader thread exists before open, and exactly one runs while the line is open.
    ASSERT_EQ(threadsNamed("serial reader"), 0);
    openAt(9600);
    EXPECT_EQ(threadsNamed("serial reader"), 1);
    pty.write("last words");
    ASSERT_TRUE(waitFor([&] { return listener.received == "last words"; }));

    // Hanging up the far end must bring exactly one L after the earlier B.
    pty.closeFarEnd();
    ASSERT_TRUE(waitFor([&] { return listener.order.ends_with('L'); }));
    // The reader ends rather than polling a dead descriptor.
    EXPECT_TRUE(waitFor([] { return threadsNamed("serial reader") == 0; }));
    ASSERT_TRUE(flushPostedEvents(&listener));
    EXPECT_EQ(listener.order, "BL");
    EXPECT_FALSE(listener.lossText.isEmpty());

    EXPECT_TRUE(line.isOpen()) << "the owner closes a lost port";
    // Writing to a lost line fails even though it stays open until close.
    EXPECT_FALSE(line.write("x", 100ms));
    line.close();
    EXPECT_FALSE(line.isOpen());
}

TEST_F(SerialLineOnPty, ClosedSessionReportsNoLoss) {
    openAt(9600);
    // A close right after the far end hangs up leaves the order empty: no L is reported and no
    // reader thread remains.
    pty.closeFarEnd();
    line.close();
    ASSERT_TRUE(flushPostedEvents(&listener));
    EXPECT_EQ(listener.order, "");
    EXPECT_EQ(threadsNamed("serial reader"), 0);
}

// Another opener is refused while the port is open (root is let in, but sees the flag), and
// the device is free again after close.
TEST_F(SerialLineOnPty, HoldsTheDeviceExclusivelyUntilClosed) {
    // Gives 1 when the device is held exclusively, either refused with EBUSY or, for root,
    // TIOCGEXCL reading set; 0 when it is free; -1 on any other open failure.
    auto exclusive = [&]() -> int {
        const int other = ::open(pty.devicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (other < 0)
            return errno == EBUSY ? 1 : -1;
        int flag = -1;
        ioctl(other, TIOCGEXCL, &flag);
        ::close(other);
        return flag;
    };
    openAt(9600);
    EXPECT_EQ(exclusive(), 1);
    line.close();
    EXPECT_EQ(exclusive(), 0);

    // A fresh open after close must work again and carry data.
    openAt(19200);
    pty.write("again");
    ASSERT_TRUE(waitFor([&] { return listener.received == "again"; }));
}

TEST_F(SerialLineOnPty, ModemLinesAndBreakOnAPtyAreQuietAndHarmless) {
    openAt(115200);
    // On a pty each modem-line and break call must report success, set and then cleared.
    for (bool on : {true, false}) {
        EXPECT_TRUE(line.setDTR(on));
        EXPECT_TRUE(line.setRTS(on));
        EXPECT_TRUE(line.setBreak(on));
    }
    ASSERT_TRUE(line.write("framed", 1s));
    EXPECT_TRUE(line.pulseBreak());
    EXPECT_TRUE(line.drain());
    // The six written bytes must still reach the far end after the break pulse and drain.
    EXPECT_EQ(pty.read(6, 5s), "framed");
    pty.write("ok");
    ASSERT_TRUE(waitFor([&] { return listener.received == "ok"; }));
}

TEST_F(SerialLineOnPty, WriteGivesUpAtItsDeadlineWhenTheFarEndStopsReading) {
    openAt(115200);
    const QByteArray flood = noise(4 << 20);
    // Nobody reads the far end, so the write stops at 50 ms with a partial count, which still
    // counts as success.
    auto written = line.write(flood, 50ms);
    ASSERT_TRUE(written);
    EXPECT_GT(*written, 0u);
    EXPECT_LT(*written, static_cast<std::size_t>(flood.size()));
}

TEST_F(SerialLineOnPty, BreakAndDrainReturnWhenTheFarEndStopsReading) {
    // A pty hands each byte straight to the far end's buffer, so its driver queue is empty even
    // when that buffer is full: the waits end at once rather than at their deadline.
    openAt(4'000'000);
    // A 0 ms deadline writes only what fits at once and returns.
    auto written = line.write(noise(4 << 20), 0ms);
    ASSERT_TRUE(written);
    EXPECT_TRUE(line.drain());
    EXPECT_TRUE(line.pulseBreak());
    EXPECT_TRUE(line.setBreak(true));
    EXPECT_TRUE(line.setBreak(false));
}

TEST_F(SerialLineOnPty, CloseWakesAWriterWaitingForRoom) {
    openAt(115200);
    const QByteArray flood = noise(4 << 20);
    std::atomic<bool> writing = false;
    // Starts as a success, so the final check passes only if the writer stored a failure.
    travik::Expected<std::size_t, SerialError> result = std::size_t{0};
    std::thread writer([&] {
        writing = true;
        result = line.write(flood, 60s);
    });
    // writing is set just before write is called, so close may land before or during it.
    ASSERT_TRUE(waitFor([&] { return writing.load(); }));
    line.close();
    writer.join();
    // Either the write had not started (the port is not open) or it was woken mid-way.
    EXPECT_FALSE(result);
}

TEST(SerialLine, OpeningWhatIsNoSerialLineFailsWithAReason) {
    travik::test::TempDir dir;
    // A regular file in the temporary directory is refused with ENOTTY.
    dir.write("plain", "not a tty");
    struct Case {
        QString path;
        int code;
        const char* text;
    } cases[] = {
        {"/nonexistent/ttyUSB7", ENOENT, "/nonexistent/ttyUSB7"},
        {QString::fromStdString((dir / "plain").string()), ENOTTY, "is not a serial line"},
    };
    for (const Case& c : cases) {
        SerialLine line;
        auto opened = line.open(c.path, {9600});
        // Each failure carries an errno code and a text naming the path or the reason.
        ASSERT_FALSE(opened) << c.path.toStdString();
        EXPECT_EQ(opened.error().code, c.code);
        EXPECT_TRUE(opened.error().text.contains(c.text)) << opened.error().text.toStdString();
        // A failed open leaves the line closed.
        EXPECT_FALSE(line.isOpen());
    }
}

} // namespace
