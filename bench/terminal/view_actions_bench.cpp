// What a user does with the receive views once a flood has filled them: a full receive
// buffer's worth of bytes (binary, then text lines) arrives through a pseudo-terminal bound as
// COM20, then the bench
// switches between the text and HEX views, pages each to the top and back to the bottom, and
// selects and copies the whole HEX view. For each it reports the longest time the event loop
// was kept from running (the action and the painting it causes) against its target, and the
// most memory the process held meanwhile above what it held before.
#include "app/form1.h"
#include "flood.h"
#include "memory.h"
#include "peers/pty_pair.h"
#include "support/window_fixture.h"
#include "terminal/receive_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

namespace {

using travik::bench::Clock;
using namespace std::chrono_literals;

constexpr std::uint32_t kTotal = 16'777'215;

double milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Runs the event loop, does the action on one of its turns and lets it run on for a while:
// the longest gap between two turns from the action on.
Clock::duration stallOf(const std::function<void()>& action) {
    Clock::duration longest{};
    Clock::time_point lastTurn = Clock::now();
    bool acted = false;
    QTimer turn;
    turn.setTimerType(Qt::PreciseTimer);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        if (acted)
            longest = std::max(longest, now - lastTurn);
        lastTurn = now;
    });
    QTimer::singleShot(50ms, [&] {
        lastTurn = Clock::now();
        acted = true;
        action();
    });
    // A loop of its own: quitting the application's would close its windows.
    QEventLoop loop;
    QTimer::singleShot(500ms, &loop, &QEventLoop::quit);
    turn.start(1);
    loop.exec();
    return longest;
}

void press(QWidget* view, int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(view, &event);
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);

    travik::test::PtyPair pty;
    travik::test::WindowFixture fixture;
    fixture.bindPort(20, pty.devicePath());
    travik::TForm1& form = fixture.create();
    form.resize(1436, 881);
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
        std::fprintf(stderr, "COM20 does not open\n");
        return 1;
    }
    const travik::terminal::RxBuffer& received = form.reception().buffer();

    // Bytes that hardly ever make a line, and lines of a chatty device.
    std::string lines;
    const std::string line = "T=23.5C RH=41% status OK seq 0123456789\r\n";
    while (lines.size() < kTotal)
        lines += line;
    lines.resize(kTotal);
    const std::pair<const char*, std::string> floods[] = {
        {"binary bytes", travik::bench::floodPattern(kTotal)},
        {"text lines of 41 bytes", lines},
    };

    travik::ReceiveView* text = form.RichEdit1;
    travik::ReceiveView* hex = form.RichEdit2;
    struct Step {
        const char* what;
        std::function<void()> action;
        Clock::duration target;
    };
    QString copied;
    const Step steps[] = {
        {"switch to the text view", [&] { form.CheckBoxM300->setChecked(false); }, 50ms},
        {"page the text view to the top", [&] { press(text, Qt::Key_Home, Qt::ControlModifier); },
         50ms},
        {"page the text view back to the end",
         [&] { press(text, Qt::Key_End, Qt::ControlModifier); }, 50ms},
        {"switch to the HEX view", [&] { form.CheckBoxM300->setChecked(true); }, 50ms},
        {"page the HEX view to the top", [&] { press(hex, Qt::Key_Home, Qt::ControlModifier); },
         50ms},
        {"page the HEX view back to the end", [&] { press(hex, Qt::Key_End, Qt::ControlModifier); },
         50ms},
        {"select all and copy the HEX view",
         [&] {
             hex->selectAll();
             hex->copy();
             copied = QGuiApplication::clipboard()->text();
         },
         1000ms},
    };
    bool allMet = true;
    bool copyWhole = true;
    // Each step starts the kernel's peak afresh; the process's own is the highest of them.
    std::size_t processPeak = 0;
    for (const auto& [kind, bytes] : floods) {
        form.ButtonM102->click();
        const Clock::duration floodStall =
            travik::bench::floodWhileTheLoopRuns(pty, bytes, [&](Clock::time_point) {
                return received.shown() >= kTotal || !form.portSession().isOpen();
            });
        if (received.shown() < kTotal) {
            std::fprintf(stderr, "the flood did not arrive whole\n");
            return 1;
        }
        using travik::bench::mebibytes;
        std::printf("after a flood of %u bytes of %s, the HEX view in front (%.1f MiB "
                    "resident, peak %.1f MiB):\n",
                    kTotal, kind, mebibytes(travik::bench::memoryUse().resident),
                    mebibytes(travik::bench::memoryUse().peak));
        const bool floodMet = floodStall < 50ms;
        allMet = allMet && floodMet;
        std::printf("  %-36s longest stall %8.2f ms (target < %4.0f ms) %s\n", "the flood itself",
                    milliseconds(floodStall), 50.0, floodMet ? "met" : "MISSED");
        for (const Step& step : steps) {
            const travik::bench::MemoryUse before = travik::bench::memoryUse();
            processPeak = std::max(processPeak, before.peak);
            travik::bench::restartPeak();
            const Clock::duration stall = stallOf(step.action);
            const std::size_t peak = travik::bench::memoryUse().peak;
            const bool met = stall < step.target;
            allMet = allMet && met;
            std::printf("  %-36s longest stall %8.2f ms (target < %4.0f ms) %s, peak +%.1f MiB\n",
                        step.what, milliseconds(stall), milliseconds(step.target),
                        met ? "met" : "MISSED", mebibytes(peak - before.resident));
        }
        const bool whole = copied.size() >= qsizetype(kTotal) * 3;
        copyWhole = copyWhole && whole;
        std::printf("  copied %lld characters of HEX text (%s)\n",
                    static_cast<long long>(copied.size()), whole ? "every byte" : "NOT every byte");
    }
    processPeak = std::max(processPeak, travik::bench::memoryUse().peak);
    std::printf("peak of the process: %.1f MiB\n", travik::bench::mebibytes(processPeak));
    return allMet && copyWhole ? 0 : 1;
}
