#include "core/terminal/view_lines.h"

#include <algorithm>
#include <cstring>

namespace travik::terminal {

namespace {

constexpr std::uint8_t kCr = 0x0D;
constexpr std::uint8_t kLf = 0x0A;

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

void ViewLines::append(std::span<const std::uint8_t> chunk) {
    if (chunk.empty())
        return;
    const std::size_t base = bytes_.size();
    bytes_.insert(bytes_.end(), chunk.begin(), chunk.end());
    const std::size_t firstChanged = starts_.empty() ? 0 : starts_.size() - 1;
    if (starts_.empty())
        starts_.push_back(static_cast<std::uint32_t>(base));
    const std::size_t n = chunk.size();
    if (rule_ == LineRule::Hex) {
        for (std::size_t i = findByte(chunk, 0, kLf); i < n; i = findByte(chunk, i + 1, kLf)) {
            const std::uint8_t before = i == 0 ? lastByte_ : chunk[i - 1];
            if (before == kCr)
                starts_.push_back(static_cast<std::uint32_t>(base + i + 1));
        }
    } else {
        std::size_t i = 0;
        if (lastByte_ == kCr) {
            if (chunk[0] == kLf)
                i = 1;
            starts_.push_back(static_cast<std::uint32_t>(base + i));
        }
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
    noteLineLengthsFrom(firstChanged);
}

void ViewLines::clear() {
    bytes_.clear();
    starts_.clear();
    longestClosedLine_ = 0;
}

std::size_t ViewLines::breakLength(std::size_t begin, std::size_t end) const {
    const std::size_t n = end - begin;
    if (n >= 2 && bytes_[end - 2] == kCr && bytes_[end - 1] == kLf)
        return 2;
    if (n >= 1 && (bytes_[end - 1] == kCr || bytes_[end - 1] == kLf))
        return 1;
    return 0;
}

LineSpan ViewLines::line(std::size_t index) const {
    const std::size_t begin = starts_[index];
    const bool last = index + 1 == starts_.size();
    const std::size_t next = last ? bytes_.size() : starts_[index + 1];
    if (rule_ == LineRule::Hex)
        return {begin, next};
    if (last) {
        const bool heldBackCr = next > begin && bytes_[next - 1] == kCr;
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
    return starts_.empty() ? 0 : std::max(longestClosedLine_, line(starts_.size() - 1).size());
}

void ViewLines::noteLineLengthsFrom(std::size_t firstLine) {
    for (std::size_t i = firstLine; i + 1 < starts_.size(); ++i)
        longestClosedLine_ = std::max(longestClosedLine_, line(i).size());
}

void appendHexText(std::string& out, std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const std::size_t at = out.size();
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
    out.reserve(lines.bytes().size() + lines.lineCount());
    for (std::size_t i = 0; i < lines.lineCount(); ++i) {
        if (i > 0)
            out += "\r\n";
        const LineSpan span = lines.line(i);
        appendShownText(out, lines.bytes().subspan(span.begin, span.size()));
    }
    return out;
}

} // namespace travik::terminal
