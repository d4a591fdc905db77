#pragma once

#include "core/common/expected.h"
#include "core/common/localized_text.h"
#include "core/terminal/crc_kind.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace travik::transfer {

// The bytes a raw send or a YModem send takes: a file as read or an image range, at most
// 16 MiB, with room after them for the check value a raw send appends.
class FileSendBuffer {
public:
    static constexpr std::uint32_t kCapacity = 16'777'216;
    static constexpr std::uint32_t kCheckRoom = 4;

    enum class LoadFailure {
        Missing,    // no such file
        Unreadable, // there, but it cannot be opened or read
        TooLarge    // more than kCapacity bytes read
    };
    struct LoadError {
        LoadError() = default;
        // From the reason alone too, as the failures that need no size are given.
        LoadError(LoadFailure why, std::uint64_t size = 0) : failure(why), fileSize(size) {}

        LoadFailure failure = LoadFailure::Unreadable;
        // TooLarge: the file's size, at least the bytes read.
        std::uint64_t fileSize = 0;
        // Unreadable: why, in both interface languages.
        LocalizedString reason;
    };
    // Takes the whole file, of at most kCapacity bytes. A failed load leaves the buffer as it
    // was.
    Expected<void, LoadError> load(const std::filesystem::path& path);
    // Takes the first kCapacity of bytes (an image never has more).
    void assign(std::span<const std::uint8_t> bytes);

    // The data bytes, without a check value.
    std::uint32_t size() const { return size_; }
    std::span<const std::uint8_t> data() const { return {bytes_.data(), size_}; }

    // Stores the check value right after the data, in the raw send's byte order, and gives the
    // number of bytes it takes there (2 or 4).
    std::uint32_t storeCheck(terminal::CrcValue crc);
    // Bytes [offset, offset + count) of the data and of the check value stored after it, cut at
    // the end of the check value's room.
    std::span<const std::uint8_t> sendable(std::uint32_t offset, std::uint32_t count) const;

private:
    // The data, then kCheckRoom bytes.
    std::vector<std::uint8_t> bytes_ = std::vector<std::uint8_t>(kCheckRoom);
    std::uint32_t size_ = 0;
};

} // namespace travik::transfer
