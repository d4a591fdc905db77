#include "core/common/regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace travik {

namespace {

std::optional<std::string_view> reasonFor(const struct stat& info) {
    if (S_ISREG(info.st_mode))
        return std::nullopt;
    return S_ISDIR(info.st_mode) ? "is a directory" : "is not a regular file";
}

FileOpenFailure systemFailure(const char* what, int error) {
    return {error == ENOENT, false, std::string(what) + ": " + std::strerror(error)};
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

} // namespace

std::optional<std::string_view> IrregularFileReason(const char* path) {
    struct stat info {};
    if (::stat(path, &info) != 0)
        return std::nullopt;
    return reasonFor(info);
}

Expected<int, FileOpenFailure> OpenRegularFile(const char* path) {
    if (const auto irregular = IrregularFileReason(path))
        return unexpected(FileOpenFailure{false, false, std::string(*irregular)});
    // Without O_NONBLOCK a FIFO put in the file's place after the check would still block here.
    Descriptor fd(::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return unexpected(systemFailure("cannot open", errno));
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return unexpected(systemFailure("cannot open", errno));
    if (const auto irregular = reasonFor(info))
        return unexpected(FileOpenFailure{false, false, std::string(*irregular)});
    return fd.release();
}

Expected<std::string, FileOpenFailure> ReadRegularFile(const char* path, std::size_t maxBytes) {
    auto opened = OpenRegularFile(path);
    if (!opened)
        return unexpected(opened.error());
    const Descriptor fd(*opened);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return unexpected(systemFailure("read failed", errno));
    if (std::size_t(info.st_size) > maxBytes)
        return unexpected(FileOpenFailure{false, true, "the file is too large"});
    std::string bytes;
    // The size is a first guess: the file may grow or shrink while it is read.
    bytes.reserve(std::size_t(info.st_size));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return unexpected(systemFailure("read failed", errno));
        if (got == 0)
            return bytes;
        if (bytes.size() + std::size_t(got) > maxBytes)
            return unexpected(FileOpenFailure{false, true, "the file is too large"});
        bytes.append(chunk, std::size_t(got));
    }
}

} // namespace travik
