// The main window as a user sees it: where the areas lie, at which widths, and that every
// caption shows whole, in both languages, at the first-start and the designed size.
#include "app/elided_label.h"
#include "app/form1.h"
#include "app/lamp.h"
#include "app/status_bar.h"
#include "core/firmware/bootloader_texts.h"
#include "core/settings/bundle_texts.h"
#include "core/terminal/receive_buffer.h"
#include "core/terminal/send_list.h"
#include "core/terminal/send_list_texts.h"
#include "core/terminal/status_texts.h"
#include "core/terminal/terminal_texts.h"
#include "core/transfer/transfer_texts.h"
#include "core/transfer/ymodem_texts.h"
#include "peers/pty_pair.h"
#include "platform/line_settings.h"
#include "platform/plain_tool_tip.h"
#include "platform/qt_text.h"
#include "platform/serial_port.h"
#include "support/desktop_screen.h"
#include "support/project_file_text.h"
#include "support/qt_wait.h"
#include "support/settings_file.h"
#include "support/window_fixture.h"
#include "terminal/receive_view.h"
#include "transfer/form2.h"
#include "transfer/middle_elided_edit.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRawFont>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>
#include <gtest/gtest.h>
#include <limits>
#include <set>

namespace travik::test {
namespace {

struct Size {
    int width;
    int height;
};

// A started main window of the given size and language, as a user finds it once the start-up
// countdown has run out and the update notice has filled its labels.
TForm1& startWindow(WindowFixture& fixture, Size size, int language,
                    std::vector<discovery::SerialDevice> devices = {}, int rows = 32,
                    QStringList arguments = {}) {
    fixture.create().show();
    fixture.destroy();
    const SettingsFile file(fixture.dataDir());
    file.setValue(1, "COM3");
    file.setValue(13, "0");
    file.setValue(14, "0");
    file.setValue(15, std::to_string(size.height));
    file.setValue(16, std::to_string(size.width));
    file.setValue(17, std::to_string(rows));

    WindowFixture::Options options;
    options.uiLanguage = language;
    options.devices = std::move(devices);
    options.arguments = std::move(arguments);
    TForm1& form = fixture.create(std::move(options));
    form.Timer3->stop();
    form.show();
    for (int tick = 0; tick < 10; ++tick)
        form.Timer3Timer();
    QCoreApplication::processEvents();
    EXPECT_TRUE(waitFor([&form] { return form.Label14->text() != "Label14"; }));
    QCoreApplication::processEvents();
    return form;
}

// A CH340 whose device line runs far past the settings group.
discovery::SerialDevice longNamedAdapter() {
    discovery::SerialDevice adapter = WindowFixture::ch340("ttyUSB0");
    adapter.description = "USB-SERIAL CH340 adapter with a product name that goes on and on";
    return adapter;
}

// The width a line edit has for its text: inside its frame and QLineEdit's own margin of 2
// pixels a side.
int textRoom(const QLineEdit& edit) {
    const int frame = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit);
    const QMargins margins = edit.textMargins();
    return edit.width() - 2 * frame - 4 - margins.left() - margins.right();
}

QString describe(const QWidget* w) {
    QString text;
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        text = button->text();
    else if (auto* label = qobject_cast<const QLabel*>(w))
        text = label->text();
    const QString name = w->objectName().isEmpty()
                             ? QString::fromLatin1(w->metaObject()->className())
                             : w->objectName();
    return name + " \"" + text + "\"";
}

// Widgets whose inner parts Qt lays out itself.
bool composite(const QWidget* w) {
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractButton*>(w);
}

// What a scroll area scrolls: larger than the area by design.
bool scrolledContent(const QWidget* w) {
    auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget()->parentWidget());
    return area && area->viewport() == w->parentWidget();
}

// Every caption that does not fit its control, every control cut by its parent's edge, and
// every two visible siblings that overlap. The status panels may run past the window's right
// edge, as the designed ones did on a window narrower than their sum.
QStringList layoutFaults(QWidget& window) {
    QStringList faults;
    const QList<QWidget*> all = window.findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (!w->isVisibleTo(&window) || w->isWindow() || composite(w->parentWidget()))
            continue;
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w)) {
            const QSize hint = w->sizeHint();
            if (hint.width() > w->width() || hint.height() > w->height())
                faults << QString("%1 wants %2x%3, has %4x%5")
                              .arg(describe(w))
                              .arg(hint.width())
                              .arg(hint.height())
                              .arg(w->width())
                              .arg(w->height());
            // The buttons' own hint leaves out the style's minimum width: their caption is
            // measured here on its own, with room for the frame.
            if (auto* button = qobject_cast<QPushButton*>(w);
                button && button->fontMetrics().horizontalAdvance(button->text()) + 8 > w->width())
                faults << describe(w) + " is narrower than its caption";
        }
        // A field the program fills shows its text whole; a path may be cut in its middle,
        // and then shows whole in the tooltip.
        if (auto* edit = qobject_cast<QLineEdit*>(w); edit && edit->isReadOnly()) {
            if (auto* path = qobject_cast<MiddleElidedEdit*>(edit)) {
                if (path->shownText() != path->text() &&
                    path->toolTip() != plainToolTip(path->text()))
                    faults << describe(w) + " is cut and its tooltip does not show it whole";
            } else if (QFontMetricsF(edit->font()).horizontalAdvance(edit->text()) >
                       textRoom(*edit)) {
                faults << describe(w) + " is too narrow for \"" + edit->text() + "\"";
            }
        }
        if (w->parentWidget()->objectName() != "StatusPanels" && !scrolledContent(w) &&
            !w->parentWidget()->rect().contains(w->geometry()))
            faults << describe(w) + " is cut by the edge of " + describe(w->parentWidget());
    }
    for (QWidget* parent : all + QList<QWidget*>{&window}) {
        if (!parent->isVisibleTo(&window) || composite(parent))
            continue;
        QList<QWidget*> children;
        for (QObject* child : parent->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (w && !w->isWindow() && w->isVisibleTo(&window))
                children << w;
        }
        for (int i = 0; i < children.size(); ++i)
            for (int j = i + 1; j < children.size(); ++j)
                if (children[i]->geometry().intersects(children[j]->geometry()))
                    faults << describe(children[i]) + " overlaps " + describe(children[j]);
    }
    return faults;
}

// Where the string header's text starts in the list's header.
int stringHeaderAt(const TForm1& form) {
    return form.Label100->x() + form.Label100->indent();
}

TEST(WindowLayout, TheMultiStringPanelTakesWhatTheReceiveAreaLeavesAbove580) {
    const std::pair<int, int> cases[] = {
        {934, 354}, {1200, 620}, {1201, 621}, {1436, 856}, {1800, 1220}};
    for (const auto& [width, panel] : cases) {
        SCOPED_TRACE(width);
        WindowFixture fixture;
        TForm1& form = startWindow(fixture, {width, 728}, 1033);
        ASSERT_EQ(form.width(), width);
        EXPECT_EQ(form.Panel5->width(), panel);
        EXPECT_EQ(form.state().ListPanelWidth, panel);
        EXPECT_EQ(form.Panel2->width(), width) << "the settings row spans the window";
        EXPECT_EQ(form.GroupBox1->x(), 0);
        EXPECT_EQ(stringHeaderAt(form), (panel - 250) / 2);

        form.ApendView1->trigger();
        EXPECT_EQ(form.Panel5->width(), 2);
        EXPECT_TRUE(form.GroupBox2->isHidden());
        EXPECT_EQ(form.state().ListPanelWidth, panel) << "hiding keeps the width";

        form.ApendView1->trigger();
        EXPECT_EQ(form.Panel5->width(), width - 580);
        EXPECT_EQ(form.state().ListPanelWidth, width - 580);
        EXPECT_FALSE(form.GroupBox2->isHidden());
    }
}

TEST(WindowLayout, RepaintingTheListPlacesTheStringHeaderForTheListWidthOfTheTime) {
    WindowFixture fixture;
    TForm1& form = startWindow(fixture, {1436, 881}, 2052);
    form.Splitter1CanResize(400);
    form.ButtonM110Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(stringHeaderAt(form), 75);

    form.Splitter1CanResize(100);
    form.ButtonM110Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Label100->indent(), 0) << "right after the type header";
    EXPECT_GT(form.Label100->x(), form.Label7->geometry().right());
}

// A stored size smaller than the controls need opens the window at its least size, which its
// controls' size hints make in the fonts there are: wider than the designed 560, whose bottom
// row and line boxes were cut on Debian's faces.
const Size smallest{200, 150};

// Where the status bar's panels are placed, and that a cut text shows whole in its tooltip.
QStringList statusFaults(TForm1& form) {
    QStringList faults;
    for (int i = 0; i < StatusBar::PanelCount; ++i) {
        auto* panel = static_cast<ElidedLabel*>(form.StatusBar1->panel(i));
        if (panel->geometry().right() > panel->parentWidget()->rect().right())
            faults << QString("panel %1 runs past the window's edge").arg(i);
        QHelpEvent hover(QEvent::ToolTip, QPoint(2, 2), panel->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(panel, &hover);
        if (panel->shownText() != panel->text() &&
            QToolTip::text() != Qt::convertFromPlainText(panel->text(), Qt::WhiteSpaceNoWrap))
            faults << QString("panel %1 is cut and its tooltip does not show it").arg(i);
    }
    return faults;
}

// Debian's faces are wider than the designed Tahoma: every control makes room for its caption,
// the notice's texts and the send list's rows up to the last one included, at the least size, at
// the first-start and at the designed size, as started and after the user resized the window.
TEST(WindowLayout, EveryCaptionShowsWholeAndNothingOverlaps) {
    const Size sizes[] = {smallest, {934, 728}, {1436, 881}};
    for (int language : {2052, 1033}) {
        for (const Size size : sizes) {
            SCOPED_TRACE(testing::Message() << language << " at " << size.width);
            WindowFixture fixture;
            TForm1& form =
                startWindow(fixture, size, language, {longNamedAdapter()}, terminal::kMaxListRows);
            // The rows past the view are built after the first paint.
            ASSERT_TRUE(waitFor([&form] { return form.findChild<QWidget*>("CustomButton300"); }));
            ASSERT_FALSE(form.Label6->text().trimmed().isEmpty());
            EXPECT_EQ(form.width(), std::max(size.width, form.minimumWidth()));
            EXPECT_GT(form.minimumWidth(), 580);
            form.StatusBar1->setPanelText(StatusPanelCrc,
                                          QString::fromUtf8(terminal::texts::kHexBadDigit));
            EXPECT_EQ((layoutFaults(form) + statusFaults(form)).join("\n").toStdString(), "")
                << "as started";

            // The user makes the window as small as it goes, then gives it the size again.
            const QSize started = form.size();
            form.resize(1, 1);
            QCoreApplication::processEvents();
            EXPECT_EQ(form.size(), form.minimumSize());
            EXPECT_EQ((layoutFaults(form) + statusFaults(form)).join("\n").toStdString(), "")
                << "at the least size";
            form.resize(started);
            QCoreApplication::processEvents();
            EXPECT_EQ((layoutFaults(form) + statusFaults(form)).join("\n").toStdString(), "")
                << "after a resize";
        }
    }
}

// The bootloader-tool mode starts the window from the settings like any other start, with a
// project on the command line, and its first message over it.
TEST(WindowLayout, TheToolModeWindowIsWholeAtEverySize) {
    const Size sizes[] = {smallest, {934, 728}, {1436, 881}};
    for (int language : {2052, 1033}) {
        for (const Size size : sizes) {
            SCOPED_TRACE(testing::Message() << language << " at " << size.width);
            WindowFixture fixture;
            fixture.dataDir().write("p.rbl", ProjectFileText("COM3", "missing.mot"));
            const QString project = QString::fromStdString((fixture.dataDir() / "p.rbl").string());
            TForm1& form = startWindow(fixture, size, language, {}, 32, {"x", project});
            ASSERT_TRUE(waitFor([&fixture] { return !fixture.boxes().empty(); }));
            // The tool mode ends the program once its box is closed: the window is shown again
            // to be measured.
            ASSERT_TRUE(waitFor([&form] { return !form.isVisible(); }));
            form.show();
            QCoreApplication::processEvents();
            EXPECT_EQ(form.state().CommandLineMode, 2);
            EXPECT_EQ(form.width(), std::max(size.width, form.minimumWidth()));
            EXPECT_EQ((layoutFaults(form) + statusFaults(form)).join("\n").toStdString(), "");
        }
    }
}

TEST(WindowLayout, ChoosingAPortFillsTheDeviceLineWithoutMovingAnything) {
    WindowFixture fixture;
    TForm1& form = startWindow(fixture, {1436, 881}, 1033, {longNamedAdapter()});
    form.ComboBox1->setCurrentIndex(-1);
    form.Label6->setText(QStringLiteral(" "));
    QCoreApplication::processEvents();
    const auto geometries = [&] {
        std::vector<QRect> rects;
        for (QWidget* w : form.findChildren<QWidget*>())
            rects.push_back(w->geometry());
        return rects;
    };
    const std::vector<QRect> before = geometries();

    form.ComboBox1->setCurrentIndex(form.ComboBox1->findText("COM3"));
    form.ComboBox1Change();
    QCoreApplication::processEvents();

    EXPECT_TRUE(form.Label6->text().contains("goes on and on"));
    EXPECT_EQ(geometries(), before);
    auto* line = static_cast<ElidedLabel*>(form.Label6);
    EXPECT_TRUE(line->shownText().endsWith(QChar(0x2026))) << line->shownText().toStdString();
    QHelpEvent hover(QEvent::ToolTip, QPoint(2, 2), line->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(line, &hover);
    EXPECT_EQ(QToolTip::text(),
              Qt::convertFromPlainText(form.Label6->text(), Qt::WhiteSpaceNoWrap));
}

TEST(WindowLayout, TheStatusBarKeepsItsHeightWhateverItsTexts) {
    WindowFixture fixture;
    TForm1& form = fixture.create();
    form.show();
    const int height = form.StatusBar1->height();
    const int receiveHeight = form.Panel1->height();
    for (int panel = 0; panel < StatusBar::PanelCount; ++panel)
        form.StatusBar1->setPanelText(panel, QString::fromUtf8(terminal::texts::kOpenPortFailed) +
                                                 QString(80, u'W'));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(form.StatusBar1->height(), height);
    EXPECT_EQ(form.Panel1->height(), receiveHeight);
}

// The receive and device views line their columns up: one cell a character, two for Chinese.
TEST(WindowLayout, ViewsAreFixedPitchAndTheDeviceListDoesNotWrap) {
    WindowFixture fixture;
    TForm1& form = fixture.create();
    const std::initializer_list<QWidget*> views{form.RichEdit1, form.RichEdit2, form.Memo3,
                                                form.RichEdit3};
    for (QWidget* view : views) {
        SCOPED_TRACE(view->objectName().toStdString());
        const QFontMetrics metrics(view->font());
        const int cell = metrics.horizontalAdvance(u'0');
        for (QChar c : QStringView(u"iWm. _"))
            EXPECT_EQ(metrics.horizontalAdvance(c), cell) << QString(c).toStdString();
        EXPECT_EQ(metrics.horizontalAdvance(QString::fromUtf8("串")), 2 * cell);
    }
    EXPECT_EQ(form.Memo3->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(form.RichEdit3->lineWrapMode(), QPlainTextEdit::NoWrap);

    // The about text, laid over the receive area in 宋体 as designed, has the views' face where
    // the system lacks it, not whatever face the name is matched to.
    form.ButtonM101Click();
    ASSERT_NE(form.AboutMemo, nullptr);
    EXPECT_EQ(QFontInfo(form.AboutMemo->font()).family().toStdString(),
              QFontInfo(form.RichEdit1->font()).family().toStdString());
}

// A caption's Chinese comes from the views' face (Simplified forms, and one large CJK face in
// memory instead of two); its Latin letters keep the face the system draws the caption font with.
TEST(WindowLayout, CaptionsDrawChineseFromTheViewsFace) {
    WindowFixture fixture;
    TForm1& form = fixture.create();
    const QString viewsFace = QFontInfo(form.RichEdit1->font()).family();
    if (!viewsFace.contains(QStringLiteral("CJK")))
        GTEST_SKIP() << "no Chinese fixed-pitch face installed";
    const auto facesOf = [&](const char* text) {
        QTextLayout layout(QString::fromUtf8(text), form.font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        std::set<std::string> faces;
        for (const QGlyphRun& run : layout.glyphRuns())
            faces.insert(run.rawFont().familyName().toLower().toStdString());
        return faces;
    };
    // On a Chinese desktop the system may draw the captions with a Chinese face of its own,
    // which then draws their Chinese too.
    const QString captionFace = QFontInfo(form.font()).family();
    const bool captionFaceIsChinese =
        QFontDatabase::writingSystems(captionFace).contains(QFontDatabase::SimplifiedChinese);
    EXPECT_EQ(facesOf("串口"),
              std::set{(captionFaceIsChinese ? captionFace : viewsFace).toLower().toStdString()});
    EXPECT_EQ(facesOf("Port"), std::set{captionFace.toLower().toStdString()});
}

TEST(WindowLayout, ThePortLampLightsRed) {
    PtyPair pty;
    WindowFixture fixture;
    fixture.bindPort(20, pty.devicePath());
    TForm1& form = fixture.create();
    form.Timer3->stop();
    form.show();
    form.ComboBox1->setCurrentIndex(form.ComboBox1->findText("COM20"));
    form.ComboBox1Change();
    form.ButtonM200Click();
    ASSERT_TRUE(form.ComLed1->isLit());
    const QImage lamp = form.ComLed1->grab().toImage();
    const QColor centre = lamp.pixelColor(lamp.width() / 2, lamp.height() / 2);
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.green(), 60);
}

// The panels hold the longest texts the other subsystems give them, at the designed size; on a
// narrower window the path gives way first.
TEST(WindowLayout, TheStatusPanelsHoldEverySubsystemsTextsAtTheDesignedSize) {
    for (int language : {2052, 1033}) {
        SCOPED_TRACE(language);
        const std::pair<int, std::string> texts[] = {
            {StatusPanelState, transfer::transferElapsedText(99'999'999)},
            {StatusPanelState, std::string(terminal::texts::kListPortLost.in(language))},
            {StatusPanelSent, transfer::rawSendSentText(16'777'216, language)},
            {StatusPanelSent, transfer::rawSendStoppedText(100, language)},
            {StatusPanelSent, transfer::ymodemSentText(16'777'216, language)},
            {StatusPanelSent, terminal::listSentBytesText(16'777'216, language)},
            {StatusPanelCount, transfer::loadedFileSizeText(16'777'216)},
            {StatusPanelCount, transfer::fileSizeText(16'777'216, language)},
            {StatusPanelCount, terminal::cycleSendText(99'999, language)},
            {StatusPanelCount, terminal::listSentStringsText(99'999, language)},
            {StatusPanelInfo, terminal::listCycleText(99'999, language)},
            {StatusPanelCrc, firmware::Crc32StatusText(0xA684'C7C6)},
            {StatusPanelCrc, firmware::Crc32StatusText(0xDDDD'DDDD)},
            {StatusPanelCrc, terminal::sendElapsedText(99'999'999)},
            {StatusPanelCrc,
             std::string(settings::texts::kBundleNotLoadedInCommandLineMode.in(language))},
        };
        WindowFixture fixture;
        TForm1& form = startWindow(fixture, {1436, 881}, language);
        for (const auto& [panel, text] : texts) {
            form.StatusBar1->setPanelText(panel, QString::fromStdString(text));
            auto* shown = qobject_cast<ElidedLabel*>(form.StatusBar1->panel(panel));
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->shownText().toStdString(), text);
        }
        const QLabel* last = form.StatusBar1->panel(StatusBar::PanelCount - 1);
        EXPECT_LE(last->geometry().right(), last->parentWidget()->rect().right());

        // The image send on the first-start window and at the least size: the counts, sizes and
        // the CRC show whole, and the path gives way, cut in its middle and whole in its tooltip.
        // At the least size the time on the state panel may lose its end, which its tooltip shows.
        const QString path = QStringLiteral("/home/user/projects/board/firmware/build/") +
                             QString(40, u'd') + QStringLiteral("/application_image.mot");
        const std::pair<int, std::string> imageSend[] = {
            {StatusPanelState, transfer::transferElapsedText(9'999'999)},
            {StatusPanelSent, transfer::ymodemSentText(16'777'216, language)},
            {StatusPanelReceived, terminal::receivedBytesText(999'999, language)},
            {StatusPanelCount, transfer::loadedFileSizeText(16'777'216)},
            {StatusPanelInfo, path.toStdString()},
            {StatusPanelCrc, firmware::Crc32StatusText(0xAE0D'D88C)},
        };
        for (const QSize size : {QSize(934, 728), form.minimumSize()}) {
            SCOPED_TRACE(size.width());
            form.resize(size);
            QCoreApplication::processEvents();
            for (const auto& [panel, text] : imageSend)
                form.StatusBar1->setPanelText(panel, QString::fromStdString(text));
            const bool least = size == form.minimumSize();
            for (const auto& [panel, text] : imageSend) {
                auto* shown = static_cast<ElidedLabel*>(form.StatusBar1->panel(panel));
                if (panel != StatusPanelInfo && !(least && panel == StatusPanelState)) {
                    EXPECT_EQ(shown->shownText().toStdString(), text);
                }
            }
            auto* info = static_cast<ElidedLabel*>(form.StatusBar1->panel(StatusPanelInfo));
            const QString shown = info->shownText();
            EXPECT_TRUE(shown.startsWith(QStringLiteral("/home"))) << shown.toStdString();
            EXPECT_TRUE(shown.endsWith(QStringLiteral(".mot"))) << shown.toStdString();
            EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
            EXPECT_EQ(statusFaults(form).join("\n").toStdString(), "");
        }

        // A whole text leaves the tooltip to the bar.
        auto* state = static_cast<ElidedLabel*>(form.StatusBar1->panel(StatusPanelState));
        QHelpEvent hover(QEvent::ToolTip, QPoint(2, 2), state->mapToGlobal(QPoint(2, 2)));
        form.StatusBar1->setPanelText(StatusPanelState, QStringLiteral("COM3"));
        QCoreApplication::sendEvent(state, &hover);
        EXPECT_EQ(QToolTip::text(), form.StatusBar1->toolTip()) << "a whole text: the bar's hint";
        const QLabel* crc = form.StatusBar1->panel(StatusPanelCrc);
        EXPECT_LE(crc->geometry().right(), crc->parentWidget()->rect().right())
            << "the CRC panel keeps its place on the first-start window";
    }
}

// The window keeps the width it was given whatever the status bar is told: at its least width
// and at the first-start width, in both languages, every panel at its longest at once leaves the
// width as it was and every count, size and CRC whole; the refused setting's message is cut at
// its end where it does not fit, and shows whole in its tooltip.
TEST(WindowLayout, NoStatusTextWidensTheWindow) {
    constexpr std::uint32_t mostBytes = std::numeric_limits<std::uint32_t>::max();
    constexpr int mostCount = std::numeric_limits<int>::max();
    LineSettings oneAndAHalf;
    oneAndAHalf.stopBits = StopBits::OnePointFive;
    const auto refusal = checkLineSettings(oneAndAHalf);
    ASSERT_FALSE(refusal);
    const std::string path = "/home/user/projects/board/firmware/build/" + std::string(40, 'd') +
                             "/application_image.mot";
    for (int language : {2052, 1033}) {
        const std::string refused = terminal::lineSettingRefusedText(
            terminal::LineSettingKind::StopBits, refusal.error().text.toStdString(), language);
        const std::string received =
            terminal::receivedBytesText(terminal::ReceiveBuffer::kMaxLength, language);
        using Panels = std::array<std::string, StatusBar::PanelCount - 1>;
        const Panels rounds[] = {
            {refused, terminal::sentBytesText(mostBytes, language), received,
             terminal::sentStringsText(mostCount, language), path,
             firmware::Crc32StatusText(0xDDDD'DDDD),
             std::string(terminal::texts::kComErrorFrameBreak)},
            {refused, terminal::listSentBytesText(mostBytes, language), received,
             transfer::loadedFileSizeText(16'777'216), path, terminal::sendElapsedText(99'999'999),
             std::string(terminal::texts::kComErrorFrameBreak)},
            {refused, transfer::ymodemSentText(16'777'216, language), received,
             terminal::listSentStringsText(mostCount, language), path,
             firmware::Crc32StatusText(0xDDDD'DDDD), std::string()},
        };
        for (const Size size : {smallest, Size{934, 728}}) {
            SCOPED_TRACE(testing::Message() << language << " at " << size.width);
            WindowFixture fixture;
            TForm1& form = startWindow(fixture, size, language);
            const int width = form.width();
            const int least = form.minimumWidth();
            ASSERT_EQ(width, std::max(size.width, least));
            EXPECT_LE(least, 934) << "the first-start window keeps its width";
            for (const Panels& texts : rounds) {
                for (int panel = 0; panel < int(texts.size()); ++panel)
                    form.StatusBar1->setPanelText(panel, QString::fromStdString(texts[panel]));
                QCoreApplication::processEvents();
                EXPECT_EQ(form.width(), width);
                EXPECT_EQ(form.minimumWidth(), least);
                for (int panel :
                     {StatusPanelSent, StatusPanelReceived, StatusPanelCount, StatusPanelCrc}) {
                    auto* shown = static_cast<ElidedLabel*>(form.StatusBar1->panel(panel));
                    EXPECT_EQ(shown->shownText().toStdString(), texts[panel]);
                }
                auto* state = static_cast<ElidedLabel*>(form.StatusBar1->panel(StatusPanelState));
                if (const QString shown = state->shownText(); shown != state->text()) {
                    EXPECT_TRUE(shown.isEmpty() || shown.endsWith(QChar(0x2026)));
                    EXPECT_TRUE(state->text().startsWith(shown.chopped(shown.isEmpty() ? 0 : 1)));
                }
                EXPECT_EQ(statusFaults(form).join("\n").toStdString(), "");
            }
        }
    }
}

// The progress window holds the longest texts each field can take, in both languages: sizes
// of a 16 MiB file, 999 retries, every status text of the sender and the receiver; only a
// path may be cut, in its middle.
TEST(ProgressWindowLayout, EveryFieldShowsItsLongestTextWholeAndAPathIsCutInItsMiddle) {
    namespace said = transfer::texts;
    const LocalizedText statusTexts[] = {
        said::kHandshake,        said::kTransferringData, said::kFirstEndCommand,
        said::kSecondEndCommand, said::kEndedNormally,    said::kRemoteCancelled,
        said::kReceiveTooLarge,  said::kUnexpectedBlock,  said::kTooManyErrors,
        said::kFileIncomplete,
    };
    const QString name = QString(190, u'n') + QStringLiteral("0123456789");
    for (int language : {2052, 1033}) {
        SCOPED_TRACE(language);
        WindowFixture fixture;
        WindowFixture::Options options;
        options.uiLanguage = language;
        TForm1& form = fixture.create(std::move(options));
        TForm2& window = *form.Form2();
        transfer::TransferProgress progress;
        window.progress = [&progress] { return progress; };
        window.show();
        const QSize designed(519, 269);
        EXPECT_EQ(layoutFaults(window).join("\n").toStdString(), "") << "as designed";
        EXPECT_TRUE(window.width() >= designed.width() && window.height() >= designed.height());

        progress.FileSending = true;
        for (std::uint32_t total : {1000u, 16u * 1024 * 1024}) {
            progress.FileSendTotal = total;
            progress.YModemSentBytes = total / 2;
            progress.YModemBlockCount = 16384;
            progress.YModemRetries = 999;
            progress.YModemTotalRetries = 999;
            progress.YModemLastError = 21;
            window.Timer1Timer();
            window.Edit4->setText(QString::number(total));
            for (const LocalizedText& status : statusTexts) {
                window.Edit10->setText(qtText(status, language));
                EXPECT_EQ(layoutFaults(window).join("\n").toStdString(), "")
                    << "sending " << total << ": " << status.in(language);
            }
        }
        EXPECT_EQ(window.Edit9->text().toStdString(), "8192 K / 16384 K");
        EXPECT_EQ(window.Edit5->text().toStdString(), "999");

        progress = {};
        progress.ReceivedFileName = name.toStdString();
        progress.ReceivedBlockCount = 131'073;
        progress.ReceivedFileSize = 16u * 1024 * 1024;
        progress.ReceivedFileLength = progress.ReceivedFileSize;
        for (std::uint8_t stage : {1, 2, 3}) {
            progress.ReceiveProgress = stage;
            window.Timer1Timer();
            EXPECT_EQ(layoutFaults(window).join("\n").toStdString(), "") << "receiving";
        }
        EXPECT_EQ(window.Edit4->text().toStdString(), "16777216 Byte");

        auto* path = qobject_cast<MiddleElidedEdit*>(window.Edit1);
        ASSERT_NE(path, nullptr);
        const QString shown = path->shownText();
        EXPECT_TRUE(shown.startsWith(QString::fromUtf8("接收文件名 : nnn"))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QStringLiteral("456789"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QChar(0x2026)));
        EXPECT_EQ(path->toolTip(), plainToolTip(window.Edit1->text()));
        EXPECT_LT(window.width(), 1000) << "a long name does not widen the window";
    }
}

} // namespace
} // namespace travik::test
