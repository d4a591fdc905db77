/*
 * Rewrites the command baud record inside an executable file and can start that file afresh.
 * writeCommandBaudRecord reads the whole file; patched finds the named ELF section and overwrites
 * the bytes after the marker; writeVerifiedCopy writes the result to a hidden temporary file in
 * the same directory, copies owner and mode, then reads it back and compares. Only after that does
 * rename put the copy in place. Every failing step returns a message made of a localized phrase,
 * the path and the reason errno gives at that moment.
 */
#include "platform/executable_rewrite.h"

#include "core/common/fd_io.h"
#include "core/common/localized_text.h"
#include "core/common/system_error_text.h"
#include "core/common/unique_fd.h"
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

bool chinese(int uiLanguage) {
    return uiLanguage == kChineseLanguage;
}

// "<what> <file>: <the system's reason for errno>" in the interface language.
std::string failure(const LocalizedText& what, const std::string& file, int uiLanguage) {
    return WithSystemReason(std::string(what.in(uiLanguage)) + " " + file, errno, uiLanguage);
}

constexpr LocalizedText kCannotRead{"无法读取", "cannot read"};
constexpr LocalizedText kCannotCreateIn{"无法创建文件，目录", "cannot create a file in"};
constexpr LocalizedText kCannotSetOwner{"无法设置所有者", "cannot set the owner of"};
constexpr LocalizedText kCannotSetPermissions{"无法设置权限", "cannot set the permissions of"};
constexpr LocalizedText kCannotWrite{"无法写入", "cannot write"};
constexpr LocalizedText kCannotReadBack{"无法读回", "cannot read back"};
constexpr LocalizedText kCannotOpen{"无法打开", "cannot open"};
constexpr LocalizedText kCannotReplace{"无法替换", "cannot replace"};
constexpr LocalizedText kCannotStart{"无法启动", "cannot start"};

// Reads until end of file in 64 KiB chunks. A read error drops whatever was gathered and returns
// the phrase with errno's reason. An empty file gives an empty vector.
Expected<Bytes, std::string> readAll(int fd, const std::string& path, int uiLanguage) {
    Bytes bytes;
    std::uint8_t chunk[1 << 16];
    for (;;) {
        const ssize_t n = ReadRetrying(fd, chunk, sizeof chunk);
        if (n < 0)
            return unexpected(failure(kCannotRead, path, uiLanguage));
        if (n == 0)
            return bytes;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
}

// The file's bytes with the record replaced, or why the file holds no record to replace (the
// reader's own account of the file's layout stays in its words).
Expected<Bytes, std::string> patched(Bytes bytes, std::string_view record, const std::string& path,
                                     int uiLanguage) {
    // On failure, the section reader's own message is kept and quoted in parentheses.
    const auto section = firmware::FindElfSection(bytes, kCommandBaudSectionName);
    if (!section)
        return unexpected(chinese(uiLanguage)
                              ? path + "：没有命令波特率记录（" + section.error() + "）"
                              : path + ": no command baud rate record (" + section.error() + ")");
    // The section must hold the marker and then the whole record; for a 16-character record that
    // is the marker's length plus 16 bytes.
    const std::size_t recordEnd = firmware::kCommandBaudMarker.size() + record.size();
    const auto* start = bytes.data() + section->offset;
    if (section->size < recordEnd ||
        std::string_view(reinterpret_cast<const char*>(start),
                         firmware::kCommandBaudMarker.size()) != firmware::kCommandBaudMarker)
        return unexpected(chinese(uiLanguage) ? path + "：命令波特率记录已损坏"
                                              : path + ": the command baud rate record is damaged");
    // The record goes straight after the marker. The marker's bytes and every byte outside the
    // record stay as they were.
    std::memcpy(bytes.data() + section->offset + firmware::kCommandBaudMarker.size(), record.data(),
                record.size());
    return bytes;
}

// Writes the bytes to a new file beside `path` with its owner and permission bits, reads them
// back and compares; gives the new file's name.
Expected<std::string, std::string> writeVerifiedCopy(const std::string& path,
                                                     const struct stat& original,
                                                     const Bytes& bytes, int uiLanguage) {
    // "/dir/prog" gives "/dir/.prog.XXXXXX", and mkostemp replaces the six X's. Keeping the copy
    // in the same directory keeps the later rename within one file system.
    const auto slash = path.find_last_of('/');
    std::string temp = DirectoryOf(path) + "/." +
                       (slash == std::string::npos ? path : path.substr(slash + 1)) + ".XXXXXX";
    // O_CLOEXEC keeps the descriptor from passing into a program started by execv.
    UniqueFd out(::mkostemp(temp.data(), O_CLOEXEC));
    if (out.get() < 0)
        return unexpected(failure(kCannotCreateIn, DirectoryOf(path), uiLanguage));
    // The reason is built before this lambda runs, so errno is read before unlink can change it.
    auto discard = [&](std::string reason) {
        ::unlink(temp.c_str());
        return unexpected(std::move(reason));
    };
    // The owner first: changing it clears set-user-ID bits, which the mode then restores.
    if (::fchown(out.get(), original.st_uid, original.st_gid) != 0 && errno != EPERM)
        return discard(failure(kCannotSetOwner, temp, uiLanguage));
    // Masking with 07777 keeps the permission bits and the set-ID and sticky bits, and drops the
    // file-type bits. An EPERM from fchown above is tolerated, so an unprivileged user's copy
    // stays owned by that user.
    if (::fchmod(out.get(), original.st_mode & 07777) != 0)
        return discard(failure(kCannotSetPermissions, temp, uiLanguage));
    // fsync puts the data on disk before the rename can expose it. close is checked as well
    // because it can report a delayed write error. Short-circuiting means errno belongs to the
    // call that failed.
    if (!WriteAll(out.get(), bytes.data(), bytes.size()) || ::fsync(out.get()) != 0 || !out.close())
        return discard(failure(kCannotWrite, temp, uiLanguage));

    // Reopening by name reads what the file system holds, not what is still in the write
    // descriptor.
    UniqueFd back(::open(temp.c_str(), O_RDONLY | O_CLOEXEC));
    if (back.get() < 0)
        return discard(failure(kCannotReadBack, temp, uiLanguage));
    const auto written = readAll(back.get(), temp, uiLanguage);
    if (!written)
        return discard(written.error());
    // Compares every byte, including the length.
    if (*written != bytes)
        return discard(chinese(uiLanguage) ? temp + " 读回的内容与写入的不同"
                                           : temp + " does not read back as written");
    return temp;
}

} // namespace

Expected<void, std::string> writeCommandBaudRecord(const std::string& path, std::string_view record,
                                                   int uiLanguage) {
    UniqueFd in(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    // Owner and mode come from the same descriptor the bytes are read from, so they describe the
    // file being copied.
    struct stat original {};
    // When open fails, fstat is skipped and errno is open's.
    if (in.get() < 0 || ::fstat(in.get(), &original) != 0)
        return unexpected(failure(kCannotOpen, path, uiLanguage));
    auto bytes = readAll(in.get(), path, uiLanguage);
    if (!bytes)
        return unexpected(bytes.error());
    auto changed = patched(std::move(*bytes), record, path, uiLanguage);
    if (!changed)
        return unexpected(changed.error());

    const auto temp = writeVerifiedCopy(path, original, *changed, uiLanguage);
    if (!temp)
        return unexpected(temp.error());
    // rename swaps the directory entry in one step. A process already running the old file keeps
    // the old inode.
    if (::rename(temp->c_str(), path.c_str()) != 0) {
        // The reason must be taken before unlink, which could overwrite rename's errno.
        const std::string reason = failure(kCannotReplace, path, uiLanguage);
        ::unlink(temp->c_str());
        return unexpected(reason);
    }
    // Makes the renamed entry durable. Its outcome does not change the result.
    SyncDirectory(DirectoryOf(path));
    return {};
}

std::string restartExecutable(const std::string& path, int uiLanguage) {
    // execv replaces the process image without flushing stdio buffers, so pending output is
    // written out first.
    std::fflush(nullptr);
    // argv holds only the path as argv[0]. const_cast is needed because execv takes non-const
    // strings.
    char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
    ::execv(path.c_str(), argv);
    // execv returns only on failure, with errno set.
    return failure(kCannotStart, path, uiLanguage);
}

} // namespace travik
