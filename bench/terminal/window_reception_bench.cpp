// The main window under a flood: a full receive buffer's worth of bytes (or the count given as
// the argument) pushed into a pseudo-terminal as fast as it takes them, while the window runs
// (offscreen unless QT_QPA_PLATFORM says otherwise) with its port open on the other end (bound
// as COM20 through a temporary COM number directory) and the HEX view in front. Reports how long
// it took until every byte was in both views, whether all arrived intact, the longest time the
// event loop was kept from running meanwhile, and how much the process grew by the flood.
#include "app/form1.h"
#include "flood.h"
#include "memory.h"
#include "peers/pty_pair.h"
#include "support/view_bytes.h"
#include "support/window_fixture.h"
#include "terminal/receive_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace {

using travik::bench::Clock;

constexpr std::uint32_t kFull = 16'777'215;

bool sameBytes(std::span<const std::uint8_t> held, const std::string& sent) {
    return held.size() == sent.size() &&
           std::equal(held.begin(), held.end(), reinterpret_cast<const std::uint8_t*>(sent.data()));
}

bool sameBytes(const travik::ReceiveView& view, const std::string& sent) {
    return travik::test::viewBytes(view.lines()) == sent;
}

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const std::uint32_t kTotal =
        argc > 1 ? std::uint32_t(std::min(std::strtoul(argv[1], nullptr, 10), 0xFFFFFFFFUL))
                 : kFull;
    if (kTotal == 0 || kTotal > kFull) {
        std::fprintf(stderr, "the flood holds 1 to %u bytes\n", kFull);
        return 2;
    }

    travik::test::PtyPair pty;
    travik::test::WindowFixture fixture;
    fixture.bindPort(20, pty.devicePath());
    travik::TForm1& form = fixture.create();
    form.show();
    const int com20 = form.ComboBox1->findText(QStringLiteral("COM20"));
    if (com20 < 0) {
        std::fprintf(stderr, "COM20 is not listed\n");
        return 1;
    }
    form.ComboBox1->setCurrentIndex(com20);
    emit form.ComboBox1->activated(com20);
    form.CheckBoxM300->setChecked(true);
    form.ButtonM200->click();
    if (!form.portSession().isOpen()) {
        for (const QString& box : fixture.boxes())
            std::fprintf(stderr, "%s\n", qPrintable(box));
        return 1;
    }

    const std::string data = travik::bench::floodPattern(kTotal);
    const travik::terminal::RxBuffer& received = form.reception().buffer();
    // The window settles (first paints, fonts) before the flood is measured.
    travik::bench::settle();
    const travik::bench::MemoryUse before = travik::bench::memoryUse();
    travik::bench::restartPeak();
    Clock::time_point receivedAt;
    Clock::time_point shownAt;
    const auto start = Clock::now();
    const Clock::duration longestStall =
        travik::bench::floodWhileTheLoopRuns(pty, data, [&](Clock::time_point now) {
            if (receivedAt == Clock::time_point{} && received.length() >= kTotal)
                receivedAt = now;
            if (received.shown() >= kTotal)
                shownAt = now;
            return shownAt != Clock::time_point{} || !form.portSession().isOpen();
        });

    travik::bench::settle();
    const travik::bench::MemoryUse after = travik::bench::memoryUse();
    const bool bufferIntact =
        received.inspect([&](std::span<const std::uint8_t> held) { return sameBytes(held, data); });
    const bool hexViewIntact = sameBytes(*form.RichEdit2, data);
    const bool textViewIntact = sameBytes(*form.RichEdit1, data);
    const bool complete =
        shownAt != Clock::time_point{} && bufferIntact && hexViewIntact && textViewIntact;

    std::printf("bytes sent:                    %u\n", kTotal);
    std::printf("bytes received (RxBuffer):     %u (%s)\n", received.length(),
                bufferIntact ? "all, in order" : "MISMATCH");
    std::printf("bytes in the HEX view:         %zu (%s)\n", form.RichEdit2->lines().size(),
                hexViewIntact ? "all, in order" : "MISMATCH");
    std::printf("bytes in the text view:        %zu (%s)\n", form.RichEdit1->lines().size(),
                textViewIntact ? "all, in order" : "MISMATCH");
    if (receivedAt != Clock::time_point{})
        std::printf("time until every byte came:    %.1f ms (%.1f MB/s)\n",
                    millisecondsBetween(start, receivedAt),
                    kTotal / millisecondsBetween(start, receivedAt) / 1e3);
    if (shownAt != Clock::time_point{})
        std::printf("time until every byte shown:   %.1f ms\n",
                    millisecondsBetween(start, shownAt));
    std::printf("longest event-loop stall:      %.2f ms\n",
                std::chrono::duration<double, std::milli>(longestStall).count());
    using travik::bench::mebibytes;
    std::printf("resident before the flood:     %.1f MiB\n", mebibytes(before.resident));
    std::printf("resident after the flood:      %.1f MiB (grown %.1f MiB, %.2f bytes a byte)\n",
                mebibytes(after.resident), mebibytes(after.resident - before.resident),
                double(after.resident - before.resident) / kTotal);
    std::printf("index of the views:            %.1f MiB\n",
                mebibytes(form.RichEdit1->indexBytes() + form.RichEdit2->indexBytes()));
    std::printf("peak during the flood:         %.1f MiB (%.1f MiB above the start)\n",
                mebibytes(after.peak), mebibytes(after.peak - before.resident));
    if (!form.portSession().isOpen())
        std::printf("the port was lost\n");
    return complete ? 0 : 1;
}
