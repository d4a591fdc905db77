/*
 * Small POSIX helpers: a read and a write that go on after signals, and the folder sync that makes
 * a rename last.
 */
#include "core/common/fd_io.h"

#include "core/common/unique_fd.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace travik {

ssize_t ReadRetrying(int fd, void* into, std::size_t most) {
    for (;;) {
        const ssize_t got = ::read(fd, into, most);
        // Any error other than EINTR is returned with errno as read(2) left it.
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

bool WriteAll(int fd, const void* bytes, std::size_t size) {
    const auto* next = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t n = ::write(fd, next, size);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that wrote nothing also ends the loop with false, so the loop cannot spin
        // forever.
        if (n <= 0)
            return false;
        next += n;
        size -= std::size_t(n);
    }
    return true;
}

std::string DirectoryOf(std::string_view path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string_view::npos)
        return ".";
    // "dir/a.txt" gives "dir", "/a.txt" gives "/", and "a.txt" gives ".".
    return slash == 0 ? "/" : std::string(path.substr(0, slash));
}

void SyncDirectory(const std::string& directory) {
    const UniqueFd fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder that cannot be opened is skipped, and the result of fsync is not looked at.
    if (fd)
        ::fsync(fd.get());
}

} // namespace travik
