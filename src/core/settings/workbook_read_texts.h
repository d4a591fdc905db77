#pragma once

#include "core/common/localized_text.h"

#include <string>

// Why the workbook readers refuse a file: the words they say in more than one place.
namespace travik::settings::texts {

inline constexpr LocalizedText kCannotReadBytes{"无法读取文件内容", "cannot read the bytes"};
inline constexpr LocalizedText kTooManySheets{"工作表过多", "too many sheets"};
inline constexpr LocalizedText kTooManyCells{"单元格过多", "too many cells"};
inline constexpr LocalizedText kNoSuchSharedString{"没有这个共享字符串", "no such shared string"};

// The workbook stream of an .xls file, which its reader, its formula results and its text
// check each walk.
inline constexpr LocalizedText kStreamNotAWorkbook{"工作簿数据流的开头不是工作簿",
                                                   "the workbook stream does not begin a workbook"};
inline constexpr LocalizedText kStreamCutShort{"工作簿数据流不完整",
                                               "the workbook stream is cut short"};
inline constexpr LocalizedText kCutNumber{"数字不完整", "a cut number"};

inline LocalizedString SheetMisplaced(const std::string& sheet) {
    return {"工作表 " + sheet + " 不在工作簿所说的位置",
            "sheet " + sheet + " is not where the workbook says"};
}

inline LocalizedString SheetCutShort(const std::string& sheet) {
    return {"工作表 " + sheet + " 不完整", "sheet " + sheet + " is cut short"};
}

// What is wrong with the cell at `column`,`row` of the sheet or part `where`.
inline LocalizedString CellFailure(const std::string& where, int column, int row,
                                   const LocalizedText& what) {
    const std::string at = std::to_string(column) + "," + std::to_string(row);
    return {where + "：单元格 " + at + " " + std::string(what.zh),
            where + ": " + std::string(what.en) + " in cell " + at};
}

} // namespace travik::settings::texts
