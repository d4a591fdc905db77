#pragma once

#include "core/terminal/shared_bytes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace travik::terminal {

// How a receive view breaks its bytes into lines.
// Hex: every byte shows, and a line ends after each LF whose preceding byte is a CR.
// Text: every CR LF pair, lone CR and lone LF ends a line and does not show; a CR that is the
// last byte so far is held back until the next byte tells which it is.
// The byte before the first one appended is the last byte ever appended, across clears.
enum class LineRule { Hex, Text };

// Offsets [begin, end) of the bytes shown on one line.
struct LineSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t size() const { return end - begin; }
};

// The bytes of one receive view since its last clear and where its lines start, built
// incrementally: appending in any number of chunks gives the lines of one whole append. The
// bytes are not copied: the view keeps the blocks they are lent from, and a chunk that goes on
// where the one before ended in the same block joins its run. Offsets count from the first byte
// appended since the clear, across runs.
class ViewLines {
public:
    explicit ViewLines(LineRule rule) : rule_(rule) {}

    void append(SharedBytes chunk);
    // Forgets the bytes and lines; remembers the last byte, as a held-back CR still ends a line.
    void clear();

    LineRule rule() const { return rule_; }
    // How many bytes were appended since the clear.
    std::size_t size() const { return size_; }
    std::uint8_t at(std::size_t offset) const;
    // The offset of the first `byte` in [from, end), or end when there is none.
    std::size_t find(std::size_t from, std::size_t end, std::uint8_t byte) const;
    // Hands the bytes [begin, end) to take in order, as few runs as they are held in.
    template <class Take> void forEachRun(std::size_t begin, std::size_t end, Take&& take) const {
        if (begin >= end)
            return;
        for (std::size_t k = runOf(begin); begin < end; ++k) {
            const Run& run = runs_[k];
            const std::size_t stop = std::min(end, run.begin + run.held.bytes.size());
            take(run.held.bytes.subspan(begin - run.begin, stop - begin));
            begin = stop;
        }
    }
    // Memory the view takes beside the bytes it is lent: its line starts and remembered columns.
    std::size_t indexBytes() const;
    // 0 for a view that never got a byte since its clear.
    std::size_t lineCount() const { return starts_.size(); }
    LineSpan line(std::size_t index) const;
    // The line that holds offset (the last line for offsets at or past the end).
    std::size_t lineOf(std::size_t offset) const;
    // Something shows: a character or a line break.
    bool hasText() const;
    // The longest line so far, in columns.
    std::size_t longestLine() const;

    // Columns: under the text rule a tab moves on to the next multiple of kTabWidth and every
    // other byte takes one column; under the HEX rule every byte takes one.
    static constexpr std::size_t kTabWidth = 8;
    // The column where the byte at `offset` of the line starts (the line's width for its end).
    std::size_t columnAt(std::size_t line, std::size_t offset) const;
    // The offset of the byte of the line whose columns hold `column`; the end of the line's
    // shown bytes when it is narrower.
    std::size_t offsetAtColumn(std::size_t line, std::size_t column) const;

private:
    // Columns are remembered every kCheckpointStride bytes, so that no look-up walks further.
    static constexpr std::size_t kCheckpointStride = 4096;

    // Bytes from one block, from offset `begin` of the view on.
    struct Run {
        std::size_t begin = 0;
        SharedBytes held;
    };
    // The run that holds offset (the last one for the end).
    std::size_t runOf(std::size_t offset) const;

    std::size_t breakLength(std::size_t begin, std::size_t end) const;
    void noteLineLengthsFrom(std::size_t firstLine);
    void noteNewCheckpoints();
    // The last remembered column at or before `offset` within a line starting at `begin`:
    // its offset and column (the line's start and 0 when none is remembered there).
    std::pair<std::size_t, std::size_t> checkpointBefore(std::size_t begin,
                                                         std::size_t offset) const;

    LineRule rule_;
    std::vector<Run> runs_;
    std::size_t size_ = 0;
    std::vector<std::uint32_t> starts_;
    // checkpoints_[k]: the column at offset k * kCheckpointStride (text rule only).
    std::vector<std::uint32_t> checkpoints_;
    std::uint8_t lastByte_ = 0;
    std::size_t longestClosedLine_ = 0;
};

// A view's bytes as the HEX view writes them: two upper-case digits and one blank per byte.
void appendHexText(std::string& out, std::span<const std::uint8_t> bytes);
// A line's bytes as the text view writes them: NUL and form feed become blanks; a tab stays.
void appendShownText(std::string& out, std::span<const std::uint8_t> bytes);
// What a text view shows, as a text file: its lines joined by CR LF, in the view's code page.
std::string shownTextFile(const ViewLines& lines);
// The bytes that add `lines` to a view as lines of their own, after whatever it shows last: a
// line the view leaves open is ended first, and each line ends with CR LF.
std::string ownLinesAfter(const ViewLines& shown, std::span<const std::string> lines);

} // namespace travik::terminal
