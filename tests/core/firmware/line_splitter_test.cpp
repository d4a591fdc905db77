/*
 * Checks how LineSplitter cuts text that arrives in chunks into numbered lines for an
 * ImageTextReader. The cases cover every kind of line end, blank lines and trailing blanks, Ctrl-Z
 * after the last line, and the 1023-character limit. Recorder keeps each line it is handed,
 * together with its number. SplitInPieces feeds the text in fixed-size pieces, so each case is
 * also tried with line ends split across chunk boundaries.
 */
#include "core/firmware/line_splitter.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace travik::firmware;
using travik::Expected;

using NumberedLines = std::vector<std::pair<std::size_t, std::string>>;

class Recorder : public ImageTextReader {
public:
    Expected<void, LoadError> readLine(std::string_view line, std::size_t number) override {
        lines.emplace_back(number, std::string(line));
        return {};
    }
    ImageResult finish(std::size_t count) override {
        lineCount = count;
        return LoadedImage{};
    }
    NumberedLines lines;
    std::size_t lineCount = 0;
};

// The text handed over in pieces of the given size, as a file is read in chunks.
Recorder SplitInPieces(std::string_view text, std::size_t piece) {
    Recorder recorder;
    LineSplitter splitter(recorder);
    for (std::size_t at = 0; at < text.size(); at += piece)
        EXPECT_TRUE(splitter.feed(text.substr(at, piece)));
    EXPECT_TRUE(splitter.finish());
    // The splitter's own count replaces whatever finish recorded, so the tests check lineCount()
    // itself.
    recorder.lineCount = splitter.lineCount();
    return recorder;
}

TEST(LineSplitter, EveryLineEndGivesTheSameLinesWhereverTheChunksEnd) {
    const std::string text = "S1\r\nS2\nS3\rS4\r\r\nS5  \t\n\n \t\nS6";
    const NumberedLines expected = {{1, "S1"}, {2, "S2"}, {3, "S3"},
                                    {4, "S4"}, {6, "S5"}, {9, "S6"}};
    // Pieces of 1 put the CR and the LF of each CRLF in separate feeds, and the pair must still
    // count as one line end.
    for (std::size_t piece : {text.size(), std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
        const Recorder recorder = SplitInPieces(text, piece);
        EXPECT_EQ(recorder.lines, expected) << "pieces of " << piece;
        EXPECT_EQ(recorder.lineCount, 9u);
    }
}

TEST(LineSplitter, FinalLineEndIsOptional) {
    EXPECT_EQ(SplitInPieces("A\r\nB\r\n", 4).lines, (NumberedLines{{1, "A"}, {2, "B"}}));
    EXPECT_EQ(SplitInPieces("A\r\nB", 4).lines, (NumberedLines{{1, "A"}, {2, "B"}}));
    EXPECT_EQ(SplitInPieces("A\rB\r", 4).lines, (NumberedLines{{1, "A"}, {2, "B"}}));
    EXPECT_EQ(SplitInPieces("", 4).lineCount, 0u);
}

TEST(LineSplitter, CtrlZEndingTheTextIsNoPartOfItWhereverTheChunksEnd) {
    const std::string text = "A\x1A\x1A\rB\x1A\r\n\x1A\x1A";
    for (std::size_t piece : {text.size(), std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
        const Recorder recorder = SplitInPieces(text, piece);
        EXPECT_EQ(recorder.lines, (NumberedLines{{1, "A\x1A\x1A"}, {2, "B\x1A"}}))
            << "pieces of " << piece;
        EXPECT_EQ(recorder.lineCount, 2u);
    }
}

TEST(LineSplitter, LinesOfMoreThan1023CharactersAreRefused) {
    for (std::size_t piece : {std::size_t{100}, std::size_t{5000}}) {
        const std::string longest(1023, 'S');
        const Recorder fits = SplitInPieces("S0\n" + longest + "\n" + longest, piece);
        EXPECT_EQ(fits.lines.size(), 3u);

        // The first text is one character over the limit. The second is a 1023-character last line
        // made 1024 by a trailing blank and left without a line end, so blanks count before
        // trimming and finish must refuse it too.
        for (const std::string& text : {"S0\n" + longest + "x\nS9", "S0\n" + longest + " "}) {
            Recorder recorder;
            LineSplitter splitter(recorder);
            Expected<void, LoadError> fed;
            // Feeding stops at the first failure, and finish runs only if every piece was taken.
            for (std::size_t at = 0; at < text.size() && fed; at += piece)
                fed = splitter.feed(std::string_view(text).substr(at, piece));
            if (fed)
                fed = splitter.finish();
            ASSERT_FALSE(fed) << "pieces of " << piece;
            EXPECT_EQ(fed.error().kind, LoadErrorKind::LineTooLong);
            EXPECT_EQ(fed.error().line, 2u);
        }
    }
}

} // namespace
