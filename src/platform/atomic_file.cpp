#include "platform/atomic_file.h"

#include "core/common/fd_io.h"
#include "core/common/localized_text.h"
#include "core/common/system_error_text.h"
#include "platform/process_scan.h"
#include "platform/qt_text.h"

#include <QFile>
#include <QList>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace travik {

namespace {

constexpr LocalizedText kNotRegular{"不是普通文件", "not a regular file"};
constexpr LocalizedText kReadOnly{"文件是只读的", "the file is read-only"};
constexpr LocalizedText kNoTemporary{"无法创建临时文件", "cannot create a temporary file"};
constexpr LocalizedText kWrite{"写入失败", "write"};
constexpr LocalizedText kChmod{"无法设置权限", "chmod"};
constexpr LocalizedText kFsync{"无法写到磁盘", "fsync"};
constexpr LocalizedText kClose{"关闭失败", "close"};
constexpr LocalizedText kRename{"无法替换原文件", "rename"};

QString systemError(const LocalizedText& what, int uiLanguage) {
    return qtText(WithSystemReason(what.in(uiLanguage), errno, uiLanguage));
}

// A link keeps pointing at the file it names: the file behind it is the one replaced.
QByteArray resolvedTarget(const QByteArray& path) {
    struct stat st;
    if (lstat(path.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(path.constData(), resolved))
            return QByteArray(resolved);
    }
    return path;
}

// The temporary file of `base` written by process `pid`: ".base.tmp-PID-N".
QByteArray temporaryPrefix(const QByteArray& base) {
    return "." + base + ".tmp-";
}

QByteArray temporaryName(const QByteArray& base, pid_t pid, unsigned n) {
    return temporaryPrefix(base) + QByteArray::number(pid) + "-" + QByteArray::number(n);
}

// The process that wrote `name` when it is a temporary file of `base`.
// The writer's process number in a temporary name that begins with `prefix` (temporaryPrefix).
std::optional<pid_t> temporaryWriter(const QByteArray& name, const QByteArray& prefix) {
    if (!name.startsWith(prefix))
        return std::nullopt;
    const QList<QByteArray> numbers = name.mid(prefix.size()).split('-');
    const auto isNumber = [](const QByteArray& n) {
        return !n.isEmpty() && n.size() <= 10 &&
               std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (numbers.size() != 2 || !isNumber(numbers[0]) || !isNumber(numbers[1]))
        return std::nullopt;
    bool ok = false;
    const int pid = numbers[0].toInt(&ok);
    if (!ok || pid <= 0)
        return std::nullopt;
    return pid_t(pid);
}

// Created with O_EXCL under a fresh name, so the umask gives a new file its usual mode.
int createTemporary(const QByteArray& target, QByteArray& tempPath) {
    static std::atomic<unsigned> counter{0};
    const QByteArray dir = QByteArray::fromStdString(DirectoryOf(target.toStdString()));
    const QByteArray base = target.mid(target.lastIndexOf('/') + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = dir + "/" + temporaryName(base, getpid(), counter.fetch_add(1));
        const int fd = open(tempPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// A file written in full beside its target, waiting to be renamed over it.
struct Prepared {
    QByteArray target;
    QByteArray tempPath;
};

Expected<Prepared, QString> prepare(const QString& path, const QByteArray& bytes, int uiLanguage) {
    const QByteArray target = resolvedTarget(QFile::encodeName(path));
    struct stat existing;
    const bool exists = stat(target.constData(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return unexpected(qtText(kNotRegular, uiLanguage));
    // No write bit at all counts as read-only even for a user whom modes do not stop.
    if (exists && ((existing.st_mode & 0222) == 0 || access(target.constData(), W_OK) != 0))
        return unexpected(qtText(kReadOnly, uiLanguage));

    QByteArray tempPath;
    const int fd = createTemporary(target, tempPath);
    if (fd < 0)
        return unexpected(systemError(kNoTemporary, uiLanguage));
    bool ok = WriteAll(fd, bytes.constData(), std::size_t(bytes.size()));
    QString error = ok ? QString() : systemError(kWrite, uiLanguage);
    if (ok && exists && fchmod(fd, existing.st_mode & 07777) != 0) {
        ok = false;
        error = systemError(kChmod, uiLanguage);
    }
    if (ok && fsync(fd) != 0) {
        ok = false;
        error = systemError(kFsync, uiLanguage);
    }
    if (close(fd) != 0 && ok) {
        ok = false;
        error = systemError(kClose, uiLanguage);
    }
    if (!ok) {
        unlink(tempPath.constData());
        return unexpected(error);
    }
    return Prepared{target, tempPath};
}

Expected<void, QString> commit(const Prepared& file, int uiLanguage) {
    if (rename(file.tempPath.constData(), file.target.constData()) != 0) {
        const QString error = systemError(kRename, uiLanguage);
        unlink(file.tempPath.constData());
        return unexpected(error);
    }
    SyncDirectory(DirectoryOf(file.target.toStdString()));
    return {};
}

} // namespace

Expected<qint64, QString> writeFileAtomically(const QString& path, const QByteArray& bytes,
                                              int uiLanguage) {
    auto prepared = prepare(path, bytes, uiLanguage);
    if (!prepared)
        return unexpected(prepared.error());
    if (auto committed = commit(*prepared, uiLanguage); !committed)
        return unexpected(committed.error());
    return static_cast<qint64>(bytes.size());
}

Expected<void, FileWriteFailure> writeFilesTogether(const std::vector<FileContents>& files,
                                                    int uiLanguage) {
    std::vector<Prepared> prepared;
    for (const FileContents& file : files) {
        auto ready = prepare(file.path, file.bytes, uiLanguage);
        if (!ready) {
            for (const Prepared& done : prepared)
                unlink(done.tempPath.constData());
            return unexpected(FileWriteFailure{file.path, ready.error()});
        }
        prepared.push_back(*ready);
    }
    for (std::size_t i = 0; i < prepared.size(); ++i) {
        if (auto committed = commit(prepared[i], uiLanguage); !committed) {
            for (std::size_t j = i + 1; j < prepared.size(); ++j)
                unlink(prepared[j].tempPath.constData());
            return unexpected(FileWriteFailure{files[i].path, committed.error()});
        }
    }
    return {};
}

std::vector<QString> removeLeftoverTemporaries(const QString& dir,
                                               const std::vector<QString>& names) {
    std::vector<QString> removed;
    DIR* listing = opendir(QFile::encodeName(dir).constData());
    if (!listing)
        return removed;
    const int dirFd = dirfd(listing);
    // The folder may hold any number of files: the prefixes are made once, and a name that
    // is not hidden, as every temporary name is, is passed over before any is compared.
    std::vector<QByteArray> prefixes;
    for (const QString& target : names)
        prefixes.push_back(temporaryPrefix(QFile::encodeName(target)));
    while (const dirent* entry = readdir(listing)) {
        if (entry->d_name[0] != '.')
            continue;
        const QByteArray name(entry->d_name);
        for (const QByteArray& prefix : prefixes) {
            const auto writer = temporaryWriter(name, prefix);
            // A number reused, as in a container started afresh, leaves this process's own
            // number on files it never wrote (see the header).
            if (!writer || (*writer != getpid() && mayRunThisProgram(*writer)))
                continue;
            struct stat info;
            if (fstatat(dirFd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
                !S_ISREG(info.st_mode))
                continue;
            // One that cannot be removed harms nothing but the space it takes; the next start
            // tries again.
            if (unlinkat(dirFd, name.constData(), 0) == 0)
                removed.push_back(QFile::decodeName(name));
        }
    }
    closedir(listing);
    return removed;
}

} // namespace travik
