// A data file that cannot be written is told on the status bar, once until a write of it
// succeeds again, however often the user's edits ask for it.
#include "app/form1.h"
#include "app/status_bar.h"
#include "support/settings_file.h"
#include "support/window_fixture.h"
#include "terminal/send_list.h"

#include <QCheckBox>
#include <QLineEdit>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace travik::test {
namespace {

// The data directory made read-only with every file in it (a mode that stops even a user whom
// directory modes do not), and writable again.
void setWritable(const std::filesystem::path& dir, bool writable) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.is_regular_file()) {
            ASSERT_EQ(chmod(entry.path().c_str(), writable ? 0644 : 0444), 0);
        }
    }
    ASSERT_EQ(chmod(dir.c_str(), writable ? 0755 : 0555), 0);
}

struct WritableAgain {
    const std::filesystem::path& dir;
    ~WritableAgain() { setWritable(dir, true); }
};

TEST(FileWriteNotice, AReadOnlyDataDirectoryIsToldOnceAndAGoodWriteRearmsIt) {
    WindowFixture fixture;
    TForm1& form = fixture.create();
    form.show();
    ASSERT_EQ(form.state().ConfigReady, 1);
    const auto dir = fixture.dataDir().path();
    const WritableAgain restore{dir};
    const auto panel0 = [&] { return form.StatusBar1->panelText(StatusPanelState); };
    const auto seen = [&] { form.StatusBar1->setPanelText(StatusPanelState, "seen"); };

    setWritable(dir, false);
    form.CheckBoxM301->toggle();
    EXPECT_TRUE(panel0().startsWith("Cannot write mConfig.ini: ")) << panel0().toStdString();
    seen();
    form.CheckBoxM301->toggle();
    EXPECT_EQ(panel0(), "seen");

    QLineEdit* row = form.sendList().rowEdit(0);
    ASSERT_NE(row, nullptr);
    row->setText("A");
    EXPECT_TRUE(panel0().startsWith("Cannot write ASC_DATA.TXT: ")) << panel0().toStdString();
    seen();
    row->setText("AB");
    EXPECT_EQ(panel0(), "seen");

    setWritable(dir, true);
    form.CheckBoxM301->toggle();
    EXPECT_EQ(panel0(), "seen");
    EXPECT_EQ(SettingsFile(fixture.dataDir()).value(11), "1") << "the write succeeded";
    setWritable(dir, false);
    form.CheckBoxM301->toggle();
    EXPECT_TRUE(panel0().startsWith("Cannot write mConfig.ini: ")) << panel0().toStdString();
    seen();
    row->setText("ABC");
    EXPECT_EQ(panel0(), "seen") << "ASC_DATA.TXT was not written since it was told";
}

} // namespace
} // namespace travik::test
