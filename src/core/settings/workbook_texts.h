#pragma once

#include "core/common/localized_text.h"
#include "core/settings/workbook_read.h"

#include <string>
#include <string_view>

// Texts of the workbooks and the workbook editor. The editor's own captions are English in
// both languages, as designed.
namespace travik::settings::texts {

inline constexpr std::string_view kEditorCaption = "Configration";
inline constexpr std::string_view kReadConfigCaption = "Read Config";
inline constexpr std::string_view kPortLabel = "Port";
inline constexpr std::string_view kBaudRateLabel = "BaudRate";
inline constexpr std::string_view kDataBitsLabel = "DataBits";
inline constexpr std::string_view kParityLabel = "Parity";
inline constexpr std::string_view kStopBitsLabel = "Stop Bits";

inline constexpr std::string_view kTemplateFile = "Config1.xlsx";
inline constexpr std::string_view kFirstWorkbookFile = "config3.xlsx";
inline constexpr std::string_view kSecondWorkbookFile = "config2.xls";

// Followed by the file's name, a line end and the reason.
inline constexpr LocalizedText kWorkbookNotRead{"无法读取工作簿 ", "Cannot read the workbook "};
// After the file's name on the status bar, followed by the reason.
inline constexpr LocalizedText kWorkbookNotReadAfterName{" 无法读取: ", " not read: "};
inline constexpr LocalizedText kWorkbookNotWritten{"无法写入工作簿 ", "Cannot write the workbook "};

inline constexpr LocalizedText reasonOf(WorkbookReadError::Kind kind) {
    switch (kind) {
    case WorkbookReadError::Missing:
        return {"文件不存在", "the file is missing"};
    case WorkbookReadError::CannotOpen:
        return {"无法打开文件", "the file cannot be opened"};
    case WorkbookReadError::NotAWorkbook:
        return {"不是工作簿文件", "not a workbook file"};
    case WorkbookReadError::MissingPart:
        return {"文件缺少部分内容", "a part of the file is missing"};
    case WorkbookReadError::BadXml:
        return {"文件内容格式错误", "the file is malformed"};
    case WorkbookReadError::BadContent:
        return {"单元格内容无效", "a cell is invalid"};
    case WorkbookReadError::TooLarge:
        return {"文件太大", "the file is too large"};
    }
    return {"", ""};
}

// Why a workbook could not be read: the kind's reason, and its detail in parentheses; the
// system's words for a missing file add nothing and are left out.
std::string WorkbookReadReason(const WorkbookReadError& error, int uiLanguage);

// Around the text typed into a number cell.
inline constexpr LocalizedText kNotANumberBefore{"\u201c", "'"};
inline constexpr LocalizedText kNotANumberAfter{"\u201d 不是有效的数字",
                                                "' is not a valid floating point value"};
inline constexpr LocalizedText kEmptyFormula{"公式为空", "The formula is empty"};

} // namespace travik::settings::texts
