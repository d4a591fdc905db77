// Why a workbook could not be read, as the box and the status bar say it.
#include "core/settings/workbook_texts.h"

#include <gtest/gtest.h>

namespace travik::settings {
namespace {

// A missing file gets only its short text. Other errors add the detail in parentheses, in Chinese
// under kChineseLanguage and in English under 0. An error with an empty detail adds nothing.
TEST(WorkbookReadReason, GivesTheDetailInParenthesesExceptForAMissingFile) {
    const LocalizedString detail{"没有那个文件或目录", "No such file or directory"};
    const struct {
        WorkbookReadError error;
        int language;
        const char* text;
    } cases[] = {
        {{WorkbookReadError::Missing, detail}, 0, "the file is missing"},
        {{WorkbookReadError::Missing, detail}, kChineseLanguage, "文件不存在"},
        {{WorkbookReadError::CannotOpen, {"权限不够", "Permission denied"}},
         0,
         "the file cannot be opened (Permission denied)"},
        {{WorkbookReadError::CannotOpen, {"权限不够", "Permission denied"}},
         kChineseLanguage,
         "无法打开文件 (权限不够)"},
        {{WorkbookReadError::BadXml, {}}, 0, "the file is malformed"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(texts::WorkbookReadReason(c.error, c.language), c.text);
}

} // namespace
} // namespace travik::settings
