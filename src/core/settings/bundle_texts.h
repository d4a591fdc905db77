#pragma once

#include "core/common/localized_text.h"

#include <array>
#include <string_view>

// Texts of the configuration bundles. The designed ones are Chinese in every language.
namespace travik::settings::texts {

inline constexpr std::string_view kSaveBundleHint = "保存用户自定义配置";
inline constexpr std::string_view kLoadBundleHint = "载入用户自定义配置";
inline constexpr std::array<std::string_view, 4> kBundleFileMissing = {
    "找不到mConfig.ini文件！", "找不到ASC_DATA.TXT文件！", "找不到HEX_DATA.TXT文件！",
    "找不到String_Note.TXT文件！"};
inline constexpr std::string_view kBundleSavedPrefix = "Save CFG: ";
inline constexpr std::string_view kBundleLoadedPrefix = "CFG: ";
inline constexpr std::string_view kBundleMissing = "用户配置文件不存在! ";

inline constexpr LocalizedText kBundleNotSavedInCommandLineMode{
    "命令行模式: 配置未保存", "Command-line mode: configuration not saved"};
inline constexpr LocalizedText kBundleNotLoadedInCommandLineMode{
    "命令行模式: 配置未载入", "Command-line mode: configuration not loaded"};
// Followed by the reason.
inline constexpr LocalizedText kBundleSaveFailed{"配置文件保存失败:\r\n",
                                                 "The configuration was not saved:\r\n"};
// Followed by the file and the reason.
inline constexpr LocalizedText kBundleLoadFailed{
    "配置文件载入失败, 数据文件未改变:\r\n",
    "The configuration was not loaded; the data files are unchanged:\r\n"};
// Followed by the number of lines the file has.
inline constexpr LocalizedText kBundleTooShort{
    "配置文件不完整, 未载入任何内容. 至少需要 326 行, 文件行数: ",
    "Incomplete configuration file, nothing loaded. It needs at least 326 lines; lines found: "};

// Followed by the number of lines the file has.
inline constexpr LocalizedText kBundleNotRecognised{
    "不是配置文件: 第 1 至 326 行不是设置文件, 未载入任何内容. 文件行数: ",
    "Not a configuration file: lines 1 to 326 are not a settings file; nothing loaded. Lines "
    "found: "};
// Before the reason a file is refused for when it is larger than a bundle holds.
inline constexpr LocalizedText kBundleBeyondFormat{"不是配置文件: ", "not a configuration file: "};
// Followed by the file and the reason; the part is left out of the bundle.
inline constexpr LocalizedText kBundlePartUnreadable{"无法读取 ", "Cannot read "};
// When some blocks of a bundle were not whole: the files kept as they were, then those loaded.
inline constexpr LocalizedText kBundlePartsKept{"保留: ", "Kept: "};
inline constexpr LocalizedText kBundlePartsLoaded{"; 已载入: ", "; loaded: "};
inline constexpr LocalizedText kBundleNothing{"无", "none"};

} // namespace travik::settings::texts
