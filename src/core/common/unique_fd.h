#pragma once

#include <unistd.h>
#include <utility>

namespace travik {

// A file descriptor closed when its holder goes; -1 holds none.
class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) {
            close();
            fd_ = other.release();
        }
        return *this;
    }
    ~UniqueFd() { close(); }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // The descriptor becomes the caller's.
    int release() { return std::exchange(fd_, -1); }
    // Closes now, so that an error of the close itself is seen; true when it closed cleanly.
    bool close() {
        if (fd_ < 0)
            return true;
        return ::close(release()) == 0;
    }

private:
    int fd_;
};

} // namespace travik
