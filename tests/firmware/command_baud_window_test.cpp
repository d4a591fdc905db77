// The five Command BaudRate items of the Setup menu.
#include "app/form1.h"
#include "core/firmware/command_baud_record.h"
#include "firmware/command_baud.h"
#include "platform/com_port.h"
#include "support/recording_serial_port.h"
#include "support/settings_file.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QPushButton>
#include <filesystem>
#include <gtest/gtest.h>

namespace travik::test {
namespace {

namespace fs = std::filesystem;

// Runs the program through the shell with no arguments and returns everything it printed to
// standard output. The path is wrapped in single quotes so spaces in the data directory survive.
// For the probe copy the result is the rate its record holds plus a newline; if popen fails the
// result is empty.
std::string rateOf(const fs::path& program) {
    const std::string command = std::string("'").append(program.string()).append("'");
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[64];
        // fgets takes at most 63 characters per call, so longer output arrives in pieces that are
        // appended in order.
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        ::pclose(pipe);
    }
    return out;
}

// The five rate items in menu order, lowest rate first. Tests index this vector in step with their
// own rate lists, so this order must match theirs.
std::vector<QAction*> items(TForm1& form) {
    return {form.BR115200, form.BR230400, form.BR460800, form.BR921600, form.BR1000000};
}

TEST(CommandBaudMenu, AtShowTheRateInForceIsMarked) {
    WindowFixture fixture;
    TForm1& form = fixture.create();
    // Before show, the last item's caption uses the short 1M form. Show rewrites every caption,
    // spelling the rate out in digits and adding a mark.
    EXPECT_EQ(form.BR1000000->text(), "Command BaudRate (1M bit/s)");
    form.show();
    // With no rate chosen yet, the rate in force is 115200. Show marks that item with [v], marks
    // the others with [ ] and leaves all five enabled.
    EXPECT_EQ(form.commandBaud().rate(), "115200");
    const std::vector<QString> captions = {
        "[v] Command BaudRate (115200 bit/s)", "[ ] Command BaudRate (230400 bit/s)",
        "[ ] Command BaudRate (460800 bit/s)", "[ ] Command BaudRate (921600 bit/s)",
        "[ ] Command BaudRate (1000000 bit/s)"};
    for (std::size_t i = 0; i < captions.size(); ++i) {
        EXPECT_EQ(items(form)[i]->text(), captions[i]);
        EXPECT_TRUE(items(form)[i]->isEnabled());
    }
    EXPECT_EQ(SettingsFile(fixture.dataDir()).value(3), "115200");
}

// The window's executable is a copy of a small program that carries the record; the test keeps
// its own process by recording the restart instead of making it.
TEST(CommandBaudMenu, EachItemWritesItsRateClosesThePortAndStartsTheProgramAfresh) {
    // Kept in the same order as items(), so rates[i] is the rate that items(form)[i] must write.
    const int rates[] = {115200, 230400, 460800, 921600, 1000000};
    for (std::size_t i = 0; i < std::size(rates); ++i) {
        SCOPED_TRACE(rates[i]);
        // A new fixture for each rate gives each pass its own data directory, probe copy and
        // settings file.
        WindowFixture fixture;
        const fs::path program = fixture.dataDir() / "travik";
        fs::copy_file(COMMAND_BAUD_PROBE, program);
        fixture.dataDir().write("ttyV20", "");
        fixture.bindPort(20, (fixture.dataDir() / "ttyV20").string());
        fixture.create().show();
        fixture.destroy();
        SettingsFile(fixture.dataDir()).setValue(1, "COM20");
        auto port = std::make_unique<RecordingSerialPort>();
        RecordingSerialPort& line = *port;
        WindowFixture::Options options;
        // The window rewrites the executable named by modulePath, here the probe copy, rather than
        // the test binary itself.
        options.modulePath = QString::fromStdString(program.string());
        options.serialPort = std::move(port);
        TForm1& form = fixture.create(std::move(options));
        form.show();
        // Opening the port first lets the test check that the item closes it before the restart.
        form.ButtonM200->click();
        ASSERT_TRUE(line.isOpen());

        std::vector<std::string> restarts;
        bool openAtRestart = true;
        // Stands in for the real restart. It records the path and whether the line was still open
        // at that moment, and the text it returns is what the window reports.
        form.restartProgram = [&](const std::string& executable) {
            restarts.push_back(executable);
            openAtRestart = line.isOpen();
            return std::string("recorded");
        };
        items(form)[i]->trigger();

        EXPECT_EQ(restarts, std::vector<std::string>{program.string()});
        EXPECT_FALSE(openAtRestart);
        EXPECT_FALSE(form.portSession().isOpen());
        // Running the rewritten copy prints the rate its record now holds, which shows the item
        // wrote rates[i] into the file.
        EXPECT_EQ(rateOf(program), std::to_string(rates[i]) + "\n");
        // Only a restart that did not happen is reported.
        ASSERT_EQ(fixture.boxes().size(), 1u);
        EXPECT_TRUE(fixture.boxes()[0].endsWith("recorded"));
    }
}

// A shell script stands where the executable should be, so no record can be written. Both language
// codes must give the same outcome, each with its own wording at the start of the box.
TEST(CommandBaudMenu, AnExecutableThatCannotBeRewrittenStaysAsItWasAndTheUserIsTold) {
    for (int language : {2052, 1033}) {
        WindowFixture fixture;
        fixture.dataDir().write("travik", "#!/bin/sh\necho not an ELF file\n");
        WindowFixture::Options options;
        options.uiLanguage = language;
        options.modulePath = QString::fromStdString((fixture.dataDir() / "travik").string());
        TForm1& form = fixture.create(std::move(options));
        bool restarted = false;
        form.restartProgram = [&](const std::string&) {
            restarted = true;
            return std::string();
        };
        form.BR460800->trigger();

        // A write that failed must not be followed by a restart.
        EXPECT_FALSE(restarted);
        // The script must be left byte for byte as written.
        EXPECT_EQ(fixture.dataDir().read("travik"), "#!/bin/sh\necho not an ELF file\n");
        ASSERT_EQ(fixture.boxes().size(), 1u);
        const QString box = fixture.boxes()[0];
        EXPECT_TRUE(box.startsWith(language == 2052 ? QString::fromUtf8("命令波特率未能写入")
                                                    : QString("The command baud rate could not")))
            << box.toStdString();
        // Besides the lead-in sentence, the box has to carry the text "not an ELF file".
        EXPECT_TRUE(box.contains("not an ELF file")) << box.toStdString();
    }
}

} // namespace
} // namespace travik::test
