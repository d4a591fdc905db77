#pragma once

#include <map>
#include <string>

namespace travik::settings::test {

// A zip package holding the given parts, in memory.
std::string zipOf(const std::map<std::string, std::string>& parts);

// One part of a zip package, empty when it is not there.
std::string partOf(const std::string& package, const std::string& name);

// The file's bytes.
std::string fileBytes(const std::string& path);

// The smallest .xlsx package around the XML of one sheet named "S", with the items of its
// shared strings and, when given, the inside of its style sheet.
std::string xlsxWithSheet(const std::string& sheetData, const std::string& sharedStrings = "",
                          const std::string& styles = "");

} // namespace travik::settings::test
