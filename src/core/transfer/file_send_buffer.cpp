/*
 * Loads a file, or takes given bytes, into one vector that has kCheckRoom spare bytes after the
 * data, where storeCheck later writes a check value. A load reads until end of file or until one
 * byte past kCapacity. It then either refuses the file as TooLarge or sets bytes_ and size_
 * together, so a failed load changes nothing. sendable hands out slices across the data and the
 * check value.
 */
#include "core/transfer/file_send_buffer.h"

#include "core/common/fd_io.h"
#include "core/common/localized_text.h"
#include "core/common/regular_file.h"
#include "core/common/system_error_text.h"

#include <algorithm>
#include <cerrno>

namespace travik::transfer {

namespace {

FileSendBuffer::LoadError unreadable(LocalizedString reason) {
    FileSendBuffer::LoadError error(FileSendBuffer::LoadFailure::Unreadable);
    error.reason = std::move(reason);
    return error;
}

FileSendBuffer::LoadError readFailed(int error) {
    return unreadable({SystemErrorText(error, kChineseLanguage), SystemErrorText(error, 0)});
}

} // namespace

Expected<void, FileSendBuffer::LoadError> FileSendBuffer::load(const std::filesystem::path& path) {
    // A FIFO or a device in the file's place is refused with its reason, never waited on.
    auto opened = OpenSizedRegularFile(path.c_str());
    if (!opened) {
        if (opened.error().missing)
            return unexpected(LoadFailure::Missing);
        return unexpected(unreadable(opened.error().reason));
    }
    const int fd = opened->fd.get();
    const std::size_t guess = std::min<std::size_t>(std::size_t(opened->size), kCapacity);

    // The size the file says it has is only a first guess: it may grow while it is read, so
    // what was read decides. One byte more than the buffer holds is enough to refuse the file.
    constexpr std::size_t kReadLimit = std::size_t(kCapacity) + 1;
    std::vector<std::uint8_t> bytes;
    // Reserving for the stated size, capped at kCapacity, avoids regrowing while a file that keeps
    // its size is read.
    bytes.reserve(guess + kCheckRoom);
    std::vector<std::uint8_t> chunk(64 * 1024);
    while (bytes.size() < kReadLimit) {
        const auto want = std::min<std::size_t>(chunk.size(), kReadLimit - bytes.size());
        const ssize_t got = ReadRetrying(fd, chunk.data(), want);
        // errno is read right after the failed call, before anything else can change it.
        if (got < 0)
            return unexpected(readFailed(errno));
        if (got == 0)
            break;
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
    }
    if (bytes.size() > kCapacity) {
        std::error_code error;
        const auto now = std::filesystem::file_size(path, error);
        // Reports the larger of the file's current size (or 0 if it cannot be had) and the bytes
        // read; e.g. a 20 MiB file stops the reading at 16777217 bytes and reports its full size.
        return unexpected(LoadError{LoadFailure::TooLarge,
                                    std::max<std::uint64_t>(error ? 0 : now, bytes.size())});
    }
    const auto size = std::uint32_t(bytes.size());
    bytes.resize(std::size_t(size) + kCheckRoom);
    bytes_ = std::move(bytes);
    size_ = size;
    return {};
}

void FileSendBuffer::assign(std::span<const std::uint8_t> bytes) {
    // Longer input is cut to kCapacity without an error.
    const auto size = std::uint32_t(std::min<std::size_t>(bytes.size(), kCapacity));
    std::vector<std::uint8_t> stored(std::size_t(size) + kCheckRoom);
    std::copy_n(bytes.begin(), size, stored.begin());
    bytes_ = std::move(stored);
    size_ = size;
}

std::uint32_t FileSendBuffer::storeCheck(terminal::CrcValue crc) {
    const auto wire = terminal::crcWireBytes(crc, terminal::CrcSender::RawFileSend);
    // Writes over the start of the room after the data; room bytes beyond wire.size keep their
    // earlier contents.
    std::copy_n(wire.bytes.begin(), wire.size, bytes_.begin() + size_);
    return std::uint32_t(wire.size);
}

std::span<const std::uint8_t> FileSendBuffer::sendable(std::uint32_t offset,
                                                       std::uint32_t count) const {
    // Clamps to bytes_.size(), which includes the check room, so a count past the data yields
    // check bytes and an offset past everything yields an empty span. E.g. with 10 data bytes,
    // sendable(8, 256) gives offsets 8 to 13.
    const std::size_t end = std::min(bytes_.size(), std::size_t(offset) + count);
    const std::size_t start = std::min(std::size_t(offset), end);
    return {bytes_.data() + start, end - start};
}

} // namespace travik::transfer
