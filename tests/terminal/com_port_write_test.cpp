// The main window's serial component writing a large frame at a fast rate on a real
// pseudo-terminal whose far end is slow to start reading.
#include "core/terminal/line_settings.h"
#include "peers/pty_pair.h"
#include "platform/com_port.h"
#include "platform/serial_line.h"

#include <gtest/gtest.h>
#include <thread>

using namespace std::chrono_literals;

namespace {

TEST(ComPortWrite, SixteenMebibytesAtThreeMegabaudWaitForASlowReaderInsteadOfFailing) {
    travik::test::PtyPair cable;
    travik::ComPort port(std::make_unique<travik::SerialLine>(),
                         [&](const std::string&) { return cable.devicePath(); });
    port.setPort(QStringLiteral("COM20"));
    const auto& rates = travik::terminal::kBaudRates;
    const int threeMegabaud = int(std::find(rates.begin(), rates.end(), "3000000") - rates.begin());
    ASSERT_TRUE(port.setBaudOrdinal(threeMegabaud));
    ASSERT_TRUE(port.setConnected(true));

    constexpr std::size_t kSize = 16 * 1024 * 1024;
    QByteArray frame(qsizetype(kSize), 'x');
    frame.back() = 'E';
    // The far end reads nothing for longer than a second, then everything.
    std::string received;
    std::thread farEnd([&] {
        std::this_thread::sleep_for(1500ms);
        received = cable.read(kSize, 30s);
    });
    const auto written = port.write(frame);
    farEnd.join();
    ASSERT_TRUE(written) << written.error().text.toStdString();
    EXPECT_EQ(received.size(), kSize);
    EXPECT_EQ(received.back(), 'E');
    port.close();
}

} // namespace
