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
    void lineErrorsReceived(LineErrorSet errors) override {
        std::string word = "errors:";
        for (LineError e : {LineError::Frame, LineError::Parity, LineError::Overrun,
                            LineError::Break, LineError::BufferOverrun})
            word += errors.contains(e) ? '1' : '0';
        words.push_back(word);
    }
    void bytesReceived(const QByteArray& bytes) override {
        words.push_back("bytes:" + bytes.toStdString());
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

TEST(SerialEventQueue, EachReadingGivesErrorsThenBytesThenBreakAndLaterBytesMerge) {
    Log log;
    auto queue = std::make_shared<SerialEventQueue>(&log, &log);
    std::thread reader([&] {
        queue->push({}, "ab", false);
        queue->push({}, "cd", false);
        queue->push({LineError::Frame, LineError::Break}, QByteArray("\0", 1), true);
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
    queue->close();
    ASSERT_TRUE(flushPostedEvents(&log));
    EXPECT_EQ(log.words, (Words{"bytes:kept"}));
}

TEST(SerialEventQueue, NothingIsDeliveredWithoutAListener) {
    Log log;
    auto queue = std::make_shared<SerialEventQueue>(nullptr, &log);
    queue->push({LineError::Frame}, "x", true);
    ASSERT_TRUE(flushPostedEvents(&log));
    EXPECT_TRUE(log.words.empty());
}

TEST(SerialEventQueue, AFloodFromTheReaderArrivesWholeAndInOrder) {
    Log log;
    auto queue = std::make_shared<SerialEventQueue>(&log, &log);
    QByteArray sent;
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

// A listener that needs a batch gets the bytes once that many are waiting; before that they
// wait for the reader's release, a lower batch, any other event or the close, never longer.
TEST(SerialEventQueue, BytesBelowTheBatchWaitForItOrForTheirRelease) {
    struct Case {
        const char* what;
        std::function<void(SerialEventQueue&)> release;
        Words words;
    };
    const std::vector<Case> cases{
        {"the rest of the batch", [](auto& q) { q.push({}, "def", false); }, {"bytes:abcdef"}},
        {"the reader's release", [](auto& q) { q.releaseHeld(); }, {"bytes:abc"}},
        {"a smaller batch", [](auto& q) { q.setBatch(3); }, {"bytes:abc"}},
        {"a line error",
         [](auto& q) { q.push({LineError::Parity}, {}, false); },
         {"bytes:abc", "errors:01000"}},
        {"the close", [](auto& q) { q.close(); }, {"bytes:abc"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Log log;
        auto queue = std::make_shared<SerialEventQueue>(&log, &log);
        queue->setBatch(6);
        const auto before = SerialEventQueue::Clock::now();
        queue->push({}, "ab", false);
        queue->push({}, "c", false);
        ASSERT_TRUE(flushPostedEvents(&log));
        EXPECT_TRUE(log.words.empty());
        const auto until = queue->heldUntil();
        ASSERT_TRUE(until.has_value());
        EXPECT_LE(*until, SerialEventQueue::Clock::now() + SerialEventQueue::kHoldLimit);
        EXPECT_GE(*until, before + SerialEventQueue::kHoldLimit);

        c.release(*queue);
        ASSERT_TRUE(flushPostedEvents(&log));
        EXPECT_EQ(log.words, c.words);
        EXPECT_FALSE(queue->heldUntil().has_value());
    }
}

// Back at a batch of one, every reading goes out at once again.
TEST(SerialEventQueue, ABatchOfOneHoldsNothing) {
    Log log;
    auto queue = std::make_shared<SerialEventQueue>(&log, &log);
    queue->setBatch(1029);
    queue->setBatch(1);
    queue->push({}, "a", false);
    EXPECT_FALSE(queue->heldUntil().has_value());
    ASSERT_TRUE(flushPostedEvents(&log));
    EXPECT_EQ(log.words, (Words{"bytes:a"}));
}

} // namespace
