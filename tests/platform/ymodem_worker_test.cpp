// The transfer worker over a real serial line: lrzsz behind a socat pty at the far end, our
// sender against rb and sb against our receiver, byte for byte.
#include "core/transfer/ymodem_packet.h"
#include "core/transfer/ymodem_receiver.h"
#include "core/transfer/ymodem_sender.h"
#include "core/transfer/ymodem_texts.h"
#include "peers/lrzsz_peer.h"
#include "peers/pty_pair.h"
#include "platform/serial_line.h"
#include "platform/ymodem_worker.h"
#include "support/qt_wait.h"
#include "support/temp_dir.h"
#include "ymodem_wire.h"

#include <QObject>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <mutex>

using namespace travik;
using namespace travik::test;
using namespace travik::transfer;
using namespace std::chrono_literals;

namespace {

using travik::transfer::test::Bytes;
using travik::transfer::test::randomBytes;

// Writes the bytes exactly, with no newline translation, because transfers are compared byte for
// byte.
void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Reads the whole file as raw bytes for the byte-for-byte comparison.
Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What the main window's reception does with bytes that no tap took: every received byte goes
// to the worker.
class Reception final : public QObject, public SerialEvents {
public:
    // Line errors and breaks play no part in a transfer and are dropped.
    void lineErrorsReceived(LineErrorSet) override {}
    // Bytes arriving before start() sets worker are dropped, because there is no worker to take
    // them.
    void bytesReceived(const QByteArray& bytes) override {
        if (worker)
            worker->bytesArrived({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                  static_cast<std::size_t>(bytes.size())});
    }
    void breakReceived() override {}
    // Records a lost port; no test here reads the flag.
    void portLost(const SerialError&) override { lost = true; }

    YModemWorker* worker = nullptr;
    bool lost = false;
};

// Takes the line's bytes in the worker's place while a test holds them back.
class Hold final : public ReceiveTap {
public:
    // Keeps a copy of every tapped byte and returns 0 taken. The mutex exists because tapped and
    // take may run on different threads.
    std::size_t tapped(std::span<const std::uint8_t> bytes) override {
        std::lock_guard lock(mutex_);
        held_.insert(held_.end(), bytes.begin(), bytes.end());
        return 0;
    }
    Bytes take() {
        std::lock_guard lock(mutex_);
        // Hands over the held bytes and leaves the buffer empty for the next hold.
        return std::exchange(held_, {});
    }

private:
    std::mutex mutex_;
    Bytes held_;
};

// One transfer of ours on a serial line, its events collected on the main thread in order.
class Transfer {
public:
    // The same Reception serves as both setEvents arguments. A failed open is only an EXPECT, so
    // the test goes on and fails later with a clearer message.
    explicit Transfer(const std::string& devicePath) {
        line_.setEvents(&reception, &reception);
        const auto opened = line_.open(QString::fromStdString(devicePath), {.baudRate = 115200});
        EXPECT_TRUE(opened.has_value());
    }
    // The worker holds line_, and line_ is destroyed before worker as a member. It is therefore
    // reset by hand first, so it stops while the line is still open.
    ~Transfer() {
        worker.reset();
        line_.close();
    }

    // The worker's callback may run off the main thread. Each event is queued to reception, so
    // events is only ever touched on the main thread, in arrival order.
    void start(std::unique_ptr<YModemMachine> machine, YModemWorkerOptions options = {}) {
        worker = std::make_unique<YModemWorker>(
            line_, std::move(machine),
            [this](const YModemEvent& event) {
                QMetaObject::invokeMethod(
                    &reception, [this, event] { events.push_back(event); }, Qt::QueuedConnection);
            },
            options);
        // Incoming bytes reach the worker only from this point on.
        reception.worker = worker.get();
    }

    // Waits until the latest event is Finished, at most 60 s by default.
    bool finished(std::chrono::milliseconds timeout = 60s) {
        return waitFor(
            [this] { return !events.empty() && events.back().kind == YModemEventKind::Finished; },
            timeout);
    }
    bool saw(YModemEventKind kind) const {
        return std::ranges::any_of(events, [kind](const auto& e) { return e.kind == kind; });
    }
    // Returns the first match. The pointer aims into events and is valid only until events grows.
    const YModemEvent* find(YModemEventKind kind) const {
        const auto it =
            std::ranges::find_if(events, [kind](const auto& e) { return e.kind == kind; });
        return it == events.end() ? nullptr : &*it;
    }

    int count(YModemEventKind kind) const {
        return int(std::ranges::count_if(events, [kind](const auto& e) { return e.kind == kind; }));
    }
    SerialLine& line() { return line_; }

    // The worker sees nothing the line brings until release(), then all of it in order.
    void hold() { line_.setReceiveTap(&hold_); }
    // The steps run in this order so no byte is lost or reordered: stop tapping, hand the held
    // bytes straight to the worker, then install the worker as the tap.
    void release() {
        // Bytes read meanwhile wait for the worker's tap among the undelivered ones.
        line_.setReceiveTap(nullptr);
        const Bytes held = hold_.take();
        worker->tapped(held);
        line_.setReceiveTap(worker.get());
    }

    Reception reception;
    std::unique_ptr<YModemWorker> worker;
    std::vector<YModemEvent> events;

private:
    Hold hold_;
    SerialLine line_;
};

// What the far end reads, while the event loop hands our side the bytes that arrive.
std::string farEndReads(PtyPair& pty, std::size_t count) {
    std::string got;
    waitFor([&] {
        got += pty.read(count - got.size(), 5ms);
        return got.size() >= count;
    });
    return got;
}

// Frames field as block 0 in a zero-filled short packet, the form a YMODEM header takes.
std::string headerPacket(const std::string& field) {
    std::vector<std::uint8_t> data(field.begin(), field.end());
    std::string packet(kShortPacketSize, '\0');
    framePacket({reinterpret_cast<std::uint8_t*>(packet.data()), packet.size()}, 0, data, 0);
    return packet;
}

// Sizes cover the empty file, either side of the 128 and 1024 block sizes, and 1 MiB.
const std::size_t kSizes[] = {0, 1, 127, 128, 129, 1023, 1024, 1025, 1 << 20};

} // namespace

class OurSenderToRb : public testing::TestWithParam<std::size_t> {};

TEST_P(OurSenderToRb, ArrivesByteForByte) {
    const std::size_t size = GetParam();
    TempDir dir;
    // Seeding with the size gives each size its own repeatable content.
    const Bytes file = randomBytes(size, static_cast<std::uint32_t>(size));
    LrzszPeer rb("rb --ymodem", dir.path());
    Transfer transfer(rb.devicePath());
    // rb saves the file in dir under the name from our header, which readFile checks below.
    transfer.start(std::make_unique<YModemSender>("sent.bin", file));
    ASSERT_TRUE(transfer.finished()) << rb.log();
    EXPECT_TRUE(transfer.saw(YModemEventKind::Completed)) << rb.log();
    EXPECT_TRUE(rb.waitForExit(10s));
    EXPECT_EQ(readFile(dir / "sent.bin"), file) << rb.log();
    const auto progress = transfer.worker->progress();
    EXPECT_TRUE(progress.TransferDone);
    // The progress counters must agree with the transfer: done, and every byte counted.
    EXPECT_EQ(progress.YModemSentBytes, size);
}

INSTANTIATE_TEST_SUITE_P(Sizes, OurSenderToRb, testing::ValuesIn(kSizes));

// sb with 1K blocks (-k) and with 128-byte blocks.
class SbToOurReceiver : public testing::TestWithParam<std::tuple<std::size_t, bool>> {};

TEST_P(SbToOurReceiver, ArrivesByteForByte) {
    const auto [size, longBlocks] = GetParam();
    TempDir dir;
    // The seed is size + 1, so the content differs from the sender test of the same size.
    const Bytes file = randomBytes(size, static_cast<std::uint32_t>(size + 1));
    writeFile(dir / "source.bin", file);
    // For example "sb --ymodem -k source.bin" with 1K blocks, or the same without "-k".
    LrzszPeer sb(std::string("sb --ymodem ") + (longBlocks ? "-k " : "") + "source.bin",
                 dir.path());
    Transfer transfer(sb.devicePath());
    transfer.start(std::make_unique<YModemReceiver>());
    ASSERT_TRUE(transfer.finished()) << sb.log();
    EXPECT_TRUE(transfer.saw(YModemEventKind::Completed)) << sb.log();
    const ReceivedFile received = transfer.worker->takeReceivedFile();
    EXPECT_TRUE(received.complete);
    EXPECT_EQ(received.name, "source.bin");
    EXPECT_EQ(received.bytes, file);
    const auto* header = transfer.find(YModemEventKind::HeaderAccepted);
    ASSERT_NE(header, nullptr);
    // The header's size field must match the file, so 0 works too.
    EXPECT_EQ(header->size, size);
    EXPECT_TRUE(sb.waitForExit(10s));
}

INSTANTIATE_TEST_SUITE_P(Sizes, SbToOurReceiver,
                         testing::Combine(testing::ValuesIn(kSizes), testing::Bool()));

TEST(YModemWorkerInterop, RbCancellingMidFileEndsOurSendWithItsMessage) {
    TempDir dir;
    LrzszPeer rb("rb --ymodem", dir.path());
    Transfer transfer(rb.devicePath());
    transfer.start(std::make_unique<YModemSender>("big.bin", randomBytes(1 << 20, 5)));
    // More than 100 000 of the 1 MiB are sent, so rb is stopped mid-file.
    ASSERT_TRUE(waitFor([&] { return transfer.worker->progress().YModemSentBytes > 100'000; }));
    // Hold rb's answers back so the send stands still while rb is interrupted.
    transfer.hold();
    ASSERT_TRUE(rb.interrupt());
    ASSERT_TRUE(rb.waitForExit(10s));
    // The held answers, and whatever rb sent as it exited, reach the worker in their original
    // order.
    transfer.release();
    ASSERT_TRUE(transfer.finished());
    const auto* cancelled = transfer.find(YModemEventKind::RemoteCancelled);
    ASSERT_NE(cancelled, nullptr);
    // Both the text and the caption are checked. The caption marks this as our sending side.
    EXPECT_EQ(cancelled->text.zh, texts::kRemoteCancelled.zh);
    EXPECT_EQ(cancelled->caption.en, texts::kSendingCaption.en);
    EXPECT_FALSE(transfer.saw(YModemEventKind::Completed));
    EXPECT_FALSE(transfer.worker->progress().FileSending);
}

TEST(YModemWorkerInterop, SbCancellingMidFileEndsOurReceiveWithItsMessage) {
    TempDir dir;
    writeFile(dir / "big.bin", randomBytes(1 << 20, 6));
    LrzszPeer sb("sb --ymodem -k big.bin", dir.path());
    Transfer transfer(sb.devicePath());
    transfer.start(std::make_unique<YModemReceiver>());
    // This is the receiving twin: sb is cut after 100 000 bytes have arrived.
    ASSERT_TRUE(waitFor([&] { return transfer.worker->progress().ReceivedFileLength > 100'000; }));
    transfer.hold();
    ASSERT_TRUE(sb.interrupt());
    ASSERT_TRUE(sb.waitForExit(10s));
    transfer.release();
    ASSERT_TRUE(transfer.finished());
    const auto* cancelled = transfer.find(YModemEventKind::RemoteCancelled);
    ASSERT_NE(cancelled, nullptr) << sb.log();
    EXPECT_EQ(cancelled->caption.en, texts::kReceivingCaption.en);
    // A cancelled receive yields a file marked incomplete.
    EXPECT_FALSE(transfer.worker->takeReceivedFile().complete);
}

TEST(YModemWorker, StopCancelsAFarEndInTheTransferAndEndsTheThread) {
    PtyPair pty;
    Transfer transfer(pty.devicePath());
    transfer.start(std::make_unique<YModemReceiver>());
    // The receiver opens by asking with "C".
    EXPECT_EQ(farEndReads(pty, 1), "C");
    // The literal is split so "\0" is not read with the following "100" as an octal escape. The
    // explicit length 5 keeps the embedded NUL: name "f", NUL, size "100".
    pty.write(headerPacket(std::string("f\0"
                                       "100",
                                       5)));
    // This literal is split too: "\x06C" would be read as a single hex escape, since C is a hex
    // digit.
    EXPECT_EQ(farEndReads(pty, 2), "\x06"
                                   "C");

    // stop() must leave the worker not running by the time it returns.
    transfer.worker->stop();
    EXPECT_FALSE(transfer.worker->running());
    // Stopping sends the far end a run of five identical cancel bytes.
    EXPECT_EQ(farEndReads(pty, 5), std::string(5, '\x18'));
    ASSERT_TRUE(transfer.finished());
    // Stop still yields exactly one Finished event.
    EXPECT_EQ(transfer.count(YModemEventKind::Finished), 1);
    const ReceivedFile received = transfer.worker->takeReceivedFile();
    EXPECT_FALSE(received.complete);
    // The name from the accepted header survives even though the file is incomplete.
    EXPECT_EQ(received.name, "f");
    transfer.worker->stop(); // a second stop does nothing
}

TEST(YModemWorker, AQuietLineMakesTheReceiverAskAgain) {
    PtyPair pty;
    Transfer transfer(pty.devicePath());
    // With a 50 ms quiet interval and no answer, the receiver asks again each interval, so the far
    // end sees three "C"s.
    transfer.start(std::make_unique<YModemReceiver>(), {.quietInterval = 50ms});
    EXPECT_EQ(farEndReads(pty, 3), "CCC");
}

TEST(YModemWorker, AFailingPortIsToldOnceForARunOfWrites) {
    PtyPair pty;
    Transfer transfer(pty.devicePath());
    transfer.start(std::make_unique<YModemReceiver>(), {.quietInterval = 10ms});
    EXPECT_EQ(farEndReads(pty, 1), "C");
    // The port is closed under the running worker, so its next repeated ask fails to write.
    transfer.line().close();
    ASSERT_TRUE(waitFor([&] { return transfer.saw(YModemEventKind::WriteFailed); }));
    // Many more quiet intervals, each asking again into the closed port.
    waitFor([] { return false; }, 200ms);
    EXPECT_EQ(transfer.count(YModemEventKind::WriteFailed), 1);
    // The one report must flag the port as closed. The worker keeps running, and the report is not
    // repeated.
    EXPECT_TRUE(transfer.find(YModemEventKind::WriteFailed)->portClosed);
    EXPECT_TRUE(transfer.worker->running());
}
