/*
 * Holds the bytes of a file to send, followed by kCheckRoom spare bytes where storeCheck writes a
 * check value, and hands out slices of both to the sender. load reads a file from disk and refuses
 * one that is missing, irregular, unreadable or larger than kCapacity, leaving the buffer as it
 * was. assign takes bytes from memory and cuts them at kCapacity. Both leave bytes_ exactly size_
 * + kCheckRoom long, which storeCheck and sendable rely on.
 */
#include "transfer/file_send_buffer.h"

#include "core/common/regular_file.h"

#include <algorithm>
#include <fstream>

namespace travik::transfer {

Expected<void, FileSendBuffer::LoadError> FileSendBuffer::load(const std::filesystem::path& path) {
    std::error_code error;
    // With the error_code overload, a failure to read the status gives an unknown type, which
    // exists treats as not existing, so the file is refused as Missing rather than throwing.
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        return unexpected(LoadFailure::Missing);
    if (IrregularFileReason(path.c_str()))
        return unexpected(LoadFailure::Unreadable);
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return unexpected(LoadFailure::Unreadable);

    // The size the file says it has is only a first guess: it may grow while it is read, so
    // what was read decides. One byte more than the buffer holds is enough to refuse the file.
    constexpr std::size_t kReadLimit = std::size_t(kCapacity) + 1;
    // The reserve is capped at kCapacity. When the size cannot be read, only the check room is
    // reserved.
    const auto guess = std::min<std::uintmax_t>(std::filesystem::file_size(path, error), kCapacity);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(error ? kCheckRoom : guess + kCheckRoom);
    std::vector<char> chunk(64 * 1024);
    // Reads 64 KiB chunks until kReadLimit bytes are in or the stream stops. gcount takes in the
    // short last read.
    while (bytes.size() < kReadLimit && file) {
        const auto want = std::min<std::size_t>(chunk.size(), kReadLimit - bytes.size());
        file.read(chunk.data(), std::streamsize(want));
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + file.gcount());
    }
    // Only bad() is an error, because reaching the end of the file sets failbit on the short last
    // read.
    if (file.bad())
        return unexpected(LoadFailure::Unreadable);
    if (bytes.size() > kCapacity) {
        // The reported size is the larger of the size now on disk and the bytes read, so a file
        // that grew is shown at least as large as what was read. A size that cannot be read counts
        // as 0.
        const auto now = std::filesystem::file_size(path, error);
        return unexpected(LoadError{LoadFailure::TooLarge,
                                    std::max<std::uint64_t>(error ? 0 : now, bytes.size())});
    }
    const auto size = std::uint32_t(bytes.size());
    // The check room after the data is zero-filled.
    bytes.resize(std::size_t(size) + kCheckRoom);
    bytes_ = std::move(bytes);
    size_ = size;
    return {};
}

void FileSendBuffer::assign(std::span<const std::uint8_t> bytes) {
    // Bytes past kCapacity are dropped without notice. The room after the data starts as zeros.
    const auto size = std::uint32_t(std::min<std::size_t>(bytes.size(), kCapacity));
    std::vector<std::uint8_t> stored(std::size_t(size) + kCheckRoom);
    std::copy_n(bytes.begin(), size, stored.begin());
    bytes_ = std::move(stored);
    size_ = size;
}

std::uint32_t FileSendBuffer::storeCheck(terminal::CrcValue crc) {
    // This needs a load or an assign first, because it writes into bytes_ starting at size_. It
    // returns how many bytes the check takes.
    const auto wire = terminal::crcWireBytes(crc, terminal::CrcSender::RawFileSend);
    std::copy_n(wire.bytes.begin(), wire.size, bytes_.begin() + size_);
    return std::uint32_t(wire.size);
}

std::span<const std::uint8_t> FileSendBuffer::sendable(std::uint32_t offset,
                                                       std::uint32_t count) const {
    // Both ends are clamped to the buffer, check room included. For example, offset 10 and count 5
    // on a 12-byte buffer give bytes 10 and 11, and an offset past the end gives an empty span.
    const std::size_t end = std::min(bytes_.size(), std::size_t(offset) + count);
    const std::size_t start = std::min(std::size_t(offset), end);
    return {bytes_.data() + start, end - start};
}

} // namespace travik::transfer
