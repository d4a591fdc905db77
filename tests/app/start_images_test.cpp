// The images the start reads as PNG files are drawn as Qt draws them from the same files.
#include "app/png_image.h"
#include "app/travik_style.h"

#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

// The program's resources are in a static library, which the test's own code must name.
static void loadProgramResources() {
    // Q_INIT_RESOURCE has to be used outside any namespace, so this helper stays at file scope,
    // ahead of the travik namespace.
    Q_INIT_RESOURCE(travik);
}

namespace travik {
namespace {

// The same sizes, and the same pixels at every size asked for, in every mode and state.
void expectSamePixels(const QIcon& made, const QIcon& expected) {
    // First the sizes each icon declares as its own; then the loop compares rendered images,
    // including sides such as 5 and 10 that neither icon may hold directly.
    EXPECT_EQ(made.availableSizes(), expected.availableSizes());
    for (int side : {5, 8, 10, 16, 20, 24, 32, 48, 64})
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
            for (QIcon::State state : {QIcon::Off, QIcon::On})
                EXPECT_EQ(made.pixmap(QSize(side, side), mode, state).toImage(),
                          expected.pixmap(QSize(side, side), mode, state).toImage())
                    << side << " px, mode " << mode << ", state " << state;
}

TEST(StartImages, TheMenuBarExtensionIconIsFusionsOwnInEitherDirection) {
    // The icon under test comes from TravikStyle; the expected one comes from its baseStyle(), so
    // both are asked with the same option.
    TravikStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::LeftToRight ? "left to right" : "right to left");
        QStyleOption option;
        // The option carries the layout direction, so each pass asks both styles for the icon in
        // that direction.
        option.direction = direction;
        const QIcon made = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option);
        ASSERT_FALSE(made.isNull());
        expectSamePixels(made, style.baseStyle()->standardIcon(
                                   QStyle::SP_ToolBarHorizontalExtensionButton, &option));
    }
}

// One group box to draw: its title, whether it has a check box, whether it is flat, the widget
// size and the font point size.
struct GroupBoxCase {
    const char* title;
    bool checkable;
    bool flat;
    QSize size;
    int pointSize;
};

// Builds a new box holding one label in a vertical layout, gives both the style, sizes the box and
// grabs it as an image, so two calls with different styles differ only in the style.
QImage groupBoxDrawnIn(QStyle& style, const GroupBoxCase& c) {
    QGroupBox box(QString::fromUtf8(c.title));
    box.setCheckable(c.checkable);
    box.setFlat(c.flat);
    QFont font = box.font();
    font.setPointSize(c.pointSize);
    box.setFont(font);
    // The label has the box as its parent and is deleted with it when box leaves scope at the end
    // of the function.
    auto* content = new QLabel(QStringLiteral("x"), &box);
    (new QVBoxLayout(&box))->addWidget(content);
    box.setStyle(&style);
    // Setting a style on a widget has no effect on its child widgets, so the label is given the
    // style too.
    content->setStyle(&style);
    box.resize(c.size);
    return box.grab().toImage();
}

// Untitled boxes have their frame drawn higher than titled or checkable ones.
TEST(StartImages, AGroupBoxFrameIsFusionsOwn) {
    TravikStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    // A separate, plain Fusion instance is the reference, so the expected image is drawn without
    // going through TravikStyle at all.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    // The cases mix untitled plain and checkable boxes, a tiny flat box of 13x9, a title in
    // Chinese characters, a 50x40 box with a 14 pt title, and checkable flat boxes.
    const GroupBoxCase cases[] = {
        {"", false, false, {200, 120}, 9},         {"", false, true, {13, 9}, 9},
        {"", true, false, {200, 120}, 9},          {"串口设置", false, false, {200, 120}, 9},
        {"Settings", false, false, {50, 40}, 14},  {"Settings", true, true, {200, 120}, 8},
        {"Settings", false, false, {200, 120}, 8},
    };
    for (const GroupBoxCase& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.title << "\" checkable " << c.checkable
                                        << " flat " << c.flat << ' ' << c.size.width() << 'x'
                                        << c.size.height() << ' ' << c.pointSize << " pt");
        // QImage equality compares size, format and every pixel, so any shifted frame line fails
        // the case.
        EXPECT_EQ(groupBoxDrawnIn(style, c), groupBoxDrawnIn(*fusion, c));
    }
}

TEST(StartImages, TheWindowIconIsTheOneItsFileGives) {
    // The resources must be registered before QFile::exists can see a ":/" path.
    loadProgramResources();
    const QString file = QStringLiteral(":/travik/travik.png");
    ASSERT_TRUE(QFile::exists(file));
    // pngIcon builds the icon from the list of files; it must match what QIcon loads from the same
    // resource path on its own.
    expectSamePixels(pngIcon({file}), QIcon(file));
}

} // namespace
} // namespace travik
