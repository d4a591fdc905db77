#include "transfer/file_send_buffer.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace travik::transfer {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

Expected<void, FileSendBuffer::LoadFailure>
FileSendBuffer::load(const std::filesystem::path& path) {
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        return unexpected(errno == ENOENT || errno == ENOTDIR ? LoadFailure::Missing
                                                              : LoadFailure::Unreadable);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || S_ISDIR(info.st_mode))
        return unexpected(LoadFailure::Unreadable);

    // The size the file says it has is only a first guess: it may grow while it is read.
    const auto guess =
        std::min<std::uint64_t>(std::uint64_t(std::max<off_t>(info.st_size, 0)), kCapacity);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(guess + kCheckRoom);
    std::uint32_t size = 0;
    std::vector<std::uint8_t> chunk(64 * 1024);
    while (size < kCapacity) {
        const auto want = std::min<std::size_t>(chunk.size(), kCapacity - size);
        const ssize_t n = ::read(file.get(), chunk.data(), want);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return unexpected(LoadFailure::Unreadable);
        if (n == 0)
            break;
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + n);
        size += std::uint32_t(n);
    }
    bytes.resize(std::size_t(size) + kCheckRoom);
    bytes_ = std::move(bytes);
    size_ = size;
    return {};
}

void FileSendBuffer::assign(std::span<const std::uint8_t> bytes) {
    const auto size = std::uint32_t(std::min<std::size_t>(bytes.size(), kCapacity));
    std::vector<std::uint8_t> stored(std::size_t(size) + kCheckRoom);
    std::copy_n(bytes.begin(), size, stored.begin());
    bytes_ = std::move(stored);
    size_ = size;
}

std::uint32_t FileSendBuffer::storeCheck(terminal::CrcValue crc) {
    const auto wire = terminal::crcWireBytes(crc, terminal::CrcSender::RawFileSend);
    std::copy_n(wire.bytes.begin(), wire.size, bytes_.begin() + size_);
    return std::uint32_t(wire.size);
}

std::span<const std::uint8_t> FileSendBuffer::sendable(std::uint32_t offset,
                                                       std::uint32_t count) const {
    const std::size_t end = std::min(bytes_.size(), std::size_t(offset) + count);
    const std::size_t start = std::min(std::size_t(offset), end);
    return {bytes_.data() + start, end - start};
}

} // namespace travik::transfer
