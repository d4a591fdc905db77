/*
 * Widget tests for ReceiveView in its text and hex modes, fed bytes either copied into a block of
 * their own by lent or taken from an RxBuffer's display chunks. The fixture shows a view at a
 * size, turns a row and cell into a viewport point from the font metrics, and sends a press, move
 * and release to make a mouse selection. The tests check the rows in sight, selection and
 * clipboard, typed-character signals, tab expansion, decoding per UI language, and that a very
 * large input is formatted only where it is seen.
 */
#include "core/terminal/receive_buffer.h"
#include "terminal/receive_view.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

using travik::ReceiveView;

namespace {

// A fixed-pitch face, so every cell has the width of '0' that cellPoint assumes.
QFont fixedFace() {
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

// Bytes in a block of their own, as text that no receive buffer holds reaches the views.
travik::terminal::SharedBytes lent(std::string_view text) {
    return travik::terminal::sharedCopy(
        {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

class ReceiveViewTest : public testing::Test {
protected:
    void show(ReceiveView& view, int width = 400, int height = 200) {
        view.resize(width, height);
        view.show();
        // Processing events lets the show and resize take effect before the test measures or
        // appends.
        QApplication::processEvents();
    }
    // The point in the middle of the left edge of a cell.
    QPoint cellPoint(const ReceiveView& view, int row, int cell) const {
        const QFontMetrics metrics(view.font());
        // With an advance of 8 pixels and a height of 16, row 1 and cell 2 give the point (16,
        // 24).
        return {cell * metrics.horizontalAdvance(u'0'),
                row * metrics.height() + metrics.height() / 2};
    }
    void drag(ReceiveView& view, QPoint from, QPoint to) {
        // The events go to the viewport, where the view takes mouse input; the move reports the
        // left button as held, which makes it a drag.
        QMouseEvent press(QEvent::MouseButtonPress, from, view.viewport()->mapToGlobal(from),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &press);
        QMouseEvent move(QEvent::MouseMove, to, view.viewport()->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, view.viewport()->mapToGlobal(to),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &release);
    }
};

} // namespace

TEST_F(ReceiveViewTest, AppendAcrossTicksAndClear) {
    ReceiveView text(ReceiveView::Mode::Text, fixedFace());
    ReceiveView hex(ReceiveView::Mode::Hex, fixedFace());
    show(text);
    show(hex);
    for (ReceiveView* view : {&text, &hex})
        view->append(lent("AB\r"));
    EXPECT_EQ(text.visibleRows(), QStringList({"AB"}));
    EXPECT_EQ(hex.visibleRows(), QStringList({"41 42 0D "}));
    for (ReceiveView* view : {&text, &hex})
        view->append(lent(std::string_view("\nC\0D\r", 5)));
    EXPECT_EQ(text.lineCount(), 2u);
    EXPECT_EQ(text.visibleRows(), QStringList({"AB", "C D"}));
    EXPECT_EQ(hex.visibleRows(), QStringList({"41 42 0D 0A ", "43 00 44 0D "}));

    for (ReceiveView* view : {&text, &hex}) {
        view->clear();
        EXPECT_FALSE(view->hasText());
        EXPECT_EQ(view->lineCount(), 0u);
        EXPECT_TRUE(view->visibleRows().isEmpty());
        view->append(lent("Y"));
    }
    // The CR held back before the clear still ends a line in the text view.
    EXPECT_EQ(text.visibleRows(), QStringList({"", "Y"}));
    // The hex view starts over with nothing carried across the clear.
    EXPECT_EQ(hex.visibleRows(), QStringList({"59 "}));
}

TEST_F(ReceiveViewTest, HexRowsWrapAtTheWidthOfTheView) {
    ReceiveView hex(ReceiveView::Mode::Hex, fixedFace());
    show(hex);
    const int cell = QFontMetrics(hex.font()).horizontalAdvance(u'0');
    // Adds the frame back to a viewport of four hex cells of three characters each plus one pixel,
    // so each row holds exactly four bytes.
    hex.resize(hex.width() - hex.viewport()->width() + 4 * 3 * cell + 1, 200);
    QApplication::processEvents();
    // Ten digits, CR LF and AB fill three rows of four and leave 41 42 on the last.
    hex.append(lent("0123456789\r\nAB"));
    EXPECT_EQ(hex.visibleRows(),
              QStringList({"30 31 32 33 ", "34 35 36 37 ", "38 39 0D 0A ", "41 42 "}));
}

TEST_F(ReceiveViewTest, TextIsDecodedInTheCodePageOfTheLanguage) {
    ReceiveView text(ReceiveView::Mode::Text, fixedFace());
    show(text);
    // The language is set before the bytes arrive, so they are decoded under it.
    text.setUiLanguage(2052);
    text.append(lent("\xB6\xCB\xBF\xDA COM3"));
    EXPECT_EQ(text.visibleRows(), QStringList({QString::fromUtf8("端口 COM3")}));
    text.selectAll();
    EXPECT_EQ(text.selectedText(), QString::fromUtf8("端口 COM3"));
    // A double-byte character takes two cells; a press inside one selects from its start.
    drag(text, cellPoint(text, 0, 1), cellPoint(text, 0, 4));
    // The characters take cells 0 to 1 and 2 to 3, so a drag ending at cell 4 takes both and the
    // space after is left out.
    EXPECT_EQ(text.selectedText(), QString::fromUtf8("端口"));

    ReceiveView western(ReceiveView::Mode::Text, fixedFace());
    show(western);
    // Under this language the single high byte decodes as one character.
    western.setUiLanguage(1033);
    western.append(lent("caf\xE9"));
    EXPECT_EQ(western.visibleRows(), QStringList({QString::fromUtf8("café")}));
}

// The views read the receive buffer where it holds the bytes: a character split over two
// display ticks shows whole, and what a view shows stays as it was when the buffer is emptied
// behind it and takes other bytes.
TEST_F(ReceiveViewTest, ViewsShowTheReceiveBufferAcrossTicksAndItsEmptying) {
    travik::terminal::RxBuffer rx;
    ReceiveView text(ReceiveView::Mode::Text, fixedFace());
    ReceiveView hex(ReceiveView::Mode::Hex, fixedFace());
    show(text);
    show(hex);
    text.setUiLanguage(2052);
    // Each tick appends to the buffer and hands both views the display chunk taken from it.
    const auto tick = [&](std::string_view bytes) {
        rx.append({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        const auto chunk = rx.takeDisplayChunk();
        hex.append(chunk.bytes);
        text.append(chunk.bytes);
    };
    // The double-byte character is split over the first two ticks, and CR LF over the second and
    // third, yet the text row shows the character whole.
    tick("A\xD6");
    tick("\xD0\r");
    tick("\nB");
    const QStringList shownText{QString::fromUtf8("A中"), "B"};
    const QStringList shownHex{"41 D6 D0 0D 0A ", "42 "};
    EXPECT_EQ(text.visibleRows(), shownText);
    EXPECT_EQ(hex.visibleRows(), shownHex);

    rx.clear();
    rx.append(std::vector<std::uint8_t>(64, 'Z'));
    EXPECT_EQ(text.visibleRows(), shownText);
    EXPECT_EQ(hex.visibleRows(), shownHex);
    text.selectAll();
    // Selected text joins lines with a newline, not the CR LF that was received.
    EXPECT_EQ(text.selectedText(), QString::fromUtf8("A中\nB"));
}

TEST_F(ReceiveViewTest, MouseSelectionIsCopied) {
    ReceiveView text(ReceiveView::Mode::Text, fixedFace());
    show(text);
    text.append(lent("ABC\r\nDEF\r\nGHI"));
    // From cell 1 of row 0 to cell 2 of row 1: BC, a newline, then DE, the end cell left out.
    drag(text, cellPoint(text, 0, 1), cellPoint(text, 1, 2));
    EXPECT_EQ(text.selectedText(), "BC\nDE");
    QApplication::clipboard()->clear();
    // Ctrl+C with a selection copies it rather than typing a character.
    QKeyEvent copyKey(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(&text, &copyKey);
    EXPECT_EQ(QApplication::clipboard()->text(), "BC\nDE");

    ReceiveView hex(ReceiveView::Mode::Hex, fixedFace());
    show(hex);
    hex.append(lent("ABC\r\nDEF"));
    // Each hex byte takes three cells, so cell 3 starts 42 on row 0 and cell 6 on row 1 ends after
    // 44 45.
    drag(hex, cellPoint(hex, 0, 3), cellPoint(hex, 1, 6));
    EXPECT_EQ(hex.selectedText(), "42 43 0D 0A \n44 45 ");
    hex.copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "42 43 0D 0A \n44 45 ");
}

TEST_F(ReceiveViewTest, ATabShowsUpToTheNextMultipleOfEightColumnsAndIsCopiedAsATab) {
    ReceiveView text(ReceiveView::Mode::Text, fixedFace());
    show(text);
    text.append(lent("a\tb\r\n1234567890\tc\r\n\td"));
    // Tabs pad to the next multiple of eight: after a at column 0 to 8, after ten digits to 16,
    // and a leading tab fills columns 0 to 7.
    EXPECT_EQ(text.visibleRows(), QStringList({"a       b", "1234567890      c", "        d"}));
    // The widest row, 17 columns, fits in 400 pixels, so there is nothing to scroll.
    EXPECT_EQ(text.horizontalScrollBar()->maximum(), 0) << "17 columns fit";

    // Cells 1 to 7 are the tab's: a drag from the middle of b's line start to cell 8 (b)
    // takes a and the tab; one from within the second half of the tab starts after it.
    drag(text, cellPoint(text, 0, 0), cellPoint(text, 0, 8));
    EXPECT_EQ(text.selectedText(), "a\t");
    // Cell 15 lies in the second half of row 1's tab, so the selection starts at c; ending at cell
    // 9 of row 2 takes the tab and d.
    drag(text, cellPoint(text, 1, 15), cellPoint(text, 2, 9));
    EXPECT_EQ(text.selectedText(), "c\n\td");
    QApplication::clipboard()->clear();
    text.copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "c\n\td");

    // Twelve cells wide is narrower than the rows, which gives the horizontal scroll bar a range.
    text.resize(QFontMetrics(text.font()).horizontalAdvance(u'0') * 12, 200);
    QApplication::processEvents();
    ASSERT_GT(text.horizontalScrollBar()->maximum(), 0);
    // Scrolled four columns in, row 0 shows the tab's last four cells and then b at column 8.
    text.horizontalScrollBar()->setValue(4);
    EXPECT_EQ(text.visibleRows().first().left(5), "    b") << "the tab's last cells, then b";

    // A double-byte character takes two columns before the tab.
    ReceiveView chinese(ReceiveView::Mode::Text, fixedFace());
    chinese.setUiLanguage(2052);
    show(chinese);
    // The character takes columns 0 and 1, so the tab pads six spaces up to column 8.
    chinese.append(lent("\xD6\xD0\tX"));
    EXPECT_EQ(chinese.visibleRows(), QStringList({QString::fromUtf8("中      X")}));
}

TEST_F(ReceiveViewTest, TypedCharactersAreReportedAndChangeNothing) {
    ReceiveView text(ReceiveView::Mode::Text, fixedFace());
    show(text);
    text.append(lent("ok"));
    QStringList typed;
    QObject::connect(&text, &ReceiveView::characterTyped, [&](const QString& c) { typed << c; });
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    // A character beyond the first plane is one character, not two halves.
    QKeyEvent face(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("中😀"));
    QApplication::sendEvent(&text, &a);
    QApplication::sendEvent(&text, &enter);
    QApplication::sendEvent(&text, &face);
    // The last event's text gives two signals, one per character, and the rows shown do not
    // change.
    EXPECT_EQ(typed, QStringList({"a", "\r", "中", QStringLiteral("😀")}));
    EXPECT_EQ(text.visibleRows(), QStringList({"ok"}));
}

TEST_F(ReceiveViewTest, ControlCharactersAreTypedAndCtrlCCopiesOnlyASelection) {
    ReceiveView text(ReceiveView::Mode::Text, fixedFace());
    show(text);
    text.append(lent("ok\r\nnext"));
    QString typed;
    QObject::connect(&text, &ReceiveView::characterTyped, [&](const QString& c) { typed += c; });
    const auto press = [&](int key, Qt::KeyboardModifiers modifiers, const QString& keyText) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, keyText);
        QApplication::sendEvent(&text, &event);
    };
    QApplication::clipboard()->setText(QStringLiteral("before"));

    // As X11 reports them (with their control character as text) and as keyboards that report
    // no text for Ctrl do.
    struct Case {
        int key;
        QString keyText;
        char16_t sent;
    };
    // Each case sends Ctrl with a key, with and without the control text, and expects the key's
    // code minus 0x40: Z gives 0x1A, [ gives 0x1B and @ gives 0x00.
    const Case cases[] = {
        {Qt::Key_C, QStringLiteral("\x03"), 0x03},
        {Qt::Key_C, {}, 0x03},
        {Qt::Key_A, QStringLiteral("\x01"), 0x01},
        {Qt::Key_A, {}, 0x01},
        {Qt::Key_Z, {}, 0x1A},
        {Qt::Key_BracketLeft, {}, 0x1B},
        {Qt::Key_At, {}, 0x00},
        {Qt::Key_V, {}, 0x16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        typed.clear();
        press(c.key, Qt::ControlModifier, c.keyText);
        EXPECT_EQ(typed, QString(QChar(c.sent)));
    }
    // No case ran with a selection, so Ctrl+C and Ctrl+V typed their codes and the clipboard kept
    // "before".
    EXPECT_FALSE(text.hasSelection()) << "Ctrl+A types 0x01 and selects nothing";
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    typed.clear();
    press(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    press(Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    EXPECT_EQ(typed, QStringLiteral("\x1b\b"));

    typed.clear();
    text.selectAll();
    // With a selection, Ctrl+C copies it instead of typing 0x03.
    press(Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
    EXPECT_TRUE(typed.isEmpty()) << "a selection is copied, not typed";
    EXPECT_EQ(QApplication::clipboard()->text(), "ok\nnext");
    EXPECT_EQ(text.visibleRows(), QStringList({"ok", "next"}));
}

TEST_F(ReceiveViewTest, OnlyTheRowsInSightAreFormatted) {
    // One byte under 16 MiB: the text view gets it as a single line, the hex view as 18-byte lines
    // followed by END.
    constexpr std::size_t kFull = 16'777'215;
    ReceiveView text(ReceiveView::Mode::Text, fixedFace());
    ReceiveView hex(ReceiveView::Mode::Hex, fixedFace());
    show(text);
    show(hex);
    text.setUiLanguage(2052);
    std::string oneLine(kFull, 'x');
    oneLine.back() = 'E';
    text.append(lent(oneLine));
    std::string manyLines;
    manyLines.reserve(kFull);
    // The loop stops before an 18-byte line would pass kFull, leaving room for END.
    for (int i = 0; manyLines.size() + 18 <= kFull; ++i)
        manyLines += "0123456789ABCDEF\r\n";
    manyLines += "END";
    hex.append(lent(manyLines));

    const QFontMetrics metrics(text.font());
    // Two extra rows and cells allow for rows and columns partly shown at the edges.
    const qsizetype rowsInSight = text.viewport()->height() / metrics.height() + 2;
    const qsizetype cellsInSight = text.viewport()->width() / metrics.horizontalAdvance(u'0') + 2;
    for (ReceiveView* view : {&text, &hex}) {
        const QStringList rows = view->visibleRows();
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_LE(rows.size(), rowsInSight);
        for (const QString& row : rows)
            EXPECT_LE(row.size(), cellsInSight);
    }
    // Appending scrolls to the bottom: the last line is in sight.
    EXPECT_EQ(hex.visibleRows().back(), "45 4E 44 ");
    // Scrolled fully right, the single line's last byte E is in sight.
    text.horizontalScrollBar()->setValue(text.horizontalScrollBar()->maximum());
    EXPECT_TRUE(text.visibleRows().back().endsWith(u'E'));
    text.scrollToLeft();
    EXPECT_TRUE(text.visibleRows().back().startsWith(u'x'));
    hex.scrollToTop();
    // Scrolled to the top, the hex view shows the first line's 0 and 1 as 30 31.
    EXPECT_EQ(hex.visibleRows().front().left(6), "30 31 ");
    // Painting a full view with everything selected stays within the bytes.
    for (ReceiveView* view : {&text, &hex}) {
        view->selectAll();
        // grab paints the whole view, with everything selected, into a pixmap.
        EXPECT_FALSE(view->grab().isNull());
    }
}
