/*
 * Assembles a firmware image from address-tagged data runs in a 16 MiB buffer, with a bitmap of
 * one bit per address recording what was written. place sends each run down one of three paths:
 * stored, skipped beyond the image, or an error when it runs past 0xFFFFFF. store rejects a
 * second, different value for an address and notes the line that reached 0xFFFFFF, while skip
 * counts runs beyond the image and notes a run beginning at 0x1000000, so data meeting at the
 * image end are caught in either order. finish turns the skip totals into a warning, fills
 * unwritten addresses between the lowest and highest stored byte with 0xFF and moves the buffer
 * into an Image; being rvalue-qualified, it comes last.
 */
#include "core/firmware/image_builder.h"

#include "core/firmware/hex_text.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <new>
#include <string>

namespace travik::firmware {

namespace {

// Addresses per word of the written bitmap: 16 MiB of addresses take 262144 words.
constexpr std::uint32_t kWordBits = 64;

// Six digits cover every address inside the image, e.g. 0x00ABCD.
std::string Hex(std::uint64_t value) {
    return HexNumber(value, 6);
}

// The bits of one word of the written map that cover addresses pos up to end.
struct WordSpan {
    std::uint32_t word;
    std::uint32_t count;
    std::uint64_t mask;
};

LoadError TooLarge(std::size_t line, const LocalizedString& detail) {
    return {LoadErrorKind::CrossesImageEnd,
            line,
            {"映像大于 16 MiB：" + detail.zh, "image larger than 16 MiB: " + detail.en},
            {}};
}

std::string Counted(std::uint64_t count, const char* noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// E.g. pos 70, end 200: word 1, bit 6, count min(58, 130) = 58, mask bits 6 to 63. A full word is
// handled apart because shifting 1 by 64 is undefined.
WordSpan SpanAt(std::uint32_t pos, std::uint32_t end) {
    const std::uint32_t bit = pos % kWordBits;
    const std::uint32_t count = std::min(kWordBits - bit, end - pos);
    const std::uint64_t ones = count == kWordBits ? ~0ULL : (1ULL << count) - 1;
    return {pos / kWordBits, count, ones << bit};
}

} // namespace

Expected<void, LoadError> ImageBuilder::place(std::span<const DataRun> runs, std::size_t line) {
    for (const DataRun& run : runs) {
        if (run.bytes.empty())
            continue;
        // Computed in 64 bits so address plus size cannot wrap before the comparisons.
        const std::uint64_t end = run.address + run.bytes.size();
        if (run.address >= ImageBuffer::kSize) {
            if (auto skipped = skip(run, line); !skipped)
                return skipped;
        } else if (end > ImageBuffer::kSize) {
            const std::string from = Hex(run.address);
            const std::string to = Hex(end - 1);
            return unexpected(
                TooLarge(line, {"从 " + from + " 到 " + to + " 的数据越过 0xFFFFFF",
                                "data from " + from + " to " + to + " run past 0xFFFFFF"}));
        } else if (auto stored = store(static_cast<std::uint32_t>(run.address), run.bytes, line);
                   !stored) {
            return stored;
        }
    }
    return {};
}

Expected<void, LoadError> ImageBuilder::skip(const DataRun& run, std::size_t line) {
    // Only a run starting exactly at 0x1000000 can continue data that ended at 0xFFFFFF; if such
    // data are already stored it is an error, otherwise its line is kept for store to check.
    if (run.address == ImageBuffer::kSize) {
        if (lastAddressLine_ != 0) {
            const std::string other = std::to_string(lastAddressLine_);
            return unexpected(
                TooLarge(line, {"0x1000000 处的数据接续第 " + other + " 行 0xFFFFFF 处的数据",
                                "data at 0x1000000 continue those at 0xFFFFFF of line " + other}));
        }
        if (pastEndLine_ == 0)
            pastEndLine_ = line;
    }
    skipped_.bytes += run.bytes.size();
    skipped_.records += 1;
    skipped_.low = std::min(skipped_.low, run.address);
    skipped_.high = std::max(skipped_.high, run.address + run.bytes.size());
    if (skipped_.firstLine == 0)
        skipped_.firstLine = line;
    return {};
}

Expected<void, LoadError>
ImageBuilder::store(std::uint32_t address, std::span<const std::uint8_t> bytes, std::size_t line) {
    // Both buffers come into being on the first stored run, so a file whose runs are all skipped
    // allocates neither.
    if (!buffer_.data()) {
        buffer_ = ImageBuffer::allocate();
        // calloc takes fresh pages that are zero already, so only the words an image reaches
        // are ever touched: a small image loads without clearing 2 MiB.
        written_.reset(static_cast<std::uint64_t*>(
            std::calloc(ImageBuffer::kSize / kWordBits, sizeof(std::uint64_t))));
        if (!written_)
            throw std::bad_alloc();
    }
    const auto end = static_cast<std::uint32_t>(address + bytes.size());
    std::uint8_t* image = buffer_.data();
    for (std::uint32_t pos = address; pos < end;) {
        const WordSpan span = SpanAt(pos, end);
        // Walks the set bits of the overlap with already written addresses, clearing the lowest
        // each step; writing the same value again is accepted.
        for (std::uint64_t clash = written_[span.word] & span.mask; clash != 0;
             clash &= clash - 1) {
            const std::uint32_t at = span.word * kWordBits + std::countr_zero(clash);
            const std::uint8_t now = bytes[at - address];
            if (image[at] != now) {
                const std::string held = HexNumber(image[at], 2);
                const std::string given = HexNumber(now, 2);
                return unexpected(LoadError{
                    LoadErrorKind::ConflictingData,
                    line,
                    {"地址 " + Hex(at) + " 已有 " + held + "，本记录给出 " + given,
                     "address " + Hex(at) + " holds " + held + ", this record gives " + given},
                    {}});
            }
        }
        written_[span.word] |= span.mask;
        pos += span.count;
    }
    // Mirror of the check in skip, covering the order in which the run beyond the image came
    // first.
    if (end == ImageBuffer::kSize) {
        if (pastEndLine_ != 0) {
            const std::string other = std::to_string(pastEndLine_);
            return unexpected(
                TooLarge(line, {"0xFFFFFF 处的数据在第 " + other + " 行的 0x1000000 处继续",
                                "data at 0xFFFFFF go on at 0x1000000 on line " + other}));
        }
        if (lastAddressLine_ == 0)
            lastAddressLine_ = line;
    }
    // The bytes are copied only after the checks above pass, and the image range then grows to
    // cover them.
    std::memcpy(image + address, bytes.data(), bytes.size());
    low_ = std::min(low_, address);
    high_ = std::max(high_, end);
    return {};
}

void ImageBuilder::fillGaps() {
    std::uint8_t* image = buffer_.data();
    for (std::uint32_t pos = low_; pos < high_;) {
        const WordSpan span = SpanAt(pos, high_);
        const std::uint64_t missing = ~written_[span.word] & span.mask;
        // A span with no written address is filled by one memset; a partly written one byte by
        // byte through its clear bits.
        if (missing == span.mask) {
            std::memset(image + pos, 0xFF, span.count);
        } else {
            for (std::uint64_t gap = missing; gap != 0; gap &= gap - 1)
                image[span.word * kWordBits + std::countr_zero(gap)] = 0xFF;
        }
        pos += span.count;
    }
}

ImageResult ImageBuilder::finish(ImageFileTypeCode fileType) && {
    std::vector<LoadWarning> warnings;
    if (skipped_.records != 0) {
        const std::string first = std::to_string(skipped_.firstLine);
        warnings.push_back(
            {LoadWarningKind::SkippedBeyondImage,
             skipped_.firstLine,
             {"已跳过 16 MiB 映像之外 " + Hex(skipped_.low) + " 到 " + Hex(skipped_.high - 1) +
                  " 的 " + std::to_string(skipped_.bytes) + " 个字节（第 " + first + " 行起的 " +
                  std::to_string(skipped_.records) + " 条记录）",
              Counted(skipped_.bytes, "byte") + " at " + Hex(skipped_.low) + " to " +
                  Hex(skipped_.high - 1) + " beyond the 16 MiB image skipped (" +
                  Counted(skipped_.records, "record") + " from line " + first + " on)"}});
    }
    // high_ stays 0 until a non-empty run is stored, so 0 means nothing was placed; any skip
    // warning is folded into the error text.
    if (high_ == 0) {
        LocalizedString reason{"没有可发送的数据", "no data to send"};
        if (!warnings.empty()) {
            reason.zh += "：" + warnings.front().reason.zh;
            reason.en += ": " + warnings.front().reason.en;
        }
        return unexpected(LoadError{LoadErrorKind::NoData, 0, std::move(reason), {}});
    }
    // The skip warning comes first, then the readers' own warnings in the order they were given.
    warnings.insert(warnings.end(), std::make_move_iterator(warnings_.begin()),
                    std::make_move_iterator(warnings_.end()));
    fillGaps();
    // The bitmap is freed once the gaps are filled; the buffer moves into the Image.
    written_.reset();
    return LoadedImage{Image(fileType, std::move(buffer_), low_, high_), std::move(warnings)};
}

} // namespace travik::firmware
