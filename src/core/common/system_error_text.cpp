/*
 * Turns an errno value into words in the interface language. A fixed table pairs common errors
 * with Chinese and English text and is searched in order. An error missing from the table falls
 * back to the C library's English message, read under a private "C" locale, with the number shown
 * beside it. WithSystemReason puts a caller's description in front, joined by the colon that suits
 * the language.
 */
#include "core/common/system_error_text.h"

#include "core/common/localized_text.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>
#include <string_view>

namespace travik {

namespace {

// One row of kErrors. The search stops at the first row with a matching value, so if a value were
// listed twice only its first row would be used.
struct ErrorWords {
    int error;
    LocalizedText text;
};

// The Chinese words are glibc's own (libc.mo of zh_CN), so a message reads as the rest of a
// Chinese desktop does.
constexpr ErrorWords kErrors[] = {
    {EPERM, {"不允许的操作", "Operation not permitted"}},
    {ENOENT, {"没有那个文件或目录", "No such file or directory"}},
    {EINTR, {"被中断的系统调用", "Interrupted system call"}},
    {EIO, {"输入/输出错误", "Input/output error"}},
    {ENXIO, {"没有那个设备或地址", "No such device or address"}},
    {ENOEXEC, {"可执行文件格式错误", "Exec format error"}},
    {EBADF, {"错误的文件描述符", "Bad file descriptor"}},
    {EAGAIN, {"资源暂时不可用", "Resource temporarily unavailable"}},
    {ENOMEM, {"无法分配内存", "Cannot allocate memory"}},
    {EACCES, {"权限不够", "Permission denied"}},
    {EBUSY, {"设备或资源忙", "Device or resource busy"}},
    {EEXIST, {"文件已存在", "File exists"}},
    {EXDEV, {"无效的跨设备链接", "Invalid cross-device link"}},
    {ENODEV, {"没有那个设备", "No such device"}},
    {ENOTDIR, {"不是目录", "Not a directory"}},
    {EISDIR, {"是一个目录", "Is a directory"}},
    {EINVAL, {"无效的参数", "Invalid argument"}},
    {ENFILE, {"系统中打开的文件过多", "Too many open files in system"}},
    {EMFILE, {"打开的文件过多", "Too many open files"}},
    {ENOTTY, {"对设备不适当的 ioctl 操作", "Inappropriate ioctl for device"}},
    {ETXTBSY, {"文本文件忙", "Text file busy"}},
    {EFBIG, {"文件过大", "File too large"}},
    {ENOSPC, {"设备上没有空间", "No space left on device"}},
    {ESPIPE, {"非法 seek 操作", "Illegal seek"}},
    {EROFS, {"只读文件系统", "Read-only file system"}},
    {EMLINK, {"过多的链接", "Too many links"}},
    {EPIPE, {"断开的管道", "Broken pipe"}},
    {ENAMETOOLONG, {"文件名过长", "File name too long"}},
    {ENOLCK, {"没有可用的锁", "No locks available"}},
    {ENOSYS, {"函数未实现", "Function not implemented"}},
    {ELOOP, {"符号连接的层数过多", "Too many levels of symbolic links"}},
    {EOVERFLOW, {"对已定义的数据类型来说值过大", "Value too large for defined data type"}},
    {EILSEQ,
     {"无效或不完整的多字节字符或宽字符", "Invalid or incomplete multibyte or wide character"}},
    {EOPNOTSUPP, {"不支持的操作", "Operation not supported"}},
    {ENOBUFS, {"没有可用的缓冲区空间", "No buffer space available"}},
    {ETIMEDOUT, {"连接超时", "Connection timed out"}},
    {ECONNREFUSED, {"拒绝连接", "Connection refused"}},
    {ECONNRESET, {"连接被对方重设", "Connection reset by peer"}},
    {EHOSTUNREACH, {"没有到主机的路由", "No route to host"}},
    {ENETUNREACH, {"网络不可达", "Network is unreachable"}},
    {ESTALE, {"过旧的文件控柄", "Stale file handle"}},
    {EDQUOT, {"超出磁盘限额", "Disk quota exceeded"}},
    {ECANCELED, {"操作已取消", "Operation canceled"}},
};

// The system's English words whatever the process's locale: the program sets its own from the
// environment, which may be a language the window does not speak.
std::string englishWords(int error) {
    // A private "C" locale is made for each call and freed afterwards. The process's own locale,
    // set by the program from the environment, is left untouched.
    const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    // When newlocale fails no message can be read, so only the number is given, for example "error
    // 71".
    if (c == locale_t(nullptr))
        return "error " + std::to_string(error);
    // The message is copied into the string before freelocale runs, because the text strerror_l
    // returns may be invalidated when its locale is freed.
    std::string words = ::strerror_l(error, c);
    ::freelocale(c);
    return words;
}

} // namespace

// A listed error gives its words alone, with no number. Any other error also shows its number so
// it can still be looked up.
std::string SystemErrorText(int error, int uiLanguage) {
    for (const auto& known : kErrors) {
        if (known.error == error)
            return std::string(known.text.in(uiLanguage));
    }
    const std::string number = std::to_string(error);
    // For an unlisted error 71 the Chinese form puts the number first and the English words in
    // full-width parentheses. The English form is "<words> (error 71)".
    if (uiLanguage == kChineseLanguage)
        return "系统错误 " + number + "（" + englishWords(error) + "）";
    return englishWords(error) + " (error " + number + ")";
}

// Chinese joins the two parts with a full-width colon and no space. Every other language uses ":
// ".
std::string WithSystemReason(std::string_view what, int error, int uiLanguage) {
    return std::string(what) + (uiLanguage == kChineseLanguage ? "：" : ": ") +
           SystemErrorText(error, uiLanguage);
}

} // namespace travik
