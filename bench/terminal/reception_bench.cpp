// Pushes a full receive buffer's worth of bytes into a pseudo-terminal as fast as it takes them
// while a SerialLine reads the other end on a Qt event loop, and reports how long it took until
// every byte had arrived, whether all arrived intact, and the longest time the event loop was
// kept from running meanwhile.
#include "flood.h"
#include "memory.h"
#include "peers/pty_pair.h"
#include "platform/serial_line.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

using travik::bench::Clock;

constexpr qsizetype kTotal = 16'777'215;

class Receiver : public QObject, public travik::SerialEvents {
public:
    Receiver() { buffer.resize(kTotal); }

    void lineErrorsReceived(travik::LineErrorSet) override { ++lineErrorEvents; }
    // What the window's reception does with them: one append to the receive buffer.
    void bytesReceived(const QByteArray& bytes) override {
        ++deliveries;
        const qsizetype room = std::min(bytes.size(), kTotal - received);
        std::memcpy(buffer.data() + received, bytes.data(), static_cast<std::size_t>(room));
        received += bytes.size();
        if (received >= kTotal)
            lastByteAt = Clock::now();
    }

    qsizetype firstWrongByte(const std::string& sent) const {
        for (qsizetype i = 0; i < std::min(received, kTotal); ++i)
            if (buffer[i] != sent[std::size_t(i)])
                return i;
        return -1;
    }
    void breakReceived() override {}
    void portLost(const travik::SerialError& reason) override {
        std::fprintf(stderr, "port lost: %s\n", qPrintable(reason.text));
        lost = true;
    }

    QByteArray buffer;
    qsizetype received = 0;
    long deliveries = 0;
    long lineErrorEvents = 0;
    bool lost = false;
    Clock::time_point lastByteAt;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    travik::test::PtyPair pty;
    Receiver receiver;
    travik::SerialLine line;
    line.setEvents(&receiver, &receiver);
    if (auto opened = line.open(QString::fromStdString(pty.devicePath()), {1000000}); !opened) {
        std::fprintf(stderr, "open failed: %s\n", qPrintable(opened.error().text));
        return 1;
    }

    const std::string data = travik::bench::floodPattern(kTotal);
    const auto start = Clock::now();
    const Clock::duration longestStall = travik::bench::floodWhileTheLoopRuns(
        pty, data, [&](Clock::time_point) { return receiver.received >= kTotal || receiver.lost; });

    using std::chrono::duration;
    const double seconds = duration<double>(receiver.lastByteAt - start).count();
    const qsizetype firstWrong = receiver.firstWrongByte(data);
    const bool complete = receiver.received == kTotal && firstWrong < 0;
    std::printf("bytes sent:                  %lld\n", static_cast<long long>(kTotal));
    std::printf("bytes received:              %lld (%s)\n",
                static_cast<long long>(receiver.received), complete ? "all, in order" : "MISMATCH");
    if (firstWrong >= 0)
        std::printf("first wrong byte at:         %lld\n", static_cast<long long>(firstWrong));
    if (receiver.received >= kTotal)
        std::printf("time until every byte:       %.1f ms (%.1f MB/s)\n", seconds * 1000,
                    kTotal / seconds / 1e6);
    std::printf("longest event-loop stall:    %.2f ms\n",
                duration<double, std::milli>(longestStall).count());
    std::printf("deliveries to the handler:   %ld\n", receiver.deliveries);
    const travik::bench::MemoryUse memory = travik::bench::memoryUse();
    std::printf("resident at the end:         %.1f MiB (peak %.1f MiB)\n",
                travik::bench::mebibytes(memory.resident), travik::bench::mebibytes(memory.peak));
    return complete ? 0 : 1;
}
