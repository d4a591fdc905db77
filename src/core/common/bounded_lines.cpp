/*
 * Reads a text file in 64 KiB chunks only as far as its LineLimits allow, and turns each way the
 * read can fail into a message. ReadBoundedLines opens the file with OpenSizedRegularFile and
 * refuses it by size first. It then appends each chunk to one buffer and asks a LineScanner
 * whether the lines wanted are complete. The scanner keeps its place between calls, so each call
 * looks only at bytes it has not seen yet; when it reports Done, the buffer is cut at the end it
 * gives.
 */
#include "core/common/bounded_lines.h"

#include "core/common/fd_io.h"
#include "core/common/localized_text.h"
#include "core/common/system_error_text.h"
#include "core/common/text_encoding.h"

#include <cerrno>
#include <unistd.h>

namespace travik {

namespace {

constexpr LocalizedText kTooLarge{"文件太大: ", "the file is too large: "};
constexpr LocalizedText kBytesAtMost{" 字节, 最多 ", " bytes, at most "};
constexpr LocalizedText kBytes{" 字节", " bytes"};
constexpr LocalizedText kLine{"第 ", "line "};
constexpr LocalizedText kLongerThan{" 行超过 ", " is longer than "};

LinesReadFailure openFailure(FileOpenFailure failure) {
    LinesReadFailure f;
    f.open = std::move(failure);
    return f;
}

LinesReadFailure readFailure(int error) {
    return openFailure(FailedRead(error));
}

LinesReadFailure tooLarge(std::uint64_t fileBytes, std::uint64_t maxFileBytes) {
    LinesReadFailure f;
    f.kind = LinesReadFailure::TooLarge;
    f.fileBytes = fileBytes;
    f.maxFileBytes = maxFileBytes;
    return f;
}

// Where the first CR or LF at or after `from` is in one-byte text; `size` when there is none.
std::size_t lineEndFrom(const char* bytes, std::size_t from, std::size_t size) {
    while (from < size && bytes[from] != '\r' && bytes[from] != '\n')
        ++from;
    return from;
}

class LineScanner {
public:
    explicit LineScanner(const LineLimits& limits) : limits_(limits) {}

    enum class Step { More, Done, LineTooLong };

    // `bytes` holds everything read so far; `atEnd`: nothing more comes.
    Step scan(const std::string& bytes, bool atEnd) {
        // The encoding is fixed once: on the first call with at least two bytes, or at the end of
        // a shorter file. Only a UTF-16 mark changes it; a UTF-8 mark leaves units one byte wide.
        if (width_ == 0) {
            if (bytes.size() < 2 && !atEnd)
                return Step::More;
            const auto mark = FindByteOrderMark(bytes);
            if (mark && IsUtf16(mark->encoding))
                encoding_ = mark->encoding;
            width_ = CodeUnitSize(encoding_);
        }
        for (; scanned_ + width_ <= bytes.size(); scanned_ += width_) {
            // One-byte text jumps straight to the next CR or LF. After a CR the scan goes unit by
            // unit, since the next unit decides whether an LF belongs to that CR.
            if (width_ == 1 && !afterCr_) {
                scanned_ = lineEndFrom(bytes.data(), scanned_, bytes.size());
                if (scanned_ == bytes.size())
                    break;
            }
            const unsigned unit = CodeUnitAt(bytes, scanned_, encoding_);
            // This is the LF of a CR LF pair. The line was already counted at its CR, so only the
            // line start moves past the LF.
            if (afterCr_ && unit == '\n') {
                lineStart_ = scanned_ + width_;
                afterCr_ = false;
                if (lines_ == limits_.maxLines)
                    return done(lineStart_);
                continue;
            }
            // The last line wanted ended in a CR that no LF follows.
            if (lines_ == limits_.maxLines)
                return done(lineStart_);
            afterCr_ = unit == '\r';
            if (unit != '\r' && unit != '\n')
                continue;
            // The length leaves the line end out. With a bound of 4, "abcd\n" passes and "abcde\n"
            // stops here, since 5 > 4.
            if (scanned_ - lineStart_ > lineBound())
                return Step::LineTooLong;
            ++lines_;
            lineStart_ = scanned_ + width_;
            // After a CR the next character tells whether the line's end goes on.
            if (lines_ == limits_.maxLines && !afterCr_)
                return done(lineStart_);
        }
        // Getting here with every wanted line counted means the last one ended in a CR at the end
        // of the bytes read. Whether an LF follows is unknown, so more bytes are asked for unless
        // the file has ended.
        if (lines_ == limits_.maxLines)
            return atEnd ? done(lineStart_) : Step::More;
        // A line still without its end is checked now, so an overlong line stops the read before
        // its end is ever read.
        if (bytes.size() - lineStart_ > lineBound())
            return Step::LineTooLong;
        return atEnd ? done(bytes.size()) : Step::More;
    }

    // The line being read when a scan stopped, from 1.
    std::size_t currentLine() const { return lines_ + 1; }
    std::size_t lineBound() const {
        // With no function set, every line is unbounded.
        return limits_.maxLineBytes ? limits_.maxLineBytes(currentLine())
                                    : std::numeric_limits<std::size_t>::max();
    }
    // Where the lines wanted end.
    std::size_t end() const { return end_; }

private:
    Step done(std::size_t end) {
        end_ = end;
        return Step::Done;
    }

    const LineLimits& limits_;
    // The encoding's code units, once the start of the file told: UTF-16 by its byte-order
    // mark, one byte a unit otherwise.
    TextEncoding encoding_ = TextEncoding::Utf8;
    std::size_t width_ = 0; // bytes a unit; 0 until the start of the file told
    std::size_t scanned_ = 0;
    std::size_t lineStart_ = 0;
    std::size_t lines_ = 0;
    bool afterCr_ = false;
    std::size_t end_ = 0;
};

} // namespace

Expected<std::string, LinesReadFailure> ReadBoundedLines(const char* path,
                                                         const LineLimits& limits) {
    auto opened = OpenSizedRegularFile(path);
    if (!opened)
        return unexpected(openFailure(opened.error()));
    // The size taken at opening refuses an oversized file before any byte is read.
    if (limits.maxFileBytes && opened->size > *limits.maxFileBytes)
        return unexpected(tooLarge(opened->size, *limits.maxFileBytes));

    LineScanner scanner(limits);
    std::string bytes;
    char chunk[64 * 1024];
    for (;;) {
        // A read of 0 bytes is the end of the file and is passed to the scanner as atEnd.
        const ssize_t got = ReadRetrying(opened->fd.get(), chunk, sizeof chunk);
        if (got < 0)
            return unexpected(readFailure(errno));
        bytes.append(chunk, std::size_t(got));
        // The file may have grown since its size was taken.
        if (limits.maxFileBytes && bytes.size() > *limits.maxFileBytes)
            return unexpected(tooLarge(bytes.size(), *limits.maxFileBytes));
        switch (scanner.scan(bytes, got == 0)) {
        case LineScanner::Step::More:
            continue;
        case LineScanner::Step::Done:
            // Bytes after the last wanted line are dropped, even those that came in the same
            // chunk.
            bytes.resize(scanner.end());
            return bytes;
        case LineScanner::Step::LineTooLong: {
            LinesReadFailure f;
            f.kind = LinesReadFailure::LineTooLong;
            f.line = scanner.currentLine();
            f.maxLineBytes = scanner.lineBound();
            return unexpected(f);
        }
        }
    }
}

std::string LinesReadReason(const LinesReadFailure& failure, int uiLanguage) {
    switch (failure.kind) {
    case LinesReadFailure::TooLarge:
        return std::string(kTooLarge.in(uiLanguage)) + std::to_string(failure.fileBytes) +
               std::string(kBytesAtMost.in(uiLanguage)) + std::to_string(failure.maxFileBytes) +
               std::string(kBytes.in(uiLanguage));
    case LinesReadFailure::LineTooLong:
        return std::string(kLine.in(uiLanguage)) + std::to_string(failure.line) +
               std::string(kLongerThan.in(uiLanguage)) + std::to_string(failure.maxLineBytes) +
               std::string(kBytes.in(uiLanguage));
    case LinesReadFailure::Open:
        break;
    }
    // An open failure with an errno is told in the system's words; the reader's own reasons use
    // their stored text.
    if (failure.open.error != 0)
        return SystemErrorText(failure.open.error, uiLanguage);
    return failure.open.reason.in(uiLanguage);
}

} // namespace travik
