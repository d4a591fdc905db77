// One language on the screen: Qt's own words and the reasons the program gives speak the
// interface language, and Qt's dialogs show what they hold whole.
#include "app/file_dialog.h"
#include "app/form1.h"
#include "app/status_bar.h"
#include "peers/pty_pair.h"
#include "support/qt_wait.h"
#include "support/temp_dir.h"
#include "support/window_fixture.h"
#include "terminal/port_session.h"
#include "terminal/terminal_window.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QSettings>
#include <QTreeView>
#include <QUrl>
#include <gtest/gtest.h>

namespace travik::test {
namespace {

QString buttonText(QMessageBox::StandardButton which) {
    QMessageBox box(QMessageBox::Question, QString(), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No);
    return box.button(which)->text();
}

// Qt's buttons speak the window's language while it lives, and Qt's English again after it.
TEST(QtWords, AChineseWindowGivesQtsBoxesTheirChineseButtons) {
    const QString englishYes = buttonText(QMessageBox::Yes);
    ASSERT_EQ(englishYes.toStdString(), "&Yes");
    {
        WindowFixture fixture;
        WindowFixture::Options options;
        options.uiLanguage = 2052;
        fixture.create(std::move(options));
        EXPECT_TRUE(buttonText(QMessageBox::Yes).startsWith(QString::fromUtf8("是")))
            << buttonText(QMessageBox::Yes).toStdString();
        EXPECT_TRUE(buttonText(QMessageBox::No).startsWith(QString::fromUtf8("否")))
            << buttonText(QMessageBox::No).toStdString();
    }
    EXPECT_EQ(buttonText(QMessageBox::Yes), englishYes);

    WindowFixture fixture;
    fixture.create();
    EXPECT_EQ(buttonText(QMessageBox::No).toStdString(), "&No");
}

// The size, type and date of every file show whole, as does each column's title and each place
// beside the files, in both languages; the name takes the room left.
TEST(FileDialogLayout, EveryColumnShowsWhatItHoldsWhole) {
    // Qt keeps the columns' and places' widths of the last dialog in its own settings.
    TempDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(settings.path().string()));
    // One who once narrowed the places, or saw them in a language of shorter names.
    {
        QSettings qt(QSettings::UserScope, QStringLiteral("QtProject"));
        qt.setValue(
            QStringLiteral("FileDialog/shortcuts"),
            QStringList{QStringLiteral("file:"), QUrl::fromLocalFile(QDir::homePath()).toString()});
        qt.setValue(QStringLiteral("FileDialog/sidebarWidth"), 30);
    }
    TempDir dir;
    dir.write("note.txt", std::string(10'500, 'x'));
    dir.write("data.bin", std::string(3, '\0'));
    dir.write("book.xlsx", std::string(1'048'000, 'x'));
    dir.write(std::string(120, 'n') + ".mot", "S9030000FC\n");
    for (int language : {2052, 1033}) {
        SCOPED_TRACE(language);
        WindowFixture fixture;
        WindowFixture::Options options;
        options.uiLanguage = language;
        TForm1& form = fixture.create(std::move(options));
        for (FileDialog* chooser : {&form.OpenDialog1, &form.SaveDialog1}) {
            chooser->setInitialDir(QString::fromStdString(dir.path().string()));
            const std::unique_ptr<QFileDialog> dialog = chooser->makeDialog(&form);
            dialog->show();
            auto* files = dialog->findChild<QTreeView*>();
            ASSERT_NE(files, nullptr);
            const QAbstractItemModel* model = files->model();
            // The types and sizes come in from the dialog's own thread.
            ASSERT_TRUE(waitFor([&] {
                if (model->rowCount(files->rootIndex()) != 4)
                    return false;
                for (int row = 0; row < 4; ++row)
                    if (model->index(row, 2, files->rootIndex()).data().toString().isEmpty())
                        return false;
                return true;
            }));
            QCoreApplication::processEvents();
            auto* places = dialog->findChild<QListView*>(QStringLiteral("sidebar"));
            ASSERT_NE(places, nullptr);
            ASSERT_GT(places->model()->rowCount(), 0);
            for (int row = 0; row < places->model()->rowCount(); ++row) {
                const QModelIndex place = places->model()->index(row, 0);
                EXPECT_GE(places->viewport()->width(), places->sizeHintForIndex(place).width())
                    << place.data().toString().toStdString();
            }
            const QHeaderView* header = files->header();
            EXPECT_LE(header->length(), files->viewport()->width()) << "no column runs off";
            for (int column = 1; column < header->count(); ++column) {
                const QString title = model->headerData(column, Qt::Horizontal).toString();
                int widest = header->fontMetrics().horizontalAdvance(title);
                for (int row = 0; row < 4; ++row) {
                    const QString text =
                        model->index(row, column, files->rootIndex()).data().toString();
                    widest = std::max(widest, files->fontMetrics().horizontalAdvance(text));
                }
                EXPECT_GE(header->sectionSize(column), widest) << title.toStdString();
            }
        }
    }
}

// The reasons a window gives, the serial line's own and the system's, read in its language and
// in no other, on a real line and a real file system.
TEST(Reasons, ReachTheWindowInItsLanguage) {
    const struct {
        int language;
        const char* refusedRate;
        const char* noFolder;
        const char* otherLanguage;
    } cases[] = {
        {2052, "波特率 0 不是有效的速率", "没有那个文件或目录", "No such file"},
        {1033, "Baud rate 0 is not a valid rate", "No such file or directory", "没有"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        PtyPair pty;
        WindowFixture fixture;
        fixture.bindPort(20, pty.devicePath());
        WindowFixture::Options options;
        options.uiLanguage = c.language;
        TForm1& form = fixture.create(std::move(options));
        form.Timer3->stop();
        form.show();
        choose(form.ComboBox1, QStringLiteral("COM20"));
        form.ButtonM200Click();
        ASSERT_TRUE(form.portSession().isOpen());

        form.Edit515->setText(QStringLiteral("0"));
        choose(form.ComboBox2, QStringLiteral("Custom"));
        const QString refused = form.StatusBar1->panelText(StatusPanelState);
        EXPECT_TRUE(refused.contains(QString::fromUtf8(c.refusedRate))) << refused.toStdString();
        EXPECT_FALSE(refused.contains(QString::fromUtf8(c.otherLanguage)));

        const QString nowhere =
            QString::fromStdString((fixture.dataDir() / "no-such-folder" / "rx.bin").string());
        form.SaveDialog1.user = [&](const FileDialog&) { return std::optional(nowhere); };
        form.ButtonM106Click();
        ASSERT_FALSE(fixture.boxes().empty());
        const QString told = fixture.boxes().back();
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.noFolder))) << told.toStdString();
        EXPECT_FALSE(told.contains(QString::fromUtf8(c.otherLanguage))) << told.toStdString();
    }
}

} // namespace
} // namespace travik::test
