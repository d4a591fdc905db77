// Every way a YModem transfer ends, through the main window on a pty whose far end the test
// plays: each end is told in words, the transfer clock stops, the progress window stays open
// only to show what ended the transfer (its button then closes it), nothing is offered to save,
// and the views go on with what comes after the transfer, never with what it took.
#include "core/transfer/transfer_texts.h"
#include "core/transfer/ymodem_texts.h"
#include "peers/pty_pair.h"
#include "support/qt_wait.h"
#include "support/window_fixture.h"
#include "terminal/terminal_window.h"
#include "transfer/file_transfer.h"
#include "transfer/form2.h"
#include "ymodem_wire.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

using travik::LocalizedText;
using travik::TForm1;
using travik::test::choose;
using travik::test::PtyPair;
using travik::test::shownText;
using travik::test::threadsNamed;
using travik::test::WindowFixture;
using namespace std::chrono_literals;
namespace texts = travik::transfer::texts;
namespace wire = travik::transfer::test;

std::string textOf(const wire::Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

const std::string kCancel(5, '\x18');
constexpr LocalizedText kRemoteCancelled = texts::kRemoteCancelled;
constexpr LocalizedText kPortLost = texts::kTransferPortLost;
constexpr LocalizedText kNone{"", ""};

// The far end as a receiver: it asks for the file and takes the header and the first block.
bool takeFirstBlock(PtyPair& pty) {
    pty.write("C");
    if (pty.read(133, 5s).size() != 133)
        return false;
    pty.write("\x06"
              "C");
    return pty.read(1029, 5s).size() == 1029;
}

// The far end as a sender: its header of a 4096-byte file has been answered.
bool headerAnswered(PtyPair& pty) {
    if (pty.read(1, 5s) != "C")
        return false;
    pty.write(textOf(wire::header(std::string("in.bin\0"
                                              "4096",
                                              11))));
    return pty.read(2, 5s) == "\x06"
                              "C";
}

// The far end as a receiver that refuses the first block eleven times.
bool refuseFirstBlock(PtyPair& pty) {
    if (!takeFirstBlock(pty))
        return false;
    for (int nak = 1; nak <= 11; ++nak) {
        pty.write("\x15");
        if (nak < 11 && pty.read(1029, 5s).size() != 1029)
            return false;
    }
    return true;
}

struct Ending {
    const char* name;
    bool sends;
    // The far end's part, up to where the end is set off.
    std::function<bool(PtyPair&)> farEnd;
    bool abortFromMenu = false;
    LocalizedText box = kNone;    // the box that tells the end
    LocalizedText status = kNone; // the status line of a window that stays open
    bool portStaysOpen = true;
    int language = 1033;
};

const Ending kEndings[] = {
    {"eleven NAKs for one block", true, refuseFirstBlock, false, texts::kTooManyRetries,
     texts::kTooManyRetries},
    {"eleven NAKs, in Chinese", true, refuseFirstBlock, false, texts::kTooManyRetries,
     texts::kTooManyRetries, true, 2052},
    {"the receiver cancels", true,
     [](PtyPair& pty) {
         if (!takeFirstBlock(pty))
             return false;
         pty.write(kCancel);
         return true;
     },
     false, kRemoteCancelled},
    {"the receiver hangs up", true,
     [](PtyPair& pty) {
         if (!takeFirstBlock(pty))
             return false;
         pty.closeFarEnd();
         return true;
     },
     false, kPortLost, kNone, false},
    {"the send is aborted from the menu", true, takeFirstBlock, true},
    {"the header announces more than 128 MiB", false,
     [](PtyPair& pty) {
         if (pty.read(1, 5s) != "C")
             return false;
         pty.write(textOf(wire::header(std::string("big.bin\0"
                                                   "200000000",
                                                   17))));
         return pty.read(5, 5s) == kCancel;
     },
     false, texts::kReceiveTooLarge, texts::kReceiveTooLarge},
    {"the sender cancels", false,
     [](PtyPair& pty) {
         if (!headerAnswered(pty))
             return false;
         pty.write(kCancel);
         return true;
     },
     false, kRemoteCancelled},
    {"the sender hangs up", false,
     [](PtyPair& pty) {
         if (!headerAnswered(pty))
             return false;
         pty.closeFarEnd();
         return true;
     },
     false, kPortLost, kPortLost, false},
    {"the receive is aborted from the menu", false, headerAnswered, true, kNone,
     texts::kReceiveCancelled},
    // A sender with nothing to send: the batch ends at once, like a completed one.
    {"the sender sends no file", false,
     [](PtyPair& pty) {
         if (pty.read(1, 5s) != "C")
             return false;
         pty.write(textOf(wire::nullHeader()));
         return pty.read(1, 5s) == "\x06";
     },
     false, texts::kNoFileSent, texts::kNoFileSent, false},
};

TEST(YModemEndings, EveryEndIsToldStopsTheClockAndLeavesTheWindowAndViewsAsItFits) {
    for (const Ending& ending : kEndings) {
        SCOPED_TRACE(ending.name);
        const int lang = ending.language;
        PtyPair pty;
        WindowFixture fixture;
        fixture.bindPort(20, pty.devicePath());
        WindowFixture::Options options;
        options.uiLanguage = lang;
        TForm1& form = fixture.create(std::move(options));
        form.show();
        choose(form.ComboBox1, "COM20");
        bool saveOffered = false;
        form.SaveDialog1.user = [&](const travik::FileDialog&) {
            saveOffered = true;
            return std::nullopt;
        };

        if (ending.sends) {
            fixture.dataDir().write("f.bin", std::string(2000, 'f'));
            const QString path = QString::fromStdString((fixture.dataDir() / "f.bin").string());
            form.OpenDialog1.user = [path](const travik::FileDialog&) { return path; };
            form.Send1Click();
        } else {
            form.Receive1Click();
        }
        // The far end starts once the command has opened the port, which drops what came before.
        std::atomic<bool> farEndDone = false;
        bool farEndPlayed = false;
        std::thread farEnd([&] {
            farEndPlayed = ending.farEnd(pty);
            farEndDone = true;
        });
        const bool played = WindowFixture::waitFor([&] { return farEndDone.load(); });
        farEnd.join();
        ASSERT_TRUE(played && farEndPlayed);
        if (ending.abortFromMenu)
            form.Abort1Click();
        const bool told = !ending.box.en.empty();
        ASSERT_TRUE(WindowFixture::waitFor(
            [&] { return threadsNamed("ymodem worker") == 0 && fixture.boxes().empty() != told; }));
        ASSERT_TRUE(travik::test::flushPostedEvents(&form));

        const QString box = QString::fromUtf8(ending.box.in(lang));
        EXPECT_EQ(fixture.boxes(), told ? std::vector<QString>{box} : std::vector<QString>{});
        EXPECT_FALSE(form.transfer().transferClockRunning());
        EXPECT_FALSE(form.transfer().fileSending());
        EXPECT_FALSE(form.Delay_Save_Timer->isActive());
        EXPECT_FALSE(saveOffered);
        EXPECT_EQ(form.portSession().isOpen(), ending.portStaysOpen);

        travik::TForm2& window = *form.Form2();
        const bool staysOpen = !ending.status.en.empty();
        ASSERT_EQ(window.isVisible(), staysOpen);
        if (staysOpen) {
            EXPECT_EQ(window.Edit10->text(), QString::fromUtf8(ending.status.in(lang)));
            EXPECT_EQ(window.Button1->text(), QString::fromUtf8("关闭窗口"));
            EXPECT_FALSE(window.Timer1->isActive()) << "its last counters stand";
            EXPECT_TRUE(form.reception().viewsSuspended());
            window.Button1->click();
            EXPECT_FALSE(window.isVisible());
        }
        EXPECT_FALSE(form.reception().viewsSuspended());
        EXPECT_FALSE(form.transfer().yModemSending());

        if (ending.portStaysOpen) {
            pty.write("after");
            EXPECT_TRUE(WindowFixture::waitFor([&] {
                form.Timer2Timer();
                return !shownText(form.RichEdit1).isEmpty();
            }));
            EXPECT_EQ(shownText(form.RichEdit1), "after") << "nothing of what the transfer took";
        }
    }
}

} // namespace
