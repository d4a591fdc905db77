// The send list's costs in the main window (offscreen unless QT_QPA_PLATFORM says otherwise):
//  1. start-up to the first painted window with 32 rows and with 300 rows and their three files,
//     side by side, the median of several starts each;
//  2. a cycle of 300 HEX rows at a 1 ms list interval on a pty (bound as COM20, 921600 baud):
//     whether the far end receives every frame in order, and the longest time the event loop
//     was kept from running meanwhile.
#include "app/form1.h"
#include "core/terminal/send_list_files.h"
#include "flood.h"
#include "memory.h"
#include "peers/pty_pair.h"
#include "support/settings_file.h"
#include "support/window_fixture.h"
#include "terminal/send_list.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using travik::bench::Clock;
using travik::test::WindowFixture;
using namespace std::chrono_literals;

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Reports when a widget has been painted.
class PaintSeen : public QObject {
public:
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            seen = true;
        return QObject::eventFilter(watched, event);
    }
};

// A data directory as a user leaves it: settings with the row count, the three send-list files.
void prepare(WindowFixture& fixture, int rowCount) {
    fixture.create().show();
    fixture.destroy();
    travik::test::SettingsFile(fixture.dataDir()).setValue(17, std::to_string(rowCount));
}

// From the window's construction to its last row edit painted.
double startUp(WindowFixture& fixture, int rowCount) {
    const auto begin = Clock::now();
    travik::TForm1& form = fixture.create();
    form.show();
    PaintSeen paint;
    if (form.sendList().rowCount() != rowCount)
        return -1;
    // The first row is on screen; the list is laid out when it paints.
    form.sendList().rowEdit(0)->installEventFilter(&paint);
    WindowFixture::waitFor([&] { return paint.seen; }, 10s);
    const auto end = Clock::now();
    fixture.destroy();
    return paint.seen ? ms(end - begin) : -1;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool startUpSideBySide() {
    WindowFixture few;
    WindowFixture many;
    prepare(few, 32);
    prepare(many, 300);
    constexpr int kRuns = 7;
    std::vector<double> withFew;
    std::vector<double> withMany;
    for (int run = 0; run < kRuns; ++run) {
        withFew.push_back(startUp(few, 32));
        withMany.push_back(startUp(many, 300));
    }
    const double a = median(withFew);
    const double b = median(withMany);
    std::printf("start-up to the first paint, median of %d starts:\n", kRuns);
    std::printf("  32 rows:                     %.1f ms\n", a);
    std::printf("  300 rows:                    %.1f ms\n", b);
    std::printf("  300 rows add:                %.1f ms (target < 100 ms)\n", b - a);
    return a > 0 && b > 0 && b - a < 100;
}

bool cycleOnPty() {
    constexpr int kCycles = 3;
    travik::test::PtyPair pty;
    WindowFixture fixture;
    prepare(fixture, 300);
    fixture.bindPort(20, pty.devicePath());
    travik::TForm1& form = fixture.create();
    form.show();
    const int com20 = form.ComboBox1->findText(QStringLiteral("COM20"));
    if (com20 < 0) {
        std::fprintf(stderr, "COM20 is not listed\n");
        return false;
    }
    form.ComboBox1->setCurrentIndex(com20);
    emit form.ComboBox1->activated(com20);
    form.Edit515->setText(QStringLiteral("921600"));
    form.ComboBox2->setCurrentIndex(0); // Custom
    emit form.ComboBox2->activated(0);
    form.ButtonM200->click();
    if (!form.portSession().isOpen()) {
        std::fprintf(stderr, "COM20 did not open\n");
        return false;
    }
    form.Label7DblClick(); // every row HEX
    form.Edit_Strings_Timer->setText(QStringLiteral("1"));
    form.sendList().setCycleLimit(kCycles);

    std::string oneCycle;
    for (const std::string& line : travik::terminal::DefaultHexTable()) {
        const QByteArray bytes = QByteArray::fromHex(QByteArray::fromStdString(line));
        oneCycle.append(bytes.constData(), std::size_t(bytes.size()));
    }
    std::string expected;
    for (int i = 0; i < kCycles; ++i)
        expected += oneCycle;

    // The window's first paint is start-up's cost, measured above, not the cycle's.
    const auto settled = Clock::now() + 300ms;
    WindowFixture::waitFor([&] { return Clock::now() > settled; });

    std::string received;
    std::jthread reader([&] { received = pty.read(expected.size(), 60s); });
    const auto begin = Clock::now();
    Clock::duration longestStall{};
    Clock::time_point lastTurn = Clock::now();
    QTimer turn;
    turn.setTimerType(Qt::PreciseTimer);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        longestStall = std::max(longestStall, now - lastTurn);
        lastTurn = now;
        if (!form.Timer4->isActive() || now - begin > 60s)
            QCoreApplication::quit();
    });
    form.ButtonM107->click();
    turn.start(1);
    QCoreApplication::exec();
    const auto sendTime = Clock::now() - begin;
    reader.join();

    const bool intact = received == expected;
    std::printf("cycle of 300 HEX rows at 1 ms, %d cycles on a pty at 921600:\n", kCycles);
    std::printf("  frames sent:                 %d in %.0f ms\n", form.sendPipeline().stringsSent(),
                ms(sendTime));
    std::printf("  bytes at the far end:        %zu of %zu (%s)\n", received.size(),
                expected.size(), intact ? "every frame, in order" : "MISMATCH");
    std::printf("  longest event-loop stall:    %.2f ms (target < 50 ms)\n", ms(longestStall));
    return intact && longestStall < 50ms;
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const bool startUpOk = startUpSideBySide();
    const bool cycleOk = cycleOnPty();
    const travik::bench::MemoryUse memory = travik::bench::memoryUse();
    std::printf("resident at the end:         %.1f MiB (peak %.1f MiB)\n",
                travik::bench::mebibytes(memory.resident), travik::bench::mebibytes(memory.peak));
    return startUpOk && cycleOk ? 0 : 1;
}
