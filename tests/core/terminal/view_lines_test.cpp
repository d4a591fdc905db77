/*
 * Checks ViewLines, which splits received bytes into lines by a text rule or a hex rule and maps
 * byte offsets to lines and columns. Bytes come in as SharedBytes, a block and a span in it. The
 * helpers lend them either as pieces of one block, as the receive buffer does, or as blocks of
 * their own, and read each line back as the view would write it. Several tests require the same
 * lines however the bytes were split into appends.
 */
#include "core/terminal/view_lines.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

using namespace travik::terminal;

namespace {

using Lines = std::vector<std::string>;

std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Bytes of a block of their own.
SharedBytes lent(std::string_view text) {
    return sharedCopy(bytesOf(text));
}

// Lends a sample piece by piece as the receive buffer does: each piece where the one before
// ended, in one block.
class Lender {
public:
    explicit Lender(std::string_view bytes) : all_(lent(bytes)) {}
    // all_ holds the whole sample in one block, and at_ is how far it has been lent. next gives
    // the following size bytes, fewer at the end, as a span of that same block, so pieces in a row
    // sit next to each other in memory.
    SharedBytes next(std::size_t size) {
        size = std::min(size, all_.bytes.size() - at_);
        SharedBytes piece{all_.block, all_.bytes.subspan(at_, size)};
        at_ += size;
        return piece;
    }
    bool done() const { return at_ == all_.bytes.size(); }

private:
    SharedBytes all_;
    std::size_t at_ = 0;
};

// Each line as the view writes it.
Lines shownLines(const ViewLines& view) {
    Lines lines;
    for (std::size_t i = 0; i < view.lineCount(); ++i) {
        const LineSpan span = view.line(i);
        std::string text;
        // A line may lie in several blocks, so forEachRun gives its bytes run by run between the
        // line's begin and end offsets. Each run is written as hex pairs or as shown text, by the
        // view's rule.
        view.forEachRun(span.begin, span.end, [&](std::span<const std::uint8_t> bytes) {
            if (view.rule() == LineRule::Hex)
                appendHexText(text, bytes);
            else
                appendShownText(text, bytes);
        });
        lines.push_back(text);
    }
    return lines;
}

Lines oneShot(LineRule rule, std::string_view bytes) {
    ViewLines view(rule);
    view.append(lent(bytes));
    return shownLines(view);
}

} // namespace

TEST(ViewLines, EverySplitGivesTheLinesOfOneAppend) {
    const std::string_view samples[] = {
        "OK\r\n",    "AB\r\nCD", "A\rB",     "A\nB", "A\r\r\nB", std::string_view("A\0B", 3),
        "\fAB\fC\f", "\r\n\r\n", "\r\r\n\n", "\n\r", "X\r",      "\r",
    };
    for (LineRule rule : {LineRule::Hex, LineRule::Text}) {
        for (std::string_view sample : samples) {
            const Lines expected = oneShot(rule, sample);
            // Split points run from 0 to the sample's size, both ends included, so an empty first
            // piece and an empty last piece are tried too.
            for (std::size_t split = 0; split <= sample.size(); ++split) {
                // Pieces of the receive buffer's one block, and pieces of blocks of their own.
                ViewLines oneBlock(rule);
                Lender lender(sample);
                oneBlock.append(lender.next(split));
                oneBlock.append(lender.next(sample.size()));
                EXPECT_EQ(shownLines(oneBlock), expected)
                    << (rule == LineRule::Hex ? "hex" : "text") << " split " << split;
                ViewLines twoBlocks(rule);
                twoBlocks.append(lent(sample.substr(0, split)));
                twoBlocks.append(lent(sample.substr(split)));
                EXPECT_EQ(shownLines(twoBlocks), expected)
                    << (rule == LineRule::Hex ? "hex" : "text") << " blocks split " << split;
            }
            ViewLines byteWise(rule);
            Lender lender(sample);
            while (!lender.done())
                byteWise.append(lender.next(1));
            EXPECT_EQ(shownLines(byteWise), expected);
        }
    }
}

TEST(ViewLines, LongRunsOfLineEndsGiveTheLinesOfByteWiseAppends) {
    // Line ends dense and sparse, in every order: one append, chunks of many sizes and one byte
    // at a time must agree.
    std::string sample;
    unsigned seed = 7;
    for (int i = 0; i < 4000; ++i) {
        seed = seed * 1103515245 + 12345;
        // In the first 2000 bytes half are CR or LF, and after that about one in twenty. This puts
        // runs of line ends of every kind and length across chunk borders.
        const unsigned pick = (seed >> 16) % (i < 2000 ? 4 : 40);
        sample += pick == 0 ? '\r' : pick == 1 ? '\n' : char('A' + pick % 26);
    }
    for (LineRule rule : {LineRule::Hex, LineRule::Text}) {
        ViewLines byteWise(rule);
        Lender lender(sample);
        while (!lender.done())
            byteWise.append(lender.next(1));
        const Lines expected = shownLines(byteWise);
        EXPECT_EQ(oneShot(rule, sample), expected);
        for (std::size_t chunk : {2u, 3u, 7u, 64u, 1000u}) {
            ViewLines view(rule);
            Lender chunks(sample);
            while (!chunks.done())
                view.append(chunks.next(chunk));
            EXPECT_EQ(shownLines(view), expected) << "chunks of " << chunk;
        }
    }
}

TEST(ViewLines, TextRuleTable) {
    struct Case {
        std::string_view bytes;
        Lines lines;
    };
    // CR, LF and CRLF each end a line, and CR followed by CRLF is two ends, which gives an empty
    // line. A form feed and a NUL show as blanks. A CR at the very end shows no new line yet.
    const Case cases[] = {
        {"OK\r\n", {"OK", ""}},
        {"A\rB", {"A", "B"}},
        {"A\nB", {"A", "B"}},
        {"A\r\r\nB", {"A", "", "B"}},
        {std::string_view("\fA\0B", 4), {" A B"}},
        {"AB\r", {"AB"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(oneShot(LineRule::Text, c.bytes), c.lines) << c.bytes;
}

TEST(ViewLines, HexRuleBreaksOnlyAfterCrLf) {
    // In hex each byte shows as a pair and a blank. CR or LF alone breaks nothing; CRLF breaks
    // after its 0A, so "OK\r\n" ends with an empty line.
    EXPECT_EQ(oneShot(LineRule::Hex, "OK\r\n"), (Lines{"4F 4B 0D 0A ", ""}));
    EXPECT_EQ(oneShot(LineRule::Hex, "A\rB\nC"), (Lines{"41 0D 42 0A 43 "}));
    EXPECT_EQ(oneShot(LineRule::Hex, std::string_view("\0\f", 2)), (Lines{"00 0C "}));
}

TEST(ViewLines, ACrHeldAtATickShowsNothingUntilTheNextByte) {
    ViewLines text(LineRule::Text);
    ViewLines hex(LineRule::Hex);
    for (ViewLines* view : {&text, &hex})
        view->append(lent("AB\r"));
    // The CR is held back: text shows AB with no break yet, and hex shows 0D on the still open
    // line. The LF that follows makes one CRLF, so text gets one break, not two.
    EXPECT_EQ(shownLines(text), (Lines{"AB"}));
    EXPECT_EQ(shownLines(hex), (Lines{"41 42 0D "}));
    for (ViewLines* view : {&text, &hex})
        view->append(lent("\nCD"));
    EXPECT_EQ(shownLines(text), (Lines{"AB", "CD"}));
    EXPECT_EQ(shownLines(hex), (Lines{"41 42 0D 0A ", "43 44 "}));
}

TEST(ViewLines, TheLastByteOutlivesAClear) {
    ViewLines text(LineRule::Text);
    text.append(lent("X\r"));
    text.clear();
    EXPECT_FALSE(text.hasText());
    EXPECT_EQ(text.lineCount(), 0u);
    text.append(lent("Y"));
    // clear drops the lines but remembers the last byte. So the held CR, once Y follows it, ends a
    // line, and an empty line stands before Y.
    EXPECT_EQ(shownLines(text), (Lines{"", "Y"}));
    EXPECT_TRUE(text.hasText());

    ViewLines hex(LineRule::Hex);
    hex.append(lent("X\r"));
    hex.clear();
    hex.append(lent("\nY"));
    // The LF after the remembered CR completes a CRLF, so 0A alone forms the first line and the 0D
    // is not shown again.
    EXPECT_EQ(shownLines(hex), (Lines{"0A ", "59 "}));
}

TEST(ViewLines, HasTextLineOfAndLongestLine) {
    ViewLines text(LineRule::Text);
    text.append(lent("\r"));
    EXPECT_FALSE(text.hasText());
    text.append(lent("abc\r\nde\nfghij"));
    EXPECT_TRUE(text.hasText());
    EXPECT_EQ(text.lineCount(), 4u);
    EXPECT_EQ(text.lineOf(0), 0u);
    EXPECT_EQ(text.lineOf(1), 1u);
    EXPECT_EQ(text.lineOf(6), 2u);
    EXPECT_EQ(text.lineOf(100), 3u);
    EXPECT_EQ(text.longestLine(), 5u);
}

TEST(ViewLines, ATabMovesToTheNextMultipleOfEightColumns) {
    ViewLines text(LineRule::Text);
    text.append(lent("a\tb\r\n12345678\tX\n\t\t\n1234567\t"));
    struct Case {
        std::size_t line, offset, column;
    };
    const Case cases[] = {
        {0, 1, 1},                                        // the tab starts where a ends
        {0, 2, 8},                                        // and b after it
        {1, 13, 8},                                       // a tab at a tab stop takes eight columns
        {1, 14, 16},                                      // X
        {2, 17, 8},  {2, 18, 16}, {3, 26, 7}, {3, 27, 8}, // one column to the next stop
    };
    for (const Case& c : cases)
        EXPECT_EQ(text.columnAt(c.line, c.offset), c.column) << c.line << ":" << c.offset;
    EXPECT_EQ(text.offsetAtColumn(0, 0), 0u);
    // Every column a tab covers maps back to the tab's offset.
    for (std::size_t column = 1; column < 8; ++column)
        EXPECT_EQ(text.offsetAtColumn(0, column), 1u) << "column " << column << " is the tab's";
    EXPECT_EQ(text.offsetAtColumn(0, 8), 2u);
    EXPECT_EQ(text.offsetAtColumn(0, 9), 3u) << "past the line: its end";
    EXPECT_EQ(text.longestLine(), 17u);
    EXPECT_EQ(shownTextFile(text), "a\tb\r\n12345678\tX\r\n\t\t\r\n1234567\t")
        << "saving keeps the tab byte";
}

// Against a plain walk from each line's start, for lines far longer than the stretch between
// remembered columns and chunks that split them anywhere.
TEST(ViewLines, ColumnsOfLongLinesAgreeWithAWalkFromTheLineStart) {
    std::string bytes;
    std::uint32_t x = 12345;
    const auto next = [&] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    };
    // Stretches of short lines between lines of over 9000 bytes.
    for (int i = 0; i < 60'000; ++i) {
        const std::uint32_t r = next() % 100;
        // Every other stretch of 9000 bytes has no LF, so it joins into a line of over 9000 bytes.
        // One byte in ten is a tab.
        const bool shortLines = (i / 9000) % 2 == 0;
        bytes += r < 10 ? '\t' : r == 10 && shortLines ? '\n' : char('a' + r % 26);
    }
    // Most pieces go on in the block of the one before, as the receive buffer lends them; some
    // come in blocks of their own, as text the window adds itself does.
    ViewLines text(LineRule::Text);
    Lender lender(bytes);
    while (!lender.done()) {
        const SharedBytes piece = lender.next(next() % 3000 + 1);
        const bool ownBlock = next() % 4 == 0;
        text.append(ownBlock ? sharedCopy(piece.bytes) : piece);
    }
    std::size_t longest = 0;
    for (std::size_t line = 0; line < text.lineCount(); ++line) {
        const LineSpan span = text.line(line);
        std::size_t column = 0;
        // Offsets are absolute, so bytes[offset] is that offset's byte. The walk checks columnAt
        // at each offset including the line's end, and checks offsetAtColumn at every third column
        // the byte covers.
        for (std::size_t offset = span.begin; offset <= span.end; ++offset) {
            ASSERT_EQ(text.columnAt(line, offset), column) << "offset " << offset;
            if (offset == span.end)
                break;
            const std::size_t after = bytes[offset] == '\t' ? (column / 8 + 1) * 8 : column + 1;
            for (std::size_t c = column; c < after; c += 3)
                ASSERT_EQ(text.offsetAtColumn(line, c), offset) << "column " << c;
            column = after;
        }
        EXPECT_EQ(text.offsetAtColumn(line, column), span.end);
        longest = std::max(longest, column);
    }
    EXPECT_EQ(text.longestLine(), longest);
}

namespace {

TEST(ViewLines, SavedTextFileHasCrLfLinesAndBlanksForNulAndFormFeed) {
    ViewLines lines(LineRule::Text);
    // A NUL and a form feed are written as blanks, and every line end, whether CR or LF, is
    // written as CRLF.
    lines.append(lent(std::string_view("A\rB\n\0C\x0c\r", 8)));
    EXPECT_EQ(shownTextFile(lines), "A\r\nB\r\n C ") << "the held-back CR shows nothing yet";
    lines.append(lent("\nD"));
    // When the LF comes, the held CR and it become one CRLF, and D starts the last line, which
    // gets no line end.
    EXPECT_EQ(shownTextFile(lines), "A\r\nB\r\n C \r\nD");
}

} // namespace

namespace {

TEST(ViewLines, AddedLinesStandOnLinesOfTheirOwn) {
    const std::vector<std::string> added{"8664", "host"};
    struct Case {
        const char* name;
        std::string_view shown;
        std::string bytes;
    };
    // ownLinesAfter gives the bytes that put each added line on a line of its own, each ending in
    // CRLF. An open line gets a CRLF first. After a CR or an LF, or in an empty view, none is
    // needed, since the next byte ends a held CR.
    for (const Case& c : {Case{"empty view", "", "8664\r\nhost\r\n"},
                          Case{"open line", "abc", "\r\n8664\r\nhost\r\n"},
                          Case{"after CR", "abc\r", "8664\r\nhost\r\n"},
                          Case{"after LF", "abc\n", "8664\r\nhost\r\n"}}) {
        ViewLines view(LineRule::Text);
        if (!c.shown.empty())
            view.append(lent(c.shown));
        EXPECT_EQ(ownLinesAfter(view, added), c.bytes) << c.name;
    }
    ViewLines cleared(LineRule::Text);
    cleared.append(lent("abc"));
    cleared.clear();
    EXPECT_EQ(ownLinesAfter(cleared, added), "8664\r\nhost\r\n") << "a cleared view starts anew";
}

} // namespace
