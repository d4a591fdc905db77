// The main window as a user sees it: where the areas lie, at which widths, and that every
// caption shows whole, in both languages, at the first-start and the designed size.
#include "app/elided_label.h"
#include "app/form1.h"
#include "app/lamp.h"
#include "app/status_bar.h"
#include "core/terminal/terminal_texts.h"
#include "peers/pty_pair.h"
#include "support/settings_file.h"
#include "support/window_fixture.h"
#include "terminal/receive_view.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolTip>
#include <cstdlib>
#include <gtest/gtest.h>

namespace travik::test {
namespace {

// These windows are placed on a desktop-sized screen: the offscreen platform's own screen is
// 800 x 800, on which a stored window size would be cut to the screen. Set before the test
// main creates the application.
const bool desktopScreen = [] {
    const std::string platform =
        std::string("offscreen:configfile=") + TRAVIK_FIXTURES_DIR + "/desktop_screen.json";
    return setenv("QT_QPA_PLATFORM", platform.c_str(), 1) == 0;
}();

struct Size {
    int width;
    int height;
};

// A started main window of the given size and language, as a user finds it once the start-up
// countdown has run out.
TForm1& startWindow(WindowFixture& fixture, Size size, int language,
                    std::vector<discovery::SerialDevice> devices = {}) {
    fixture.create().show();
    fixture.destroy();
    const SettingsFile file(fixture.dataDir());
    file.setValue(1, "COM3");
    file.setValue(13, "0");
    file.setValue(14, "0");
    file.setValue(15, std::to_string(size.height));
    file.setValue(16, std::to_string(size.width));

    WindowFixture::Options options;
    options.uiLanguage = language;
    options.devices = std::move(devices);
    TForm1& form = fixture.create(std::move(options));
    form.Timer3->stop();
    form.show();
    for (int tick = 0; tick < 10; ++tick)
        form.Timer3Timer();
    QCoreApplication::processEvents();
    return form;
}

// A CH340 whose device line runs far past the settings group.
discovery::SerialDevice longNamedAdapter() {
    discovery::SerialDevice adapter = WindowFixture::ch340("ttyUSB0");
    adapter.description = "USB-SERIAL CH340 adapter with a product name that goes on and on";
    return adapter;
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

TEST(WindowLayout, TheMultiStringPanelTakesWhatTheReceiveAreaLeavesAbove580) {
    const std::pair<int, int> cases[] = {{560, 530},  {934, 354},  {1200, 620},
                                         {1201, 621}, {1436, 856}, {1800, 1220}};
    for (const auto& [width, panel] : cases) {
        SCOPED_TRACE(width);
        WindowFixture fixture;
        TForm1& form = startWindow(fixture, {width, 728}, 1033);
        ASSERT_EQ(form.width(), width);
        EXPECT_EQ(form.Panel5->width(), panel);
        EXPECT_EQ(form.state().ListPanelWidth, panel);
        EXPECT_EQ(form.Panel2->width(), width) << "the settings row spans the window";
        EXPECT_EQ(form.GroupBox1->x(), 0);

        form.ApendView1->trigger();
        if (width <= 580) {
            EXPECT_TRUE(form.ApendView1->isChecked());
            EXPECT_EQ(form.Panel5->width(), 530);
            continue;
        }
        EXPECT_EQ(form.Panel5->width(), 2);
        EXPECT_TRUE(form.GroupBox2->isHidden());
        EXPECT_EQ(form.state().ListPanelWidth, panel) << "hiding keeps the width";

        form.ApendView1->trigger();
        EXPECT_EQ(form.Panel5->width(), width - 580);
        EXPECT_EQ(form.state().ListPanelWidth, width - 580);
        EXPECT_FALSE(form.GroupBox2->isHidden());
    }
}

// Debian's faces are wider than the designed Tahoma: every control makes room for its caption.
TEST(WindowLayout, EveryCaptionShowsWholeAndNothingOverlaps) {
    const Size sizes[] = {{934, 728}, {1436, 881}};
    for (int language : {2052, 1033}) {
        for (const Size size : sizes) {
            SCOPED_TRACE(testing::Message() << language << " at " << size.width);
            WindowFixture fixture;
            TForm1& form = startWindow(fixture, size, language, {longNamedAdapter()});
            ASSERT_FALSE(form.Label6->text().trimmed().isEmpty());
            form.StatusBar1->setPanelText(StatusPanelCrc,
                                          QString::fromUtf8(terminal::texts::kHexBadDigit));
            EXPECT_EQ(layoutFaults(form).join("\n").toStdString(), "") << "as started";

            // A resize once the start is done lays the device view out again.
            form.FormResize();
            QCoreApplication::processEvents();
            EXPECT_EQ(layoutFaults(form).join("\n").toStdString(), "") << "after a resize";

            const QLabel* crcPanel = form.StatusBar1->panel(StatusPanelCrc);
            EXPECT_LE(crcPanel->geometry().right(), crcPanel->parentWidget()->rect().right())
                << "the HEX error shows whole on the first-start window";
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
    EXPECT_EQ(QToolTip::text(), form.Label6->text());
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

} // namespace
} // namespace travik::test
