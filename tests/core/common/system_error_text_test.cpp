// The system's reasons reach the user in the window's language.
#include "core/common/localized_text.h"
#include "core/common/system_error_text.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace travik {
namespace {

// The language number that picks the English texts; the Chinese ones are picked with
// kChineseLanguage.
constexpr int kEnglish = 1033;

TEST(SystemErrorText, TheErrorsAProgramOfFilesAndPortsMeetsHaveBothLanguages) {
    const struct {
        int error;
        const char* zh;
        const char* en;
    } cases[] = {
        {ENOENT, "没有那个文件或目录", "No such file or directory"},
        {EACCES, "权限不够", "Permission denied"},
        {EBUSY, "设备或资源忙", "Device or resource busy"},
        {ENOSPC, "设备上没有空间", "No space left on device"},
        {EROFS, "只读文件系统", "Read-only file system"},
        {EISDIR, "是一个目录", "Is a directory"},
        {ENOTTY, "对设备不适当的 ioctl 操作", "Inappropriate ioctl for device"},
        {EINVAL, "无效的参数", "Invalid argument"},
        {EIO, "输入/输出错误", "Input/output error"},
        {ENXIO, "没有那个设备或地址", "No such device or address"},
        {EPERM, "不允许的操作", "Operation not permitted"},
        {ENODEV, "没有那个设备", "No such device"},
        {EAGAIN, "资源暂时不可用", "Resource temporarily unavailable"},
        {EEXIST, "文件已存在", "File exists"},
        {ENOTDIR, "不是目录", "Not a directory"},
        {EXDEV, "无效的跨设备链接", "Invalid cross-device link"},
        {ETXTBSY, "文本文件忙", "Text file busy"},
        {EDQUOT, "超出磁盘限额", "Disk quota exceeded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.en);
        // Both texts are compared whole, spaces and punctuation included.
        EXPECT_EQ(SystemErrorText(c.error, kChineseLanguage), c.zh);
        EXPECT_EQ(SystemErrorText(c.error, kEnglish), c.en);
    }
}

TEST(SystemErrorText, AnErrorWithoutWordsOfItsOwnShowsItsNumber) {
    // An error outside the list gets its English words followed by its number in parentheses.
    EXPECT_EQ(SystemErrorText(ECONNABORTED, kEnglish),
              "Software caused connection abort (error " + std::to_string(ECONNABORTED) + ")");
    // In Chinese, an unknown number gets a phrase naming the number, with the English words in
    // full-width parentheses; in English, the number follows the words.
    EXPECT_EQ(SystemErrorText(4242, kChineseLanguage), "系统错误 4242（Unknown error 4242）");
    EXPECT_EQ(SystemErrorText(4242, kEnglish), "Unknown error 4242 (error 4242)");
}

} // namespace
} // namespace travik
