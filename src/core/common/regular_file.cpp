/*
 * Opens and reads files only when they are regular files, and describes each refusal in both
 * interface languages. OpenSizedRegularFile checks the path with stat, opens it, and checks again
 * with fstat on the open descriptor. ReadRegularFile builds on it and enforces a byte limit twice:
 * on the size at opening and on what is actually read.
 */
#include "core/common/regular_file.h"

#include "core/common/fd_io.h"
#include "core/common/system_error_text.h"
#include "core/common/unique_fd.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace travik {

namespace {

constexpr LocalizedText kIsDirectory{"是一个目录", "is a directory"};
constexpr LocalizedText kNotRegular{"不是普通文件", "is not a regular file"};
constexpr LocalizedText kTooLarge{"文件太大", "the file is too large"};

std::optional<LocalizedText> reasonFor(const struct stat& info) {
    if (S_ISREG(info.st_mode))
        return std::nullopt;
    // Anything that is neither a regular file nor a directory, such as a FIFO, device or socket,
    // gets the not-regular reason.
    return S_ISDIR(info.st_mode) ? kIsDirectory : kNotRegular;
}

FileOpenFailure ownFailure(const LocalizedText& reason, bool tooLarge = false) {
    // The reader's own failures have missing false and error 0, so their stored reason is what the
    // message shows.
    return {false, tooLarge, ToLocalizedString(reason)};
}

// What failed and the system's reason, in both languages.
FileOpenFailure systemFailure(const LocalizedText& what, int error) {
    // Only ENOENT counts as missing. The texts for both languages are built now, while errno's
    // value is at hand.
    return {error == ENOENT,
            false,
            {WithSystemReason(what.zh, error, kChineseLanguage),
             WithSystemReason(what.en, error, kEnglishLanguage)},
            error};
}

constexpr LocalizedText kCannotOpen{"无法打开", "cannot open"};
constexpr LocalizedText kReadFailed{"读取失败", "read failed"};

} // namespace

FileOpenFailure FailedRead(int error) {
    return systemFailure(kReadFailed, error);
}

std::optional<LocalizedText> IrregularFileReason(const char* path) {
    struct stat info {};
    // A path that stat cannot read is let through; the open that follows reports the reason.
    if (::stat(path, &info) != 0)
        return std::nullopt;
    return reasonFor(info);
}

Expected<OpenedFile, FileOpenFailure> OpenSizedRegularFile(const char* path) {
    if (const auto irregular = IrregularFileReason(path))
        return unexpected(ownFailure(*irregular));
    // Without O_NONBLOCK a FIFO put in the file's place after the check would still block here.
    UniqueFd fd(::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return unexpected(systemFailure(kCannotOpen, errno));
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return unexpected(systemFailure(kCannotOpen, errno));
    // The second check is on what was actually opened, so a name swapped between stat and open is
    // still caught.
    if (const auto irregular = reasonFor(info))
        return unexpected(ownFailure(*irregular));
    return OpenedFile{std::move(fd), std::uint64_t(info.st_size)};
}

Expected<std::string, FileOpenFailure> ReadRegularFile(const char* path, std::size_t maxBytes) {
    auto opened = OpenSizedRegularFile(path);
    if (!opened)
        return unexpected(opened.error());
    if (opened->size > maxBytes)
        return unexpected(ownFailure(kTooLarge, true));
    std::string bytes;
    // The size at opening only sizes the reservation; the loop reads until the end, whatever the
    // file holds by then.
    bytes.reserve(std::size_t(opened->size));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ReadRetrying(opened->fd.get(), chunk, sizeof chunk);
        if (got < 0)
            return unexpected(FailedRead(errno));
        if (got == 0)
            return bytes;
        // The limit is checked again while reading: with maxBytes 100 and a file grown from 90 to
        // 150 bytes after opening, the read is refused, not cut at 100.
        if (bytes.size() + std::size_t(got) > maxBytes)
            return unexpected(ownFailure(kTooLarge, true));
        bytes.append(chunk, std::size_t(got));
    }
}

} // namespace travik
