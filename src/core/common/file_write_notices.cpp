/*
 * Remembers which files have already had a failed write reported, so each failure is reported once
 * until a write of that file succeeds, and builds the failure message.
 */
#include "core/common/file_write_notices.h"

#include "core/common/localized_text.h"

namespace travik {

std::optional<std::string> FileWriteNotices::failed(std::string_view fileName,
                                                    std::string_view reason, int uiLanguage) {
    // The insert fails for a name already remembered, and that is what silences a repeated
    // failure.
    if (!told_.emplace(fileName).second)
        return std::nullopt;
    return fileWriteFailedText(fileName, reason, uiLanguage);
}

void FileWriteNotices::succeeded(std::string_view fileName) {
    // The std::less<> comparator lets the set find a string_view without building a string first.
    if (auto told = told_.find(fileName); told != told_.end())
        told_.erase(told);
}

std::string fileWriteFailedText(std::string_view fileName, std::string_view reason,
                                int uiLanguage) {
    const std::string name(fileName);
    const std::string why(reason);
    // Any language id other than kChineseLanguage gets the English text.
    return uiLanguage == kChineseLanguage ? "无法写入 " + name + "：" + why
                                          : "Cannot write " + name + ": " + why;
}

} // namespace travik
