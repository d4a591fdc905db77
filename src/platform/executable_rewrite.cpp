#include "platform/executable_rewrite.h"

#include "core/firmware/command_baud_record.h"
#include "core/firmware/elf_section.h"
#include "platform/embedded_command_baud.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace travik {

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string failure(const std::string& what, const std::string& file) {
    return what + " " + file + ": " + std::strerror(errno);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now, so that an error of the close itself is seen.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

Expected<Bytes, std::string> readAll(int fd, const std::string& path) {
    Bytes bytes;
    std::uint8_t chunk[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return unexpected(failure("cannot read", path));
        if (n == 0)
            return bytes;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
}

bool writeAll(int fd, const Bytes& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The file's bytes with the record replaced, or why the file holds no record to replace.
Expected<Bytes, std::string> patched(Bytes bytes, std::string_view record,
                                     const std::string& path) {
    const auto section = firmware::FindElfSection(bytes, kCommandBaudSectionName);
    if (!section)
        return unexpected(path + ": " + section.error());
    const std::size_t recordEnd = firmware::kCommandBaudMarker.size() + record.size();
    const auto* start = bytes.data() + section->offset;
    if (section->size < recordEnd ||
        std::string_view(reinterpret_cast<const char*>(start),
                         firmware::kCommandBaudMarker.size()) != firmware::kCommandBaudMarker)
        return unexpected(path + ": the command baud rate record is damaged");
    std::memcpy(bytes.data() + section->offset + firmware::kCommandBaudMarker.size(), record.data(),
                record.size());
    return bytes;
}

std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes the bytes to a new file beside `path` with its owner and permission bits, reads them
// back and compares; gives the new file's name.
Expected<std::string, std::string>
writeVerifiedCopy(const std::string& path, const struct stat& original, const Bytes& bytes) {
    const auto slash = path.find_last_of('/');
    std::string temp = directoryOf(path) + "/." +
                       (slash == std::string::npos ? path : path.substr(slash + 1)) + ".XXXXXX";
    FileDescriptor out(::mkostemp(temp.data(), O_CLOEXEC));
    if (out.get() < 0)
        return unexpected(failure("cannot create a file in", directoryOf(path)));
    auto discard = [&](std::string reason) {
        ::unlink(temp.c_str());
        return unexpected(std::move(reason));
    };
    // The owner first: changing it clears set-user-ID bits, which the mode then restores.
    if (::fchown(out.get(), original.st_uid, original.st_gid) != 0 && errno != EPERM)
        return discard(failure("cannot set the owner of", temp));
    if (::fchmod(out.get(), original.st_mode & 07777) != 0)
        return discard(failure("cannot set the permissions of", temp));
    if (!writeAll(out.get(), bytes) || ::fsync(out.get()) != 0 || !out.close())
        return discard(failure("cannot write", temp));

    FileDescriptor back(::open(temp.c_str(), O_RDONLY | O_CLOEXEC));
    if (back.get() < 0)
        return discard(failure("cannot read back", temp));
    const auto written = readAll(back.get(), temp);
    if (!written)
        return discard(written.error());
    if (*written != bytes)
        return discard(temp + " does not read back as written");
    return temp;
}

} // namespace

Expected<void, std::string> writeCommandBaudRecord(const std::string& path,
                                                   std::string_view record) {
    FileDescriptor in(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat original {};
    if (in.get() < 0 || ::fstat(in.get(), &original) != 0)
        return unexpected(failure("cannot open", path));
    auto bytes = readAll(in.get(), path);
    if (!bytes)
        return unexpected(bytes.error());
    auto changed = patched(std::move(*bytes), record, path);
    if (!changed)
        return unexpected(changed.error());

    const auto temp = writeVerifiedCopy(path, original, *changed);
    if (!temp)
        return unexpected(temp.error());
    if (::rename(temp->c_str(), path.c_str()) != 0) {
        const std::string reason = failure("cannot replace", path);
        ::unlink(temp->c_str());
        return unexpected(reason);
    }
    FileDescriptor directory(::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0)
        ::fsync(directory.get());
    return {};
}

std::string restartExecutable(const std::string& path) {
    std::fflush(nullptr);
    char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
    ::execv(path.c_str(), argv);
    return failure("cannot start", path);
}

} // namespace travik
