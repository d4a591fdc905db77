// The main window under a flood: a full receive buffer's worth of bytes pushed into a
// pseudo-terminal as fast as it takes them, while the window runs (offscreen) with its port open
// on the other end (bound as COM20 through a temporary COM number directory) and the HEX view
// in front. Reports how long it took until every byte was in both views, whether all arrived
// intact, and the longest time the event loop was kept from running meanwhile.
#include "app/form1.h"
#include "peers/pty_pair.h"
#include "support/window_fixture.h"
#include "terminal/receive_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kTotal = 16'777'215;

std::uint8_t patternByte(std::size_t i) {
    // Not periodic at any power of two, so a lost or repeated block shows.
    return static_cast<std::uint8_t>((i * 7 + i / 251) & 0xFF);
}

bool sameBytes(std::span<const std::uint8_t> held, const std::string& sent) {
    return held.size() == sent.size() &&
           std::equal(held.begin(), held.end(), reinterpret_cast<const std::uint8_t*>(sent.data()));
}

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);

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
    if (form.state().PortOpen != 1) {
        for (const QString& box : fixture.boxes())
            std::fprintf(stderr, "%s\n", qPrintable(box));
        return 1;
    }

    std::string data(kTotal, '\0');
    for (std::size_t i = 0; i < kTotal; ++i)
        data[i] = static_cast<char>(patternByte(i));

    const travik::MainState& state = form.state();
    // The longest gap between two turns of a 1 ms timer is the longest stall of the loop.
    Clock::duration longestStall{};
    Clock::time_point lastTurn;
    Clock::time_point receivedAt;
    Clock::time_point shownAt;
    long turns = 0;
    QTimer turn;
    turn.setTimerType(Qt::PreciseTimer);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        longestStall = std::max(longestStall, now - lastTurn);
        lastTurn = now;
        ++turns;
        if (receivedAt == Clock::time_point{} && state.RxBuffer.length() >= kTotal)
            receivedAt = now;
        if (state.RxBuffer.shown() >= kTotal) {
            shownAt = now;
            app.quit();
        }
        if (state.PortOpen == 0)
            app.quit();
    });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, &app, &QCoreApplication::quit);

    const auto start = Clock::now();
    std::jthread writer([&] { pty.write(data); });
    lastTurn = Clock::now();
    turn.start(1);
    giveUp.start(std::chrono::minutes(2));
    app.exec();
    writer.join();

    const bool bufferIntact = state.RxBuffer.inspect(
        [&](std::span<const std::uint8_t> held) { return sameBytes(held, data); });
    const bool hexViewIntact = sameBytes(form.RichEdit2->bytes(), data);
    const bool textViewIntact = sameBytes(form.RichEdit1->bytes(), data);
    const bool complete =
        shownAt != Clock::time_point{} && bufferIntact && hexViewIntact && textViewIntact;

    std::printf("bytes sent:                    %u\n", kTotal);
    std::printf("bytes received (RxBuffer):     %u (%s)\n", state.RxBuffer.length(),
                bufferIntact ? "all, in order" : "MISMATCH");
    std::printf("bytes in the HEX view:         %zu (%s)\n", form.RichEdit2->bytes().size(),
                hexViewIntact ? "all, in order" : "MISMATCH");
    std::printf("bytes in the text view:        %zu (%s)\n", form.RichEdit1->bytes().size(),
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
    std::printf("event-loop turns meanwhile:    %ld\n", turns);
    if (state.PortOpen == 0)
        std::printf("the port was lost\n");
    return complete ? 0 : 1;
}
