#include "core/firmware/image_builder.h"

#include "core/firmware/hex_text.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace travik::firmware {

namespace {

constexpr std::uint32_t kWordBits = 64;

std::string Hex(std::uint64_t value) {
    return HexNumber(value, 6);
}

// The bits of one word of the written map that cover addresses pos up to end.
struct WordSpan {
    std::uint32_t word;
    std::uint32_t count;
    std::uint64_t mask;
};

WordSpan SpanAt(std::uint32_t pos, std::uint32_t end) {
    const std::uint32_t bit = pos % kWordBits;
    const std::uint32_t count = std::min(kWordBits - bit, end - pos);
    const std::uint64_t ones = count == kWordBits ? ~0ULL : (1ULL << count) - 1;
    return {pos / kWordBits, count, ones << bit};
}

} // namespace

Expected<void, LoadError> ImageBuilder::place(std::span<const DataRun> runs, std::size_t line) {
    bool inside = false;
    bool beyond = false;
    for (const DataRun& run : runs) {
        if (run.bytes.empty())
            continue;
        const std::uint64_t end = run.address + run.bytes.size();
        if (end <= ImageBuffer::kSize) {
            inside = true;
        } else if (run.address >= ImageBuffer::kSize) {
            beyond = true;
        } else {
            return unexpected(LoadError{LoadErrorKind::CrossesImageEnd,
                                        line,
                                        "data from " + Hex(run.address) + " to " + Hex(end - 1) +
                                            " runs past the end of the 16 MiB image",
                                        {}});
        }
    }
    if (inside && beyond) {
        return unexpected(LoadError{LoadErrorKind::CrossesImageEnd,
                                    line,
                                    "data of one record lies both inside and beyond the 16 MiB "
                                    "image",
                                    {}});
    }
    if (beyond) {
        warnings_.push_back({line, "data at " + Hex(runs.front().address) +
                                       " lies beyond the 16 MiB image and is skipped"});
        return {};
    }
    for (const DataRun& run : runs) {
        if (run.bytes.empty())
            continue;
        auto stored = store(static_cast<std::uint32_t>(run.address), run.bytes, line);
        if (!stored)
            return stored;
    }
    return {};
}

Expected<void, LoadError>
ImageBuilder::store(std::uint32_t address, std::span<const std::uint8_t> bytes, std::size_t line) {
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
        for (std::uint64_t clash = written_[span.word] & span.mask; clash != 0;
             clash &= clash - 1) {
            const std::uint32_t at = span.word * kWordBits + std::countr_zero(clash);
            const std::uint8_t now = bytes[at - address];
            if (image[at] != now) {
                char values[64];
                std::snprintf(values, sizeof values, " holds 0x%02X, this record gives 0x%02X",
                              image[at], now);
                return unexpected(LoadError{
                    LoadErrorKind::ConflictingData, line, "address " + Hex(at) + values, {}});
            }
        }
        written_[span.word] |= span.mask;
        pos += span.count;
    }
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
        if (missing == span.mask) {
            std::memset(image + pos, 0xFF, span.count);
        } else {
            for (std::uint64_t gap = missing; gap != 0; gap &= gap - 1)
                image[span.word * kWordBits + std::countr_zero(gap)] = 0xFF;
        }
        pos += span.count;
    }
}

LoadedImage ImageBuilder::finish(ImageFileTypeCode fileType) && {
    if (high_ == 0)
        return {Image(fileType, {}, 0, 0), std::move(warnings_)};
    fillGaps();
    written_.reset();
    return {Image(fileType, std::move(buffer_), low_, high_), std::move(warnings_)};
}

} // namespace travik::firmware
