/*
 * Cuts image text, fed in chunks, into lines for an ImageTextReader. feed holds back trailing
 * Ctrl-Z characters, split finds the line ends, and emit counts each line, drops blank ones and
 * passes the rest on. The state kept between chunks (partial_, afterCr_, heldCtrlZ_, lineCount_)
 * lets a line or a CR LF pair span a chunk border. finish must follow the last feed to pass on an
 * unterminated last line; ReadImageText shows the order: feed, finish, then the reader's own
 * finish.
 */
#include "core/firmware/line_splitter.h"

#include "core/firmware/image_texts.h"

#include <cstring>

namespace travik::firmware {

namespace {

constexpr char kCtrlZ = 0x1A;

// Offset of the first c at or after from, or the text's size when there is none.
std::size_t Find(std::string_view text, std::size_t from, char c) {
    if (from >= text.size())
        return text.size();
    // from is checked first, so the pointer handed to memchr stays inside the text.
    const void* hit = std::memchr(text.data() + from, c, text.size() - from);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data())
               : text.size();
}

// Built for the line that is too long, numbered as emit would number it.
LoadError TooLong(std::size_t line) {
    const std::string limit = std::to_string(LineSplitter::kMaxLineLength);
    return {LoadErrorKind::LineTooLong,
            line,
            {"行长超过 " + limit + " 个字符", "line is longer than " + limit + " characters"},
            std::string(texts::kLineTooLong)};
}

} // namespace

Expected<void, LoadError> LineSplitter::feed(std::string_view chunk) {
    // A chunk of nothing but Ctrl-Z may still be followed by text, so it is only counted.
    const std::size_t lastText = chunk.find_last_not_of(kCtrlZ);
    if (lastText == std::string_view::npos) {
        heldCtrlZ_ += chunk.size();
        return {};
    }
    // More text follows, so the held Ctrl-Z were part of the text after all; they are split first,
    // in their place before this chunk.
    if (heldCtrlZ_ != 0) {
        const std::string held(heldCtrlZ_, kCtrlZ);
        heldCtrlZ_ = 0;
        if (auto done = split(held); !done)
            return done;
    }
    // Ctrl-Z after the chunk's last other character are held back; for example, two text
    // characters then two Ctrl-Z split the two characters and hold 2.
    heldCtrlZ_ = chunk.size() - lastText - 1;
    return split(chunk.substr(0, lastText + 1));
}

Expected<void, LoadError> LineSplitter::split(std::string_view chunk) {
    std::size_t pos = 0;
    // A CR ended the chunk before, so an LF opening this chunk completes that line end and is
    // skipped.
    if (afterCr_ && !chunk.empty()) {
        afterCr_ = false;
        if (chunk.front() == '\n')
            pos = 1;
    }
    // Both ends are searched with memchr; each hit is kept until the scan passes it, so a text
    // with only one kind of line end is still scanned once.
    std::size_t nextCr = Find(chunk, pos, '\r');
    std::size_t nextLf = Find(chunk, pos, '\n');
    while (pos < chunk.size()) {
        if (nextCr < pos)
            nextCr = Find(chunk, pos, '\r');
        if (nextLf < pos)
            nextLf = Find(chunk, pos, '\n');
        const std::size_t end = std::min(nextCr, nextLf);
        // No line end is left, so the rest is the start of a line, kept for the next chunk or for
        // finish.
        if (end == chunk.size())
            return keepPartial(chunk.substr(pos));

        const std::string_view piece = chunk.substr(pos, end - pos);
        // With nothing held, the line is passed on straight from the chunk without copying.
        if (partial_.empty()) {
            if (auto done = emit(piece); !done)
                return done;
        } else {
            // A held start is completed first, which also checks the joined length against the
            // limit.
            if (auto kept = keepPartial(piece); !kept)
                return kept;
            auto done = emit(partial_);
            partial_.clear();
            if (!done)
                return done;
        }
        pos = end + 1;
        // A CR followed by an LF is one line end; a CR that is the chunk's last character leaves
        // this open until the next chunk.
        if (chunk[end] == '\r') {
            if (pos == chunk.size())
                afterCr_ = true;
            else if (chunk[pos] == '\n')
                ++pos;
        }
    }
    return {};
}

Expected<void, LoadError> LineSplitter::finish() {
    if (partial_.empty())
        return {};
    auto done = emit(partial_);
    partial_.clear();
    return done;
}

Expected<void, LoadError> LineSplitter::keepPartial(std::string_view piece) {
    // The limit is checked as pieces are kept, so a line with no end never grows the buffer past
    // 1023 characters; the fault names the line that would come next.
    if (partial_.size() + piece.size() > kMaxLineLength)
        return unexpected(TooLong(lineCount_ + 1));
    partial_.append(piece);
    return {};
}

Expected<void, LoadError> LineSplitter::emit(std::string_view line) {
    // Counted before any check, so blank and failing lines keep the later numbers in step with the
    // file.
    ++lineCount_;
    if (line.size() > kMaxLineLength)
        return unexpected(TooLong(lineCount_));
    // Only spaces and tabs are trimmed; a line of nothing but these is blank and not passed on.
    const std::size_t kept = line.find_last_not_of(" \t");
    if (kept == std::string_view::npos)
        return {};
    return reader_.readLine(line.substr(0, kept + 1), lineCount_);
}

ImageResult ReadImageText(ImageTextReader& reader, std::string_view text) {
    LineSplitter splitter(reader);
    if (auto fed = splitter.feed(text); !fed)
        return unexpected(fed.error());
    if (auto fed = splitter.finish(); !fed)
        return unexpected(fed.error());
    return reader.finish(splitter.lineCount());
}

} // namespace travik::firmware
