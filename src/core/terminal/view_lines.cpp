/*
 * Indexes a receive view's bytes into lines without copying them. append records each chunk as a
 * run of its lent block, adds the line starts its bytes bring under the view's LineRule, notes a
 * column checkpoint every 4096 bytes and keeps the widest closed line. Offsets map to runs and to
 * lines by binary search over their starts, and column look-ups walk tabs from the nearest
 * checkpoint. Free functions turn lines into HEX text, shown text, a CR LF file, or the bytes that
 * add lines of the program's own.
 */
#include "core/terminal/view_lines.h"

#include <algorithm>
#include <cstring>

namespace travik::terminal {

namespace {

constexpr std::uint8_t kCr = 0x0D;
constexpr std::uint8_t kLf = 0x0A;
constexpr std::uint8_t kTab = 0x09;

// The offset of the first `byte` at or after `from` in the chunk, or its size when there is none.
// memchr skips the long runs between line ends many bytes at a time, where a flood would
// otherwise cost a test per byte.
std::size_t findByte(std::span<const std::uint8_t> chunk, std::size_t from, std::uint8_t byte) {
    if (from >= chunk.size())
        return chunk.size();
    const void* at = std::memchr(chunk.data() + from, byte, chunk.size() - from);
    return at ? std::size_t(static_cast<const std::uint8_t*>(at) - chunk.data()) : chunk.size();
}

} // namespace

void ViewLines::append(SharedBytes held) {
    const std::span<const std::uint8_t> chunk = held.bytes;
    if (chunk.empty())
        return;
    const std::size_t base = size_;
    if (!runs_.empty() && continues(runs_.back().held, held)) {
        auto& run = runs_.back().held.bytes;
        run = {run.data(), run.size() + chunk.size()};
    } else {
        runs_.push_back({base, std::move(held)});
    }
    size_ += chunk.size();
    // The line that was open before this chunk may be closed by it; the lines before it are
    // already counted in longestClosedLine_.
    const std::size_t firstChanged = starts_.empty() ? 0 : starts_.size() - 1;
    if (starts_.empty())
        starts_.push_back(static_cast<std::uint32_t>(base));
    const std::size_t n = chunk.size();
    if (rule_ == LineRule::Hex) {
        // Only LF positions are searched, and for an LF at the chunk's start the preceding byte is
        // lastByte_ from the append before. E.g. "A\r\nB" at base 0 adds a start at 3.
        for (std::size_t i = findByte(chunk, 0, kLf); i < n; i = findByte(chunk, i + 1, kLf)) {
            const std::uint8_t before = i == 0 ? lastByte_ : chunk[i - 1];
            if (before == kCr)
                starts_.push_back(static_cast<std::uint32_t>(base + i + 1));
        }
    } else {
        std::size_t i = 0;
        // A CR held back by the last append ends its line now, taking this chunk's first byte with
        // it when that byte is LF.
        if (lastByte_ == kCr) {
            if (chunk[0] == kLf)
                i = 1;
            starts_.push_back(static_cast<std::uint32_t>(base + i));
        }
        // The next CR and LF are cached and searched again only once passed, so each memchr only
        // moves forward.
        std::size_t nextCr = findByte(chunk, i, kCr);
        std::size_t nextLf = findByte(chunk, i, kLf);
        for (;;) {
            if (nextCr < i)
                nextCr = findByte(chunk, i, kCr);
            if (nextLf < i)
                nextLf = findByte(chunk, i, kLf);
            i = std::min(nextCr, nextLf);
            if (i >= n)
                break;
            if (chunk[i] == kCr) {
                // A CR that is the chunk's last byte is held back, because the next append tells
                // whether it starts a CR LF. E.g. "a\rb\r\nc\r" adds starts 2 and 5 and holds the
                // final CR.
                if (i + 1 == n)
                    break;
                if (chunk[i + 1] == kLf)
                    ++i;
            }
            ++i;
            starts_.push_back(static_cast<std::uint32_t>(base + i));
        }
    }
    lastByte_ = chunk[n - 1];
    noteNewCheckpoints();
    noteLineLengthsFrom(firstChanged);
}

void ViewLines::clear() {
    runs_.clear();
    size_ = 0;
    starts_.clear();
    checkpoints_.clear();
    longestClosedLine_ = 0;
}

// Needs at least one run. Runs are in offset order, so upper_bound finds the first run starting
// past offset, and the run before it holds the offset.
std::size_t ViewLines::runOf(std::size_t offset) const {
    // Nearly always the one run of the receive buffer, or the last of a few.
    if (runs_.back().begin <= offset)
        return runs_.size() - 1;
    const auto after =
        std::upper_bound(runs_.begin(), runs_.end(), offset,
                         [](std::size_t at, const Run& run) { return at < run.begin; });
    return std::size_t(after - runs_.begin()) - 1;
}

std::uint8_t ViewLines::at(std::size_t offset) const {
    const Run& run = runs_[runOf(offset)];
    return run.held.bytes[offset - run.begin];
}

std::size_t ViewLines::find(std::size_t from, std::size_t end, std::uint8_t byte) const {
    if (from >= end)
        return end;
    for (std::size_t k = runOf(from); from < end; ++k) {
        const Run& run = runs_[k];
        const std::size_t stop = std::min(end, run.begin + run.held.bytes.size());
        const auto bytes = run.held.bytes.subspan(from - run.begin, stop - from);
        if (const std::size_t i = findByte(bytes, 0, byte); i < bytes.size())
            return from + i;
        from = stop;
    }
    return end;
}

std::size_t ViewLines::indexBytes() const {
    return runs_.capacity() * sizeof(Run) + starts_.capacity() * sizeof(std::uint32_t) +
           checkpoints_.capacity() * sizeof(std::uint32_t);
}

void ViewLines::noteNewCheckpoints() {
    if (rule_ != LineRule::Text)
        return;
    // Each checkpoint is worked out from the one before, so a flood walks every byte once.
    for (std::size_t k = checkpoints_.size(); k * kCheckpointStride < size_; ++k) {
        const std::size_t at = k * kCheckpointStride;
        checkpoints_.push_back(static_cast<std::uint32_t>(columnAt(lineOf(at), at)));
    }
}

std::pair<std::size_t, std::size_t> ViewLines::checkpointBefore(std::size_t begin,
                                                                std::size_t offset) const {
    if (checkpoints_.empty())
        return {begin, 0};
    // Takes the checkpoint at or below offset, or the last one noted; one at or before the line
    // start belongs to an earlier line. E.g. for a line from 5000, offset 9000 gives (8192,
    // checkpoints_[2]) and offset 6000 gives (5000, 0).
    const std::size_t k = std::min(offset / kCheckpointStride, checkpoints_.size() - 1);
    const std::size_t at = k * kCheckpointStride;
    if (at <= begin || at > offset)
        return {begin, 0};
    return {at, checkpoints_[k]};
}

std::size_t ViewLines::columnAt(std::size_t line, std::size_t offset) const {
    const std::size_t begin = starts_[line];
    if (rule_ == LineRule::Hex)
        return offset - begin;
    auto [pos, column] = checkpointBefore(begin, offset);
    // Each tab jumps to the next multiple of kTabWidth, and a tab at offset itself is not counted.
    // E.g. for "ab\tc" to its end, the tab at 2 moves column 2 to 8 and 'c' makes 9.
    for (std::size_t tab = find(pos, offset, kTab); tab < offset; tab = find(pos, offset, kTab)) {
        column += tab - pos;
        column = (column / kTabWidth + 1) * kTabWidth;
        pos = tab + 1;
    }
    return column + (offset - pos);
}

std::size_t ViewLines::offsetAtColumn(std::size_t line, std::size_t column) const {
    const LineSpan span = this->line(line);
    if (rule_ == LineRule::Hex)
        return std::min(span.begin + column, span.end);
    // The last checkpoint of the line that is not past the column.
    std::size_t pos = span.begin;
    std::size_t at = 0;
    for (std::size_t k = (span.begin + kCheckpointStride) / kCheckpointStride;
         k < checkpoints_.size() && k * kCheckpointStride < span.end && checkpoints_[k] <= column;
         ++k) {
        pos = k * kCheckpointStride;
        at = checkpoints_[k];
    }
    while (pos < span.end) {
        const std::size_t tab = find(pos, span.end, kTab);
        if (at + (tab - pos) > column)
            return pos + (column - at);
        if (tab == span.end)
            return span.end;
        at += tab - pos;
        const std::size_t next = (at / kTabWidth + 1) * kTabWidth;
        // The column falls inside the tab's span, so it maps to the tab itself. E.g. in "ab\tc",
        // column 5 gives 2, column 8 gives 3 and column 9 gives the end, 4.
        if (next > column)
            return tab;
        at = next;
        pos = tab + 1;
    }
    return span.end;
}

// Counts the break bytes ending [begin, end): 2 for CR LF, 1 for a lone CR or LF, and 0 otherwise,
// including for an empty range.
std::size_t ViewLines::breakLength(std::size_t begin, std::size_t end) const {
    const std::size_t n = end - begin;
    const std::uint8_t last = n >= 1 ? at(end - 1) : 0;
    if (n >= 2 && last == kLf && at(end - 2) == kCr)
        return 2;
    if (last == kCr || last == kLf)
        return 1;
    return 0;
}

LineSpan ViewLines::line(std::size_t index) const {
    const std::size_t begin = starts_[index];
    const bool last = index + 1 == starts_.size();
    const std::size_t next = last ? size_ : starts_[index + 1];
    if (rule_ == LineRule::Hex)
        return {begin, next};
    if (last) {
        const bool heldBackCr = next > begin && at(next - 1) == kCr;
        return {begin, next - (heldBackCr ? 1 : 0)};
    }
    return {begin, next - breakLength(begin, next)};
}

std::size_t ViewLines::lineOf(std::size_t offset) const {
    if (starts_.empty())
        return 0;
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
    return std::size_t(after - starts_.begin()) - 1;
}

bool ViewLines::hasText() const {
    return starts_.size() > 1 || (starts_.size() == 1 && line(0).size() > 0);
}

std::size_t ViewLines::longestLine() const {
    if (starts_.empty())
        return 0;
    const std::size_t last = starts_.size() - 1;
    // Closed lines are cached, and the last line is measured on each call because it may still
    // grow.
    return std::max(longestClosedLine_, columnAt(last, line(last).end));
}

void ViewLines::noteLineLengthsFrom(std::size_t firstLine) {
    for (std::size_t i = firstLine; i + 1 < starts_.size(); ++i)
        longestClosedLine_ = std::max(longestClosedLine_, columnAt(i, line(i).end));
}

void appendHexText(std::string& out, std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const std::size_t at = out.size();
    // Sized once and then written through a pointer, three characters per byte, with a blank after
    // the last byte too; e.g. 0x3C gives "3C ".
    out.resize(at + bytes.size() * 3);
    char* p = out.data() + at;
    for (std::uint8_t b : bytes) {
        *p++ = kDigits[b >> 4];
        *p++ = kDigits[b & 0x0F];
        *p++ = ' ';
    }
}

void appendShownText(std::string& out, std::span<const std::uint8_t> bytes) {
    const std::size_t at = out.size();
    out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::replace_if(
        out.begin() + std::ptrdiff_t(at), out.end(), [](char c) { return c == '\0' || c == '\f'; },
        ' ');
}

std::string shownTextFile(const ViewLines& lines) {
    std::string out;
    out.reserve(lines.size() + lines.lineCount());
    for (std::size_t i = 0; i < lines.lineCount(); ++i) {
        // CR LF goes only between lines, so the file has no trailing break and an empty view gives
        // an empty string.
        if (i > 0)
            out += "\r\n";
        const LineSpan span = lines.line(i);
        lines.forEachRun(span.begin, span.end,
                         [&](std::span<const std::uint8_t> run) { appendShownText(out, run); });
    }
    return out;
}

std::string ownLinesAfter(const ViewLines& shown, std::span<const std::string> lines) {
    std::string added;
    const std::uint8_t last = shown.size() == 0 ? 0 : shown.at(shown.size() - 1);
    // An empty view, or one whose last byte is CR or LF (held back or not), needs no leading
    // break. E.g. a view ending in 'x' with lines {"a", "b"} gives "\r\na\r\nb\r\n".
    if (shown.size() != 0 && last != '\r' && last != '\n')
        added += "\r\n";
    for (const std::string& line : lines)
        added += line + "\r\n";
    return added;
}

} // namespace travik::terminal
