/*
 * Tests SerialEventQueue, which a reader thread feeds with push() and pushLost(). The queue posts
 * these as events to a SerialEvents listener on a QObject's thread. Successive readings' bytes
 * merge into one delivery until an error, break or loss comes between, and within a reading errors
 * go first, then bytes, then the break. close() drops undelivered errors, breaks and loss but
 * keeps bytes. With a ReceiveTap set, each reading reaches the tap at once on the reader's side
 * and push returns the tap's answer, while the listener's copy, marked tapped, may be held up to
 * kHoldLimit.
 */
#include "platform/serial_event_queue.h"
#include "support/qt_wait.h"

#include <QObject>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

using travik::LineError;
using travik::LineErrorSet;
using travik::SerialError;
using travik::SerialEventQueue;
using travik::test::flushPostedEvents;

namespace {

// Writes each event as a word: "errors:<set bits>", "bytes:<text>", "break", "lost:<text>".
class Log : public QObject, public travik::SerialEvents {
public:
    // One digit per error in the fixed order Frame, Parity, Overrun, Break, BufferOverrun, so
    // {Frame, Break} reads errors:10010.
    void lineErrorsReceived(LineErrorSet errors) override {
        std::string word = "errors:";
        for (LineError e : {LineError::Frame, LineError::Parity, LineError::Overrun,
                            LineError::Break, LineError::BufferOverrun})
            word += errors.contains(e) ? '1' : '0';
        words.push_back(word);
    }
    void bytesReceived(const QByteArray& bytes) override {
        words.push_back("bytes:" + bytes.toStdString());
        // received gathers plain and tapped bytes alike, so a test can compare the whole stream.
        received += bytes;
    }
    void tappedBytesReceived(const QByteArray& bytes) override {
        words.push_back("tapped:" + bytes.toStdString());
        received += bytes;
    }
    void breakReceived() override { words.push_back("break"); }
    void portLost(const SerialError& reason) override {
        words.push_back("lost:" + reason.text.toStdString());
    }

    std::vector<std::string> words;
    QByteArray received;
};

using Words = std::vector<std::string>;

// Takes the bytes on the reader's side and says it lacks `missing` more.
struct Tap final : travik::ReceiveTap {
    std::size_t tapped(std::span<const std::uint8_t> bytes) override {
        taken.append(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
        // Whatever this returns is what push hands back to the reader.
        return missing;
    }
    QByteArray taken;
    std::size_t missing = 0;
};

TEST(SerialEventQueue, EachReadingGivesErrorsThenBytesThenBreakAndLaterBytesMerge) {
    Log log;
    // The first argument is the listener and the second the object events are posted to; a null
    // listener gets nothing.
    auto queue = std::make_shared<SerialEventQueue>(&log, &log);
    std::thread reader([&] {
        queue->push({}, "ab", false);
        queue->push({}, "cd", false);
        // A reading with Frame and Break errors, a NUL byte and the break flag: it ends the merge
        // of ab and cd, and delivers errors, then bytes, then break.
        queue->push({LineError::Frame, LineError::Break}, QByteArray("\0", 1), true);
        // Bytes after the break start a new delivery instead of joining the earlier ones.
        queue->push({}, "ef", false);
        queue->pushLost({5, "gone"});
    });
    reader.join();
    ASSERT_TRUE(flushPostedEvents(&log));
    EXPECT_EQ(log.words, (Words{"bytes:abcd", "errors:10010", std::string("bytes:\0", 7), "break",
                                "bytes:ef", "lost:gone"}));
}

TEST(SerialEventQueue, AfterCloseOnlyTheBytesStillArrive) {
    Log log;
    auto queue = std::make_shared<SerialEventQueue>(&log, &log);
    queue->push({LineError::Overrun}, "kept", true);
    queue->pushLost({5, "gone"});
    // Closing before delivery keeps the bytes but drops the Overrun, the break and the loss.
    queue->close();
    ASSERT_TRUE(flushPostedEvents(&log));
    EXPECT_EQ(log.words, (Words{"bytes:kept"}));
}

TEST(SerialEventQueue, NothingIsDeliveredWithoutAListener) {
    Log log;
    auto queue = std::make_shared<SerialEventQueue>(nullptr, &log);
    // With no listener even errors, bytes and break are all dropped.
    queue->push({LineError::Frame}, "x", true);
    ASSERT_TRUE(flushPostedEvents(&log));
    EXPECT_TRUE(log.words.empty());
}

TEST(SerialEventQueue, AFloodFromTheReaderArrivesWholeAndInOrder) {
    Log log;
    auto queue = std::make_shared<SerialEventQueue>(&log, &log);
    QByteArray sent;
    // About 109 kB of numbered text pushed in 7-byte readings must arrive byte for byte, so no
    // merge may lose or reorder a piece.
    for (int i = 0; i < 20000; ++i)
        sent += QByteArray::number(i) + ',';
    std::atomic<bool> done = false;
    std::thread reader([&] {
        for (qsizetype at = 0; at < sent.size(); at += 7)
            queue->push({}, sent.mid(at, 7), false);
        done = true;
    });
    const bool arrived = travik::test::waitFor([&] { return done && log.received == sent; });
    reader.join();
    ASSERT_TRUE(arrived) << log.received.size() << " of " << sent.size();
}

// Tapped bytes reach the tap at once. The listener's copy goes out at once when its last
// delivery was posted half the hold limit ago or more; otherwise it waits for the reader's
// release, any other event or the close, never longer than the hold limit.
TEST(SerialEventQueue, TappedBytesGoToTheTapAtOnceAndToTheListenerWithinTheHoldLimit) {
    using namespace std::chrono_literals;
    struct Case {
        const char* what;
        std::function<void(SerialEventQueue&, SerialEventQueue::Clock::time_point)> release;
        Words words;
    };
    // Each case releases the held abc a different way; a line error goes out after the held bytes,
    // keeping their order.
    const std::vector<Case> cases{
        {"the reader's release", [](auto& q, auto) { q.releaseHeld(); }, {"tapped:abc"}},
        {"a line error",
         [](auto& q, auto) { q.push({LineError::Parity}, {}, false); },
         {"tapped:abc", "errors:01000"}},
        {"the close", [](auto& q, auto) { q.close(); }, {"tapped:abc"}},
        {"a reading once the listener has rested",
         [](auto& q, auto first) {
             // A reading half the hold limit after the last delivery goes out at once, carrying
             // the held abc with it.
             q.push({}, "d", false, first + SerialEventQueue::kHoldLimit / 2);
         },
         {"tapped:abcd"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Log log;
        Tap tap;
        // The tap claims it still lacks 1026 bytes, the value every tapped push returns.
        tap.missing = 1026;
        auto queue = std::make_shared<SerialEventQueue>(&log, &log);
        queue->setTap(&tap);
        const auto first = SerialEventQueue::Clock::now();
        // The first reading follows no recent delivery, so the listener gets it straight away.
        EXPECT_EQ(queue->push({}, "!", false, first), 1026u);
        ASSERT_TRUE(flushPostedEvents(&log));
        EXPECT_EQ(log.words, (Words{"tapped:!"})) << "the first reading goes out at once";
        log.words.clear();

        // Within 1 ms of the last delivery the listener's copy is held. heldUntil is the first
        // held reading's time, first + 1ms, plus kHoldLimit, and the later c does not move it.
        EXPECT_EQ(queue->push({}, "ab", false, first + 1ms), 1026u);
        queue->push({}, "c", false, first + 2ms);
        // The tap has every byte already, whether or not the listener has.
        EXPECT_EQ(tap.taken, "!abc");
        ASSERT_TRUE(flushPostedEvents(&log));
        EXPECT_TRUE(log.words.empty());
        EXPECT_EQ(queue->heldUntil(), first + 1ms + SerialEventQueue::kHoldLimit);

        c.release(*queue, first);
        ASSERT_TRUE(flushPostedEvents(&log));
        EXPECT_EQ(log.words, c.words);
        // Whichever way the held bytes went out, the hold is cleared.
        EXPECT_FALSE(queue->heldUntil().has_value());
    }
}

// A new tap gets the bytes the listener has not yet had, before any read later, and each byte
// reaches the listener once, marked as the tap saw it; without a tap every reading goes out at
// once again.
TEST(SerialEventQueue, ATapTakesOverTheUndeliveredBytesAndLeavesTheRestUntapped) {
    Log log;
    Tap tap;
    auto queue = std::make_shared<SerialEventQueue>(&log, &log);
    queue->push({}, "ab", false);
    // Setting the tap hands it ab, which the listener has not had yet.
    queue->setTap(&tap);
    EXPECT_EQ(tap.taken, "ab");
    queue->push({}, "c", false);
    EXPECT_EQ(tap.taken, "abc");
    queue->setTap(nullptr);
    // Without a tap push returns 0 and nothing is held, so d goes out as plain bytes.
    EXPECT_EQ(queue->push({}, "d", false), 0u);
    EXPECT_FALSE(queue->heldUntil().has_value());
    EXPECT_EQ(tap.taken, "abc");
    ASSERT_TRUE(flushPostedEvents(&log));
    // ab, taken over by the tap, reaches the listener once, merged with c and marked tapped.
    EXPECT_EQ(log.words, (Words{"tapped:abc", "bytes:d"}));
}

} // namespace
