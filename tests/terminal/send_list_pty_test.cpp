// The cyclic send on a real serial line: one end of a pseudo-terminal pair bound as COM20, the
// test reading what the device at the other end receives.
#include "app/status_bar.h"
#include "peers/pty_pair.h"
#include "send_list_window.h"
#include "support/qt_wait.h"
#include "support/window_fixture.h"
#include "terminal_window.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using travik::TForm1;
using travik::test::PtyPair;
using travik::test::setRows;
using travik::test::WindowFixture;
using namespace std::chrono_literals;

TEST(SendListOnPty, TheFarEndReceivesExactlyTheFramesOfTheCycleInOrder) {
    PtyPair pty;
    WindowFixture fixture;
    fixture.bindPort(20, pty.devicePath());
    TForm1& form = fixture.create();
    form.show();
    travik::test::choose(form.ComboBox1, QStringLiteral("COM20"));
    form.ButtonM200->click();
    ASSERT_TRUE(form.portSession().isOpen());

    setRows(form, {{"A", 0}, {"01 02", 1}, {"03", 2}});
    form.CheckBox_Strings_002->setChecked(true);
    form.Edit_Strings_Timer->setText(QStringLiteral("1"));
    form.ButtonM107->click();
    ASSERT_TRUE(travik::test::waitFor([&] { return form.sendPipeline().stringsSent() >= 20; }));
    form.ButtonM107->click();
    ASSERT_FALSE(form.Timer4->isActive());

    const int sent = form.sendPipeline().stringsSent();
    const std::string cycle("A\r\n\x01\x02\r\n", 7);
    std::string expected;
    for (int i = 0; i < sent; ++i)
        expected += i % 2 == 0 ? cycle.substr(0, 3) : cycle.substr(3);
    EXPECT_EQ(pty.readUntilQuiet(200ms), expected);

    // The row left out of the cycle is sent as HEX by its own button.
    form.sendList().rowSendButton(2)->click();
    EXPECT_EQ(pty.read(3, 5s), std::string("\x03\r\n", 3));
}

} // namespace
