#pragma once

#include "core/common/expected.h"
#include "platform/code_page.h"
#include "platform/regular_file.h"

#include <QString>
#include <string>
#include <vector>

namespace travik {

// One of the send list's files as read: its lines (UTF-8) and the encoding it is written back in.
struct ListFile {
    std::vector<std::string> lines;
    TextFileEncoding encoding = TextFileEncoding::Ansi;
};

// Reads a list file no further than its format goes (core/terminal/send_list_files.h), as every
// bounded text file is read (core/common/bounded_lines.h): a file larger than a list file may be
// is refused by its size, before a byte is read, and nothing past the line after the last a
// list may have is read; one with more lines, or a longer line, than a list holds is refused as
// well. The reason is in the interface language.
Expected<ListFile, FileReadFailure> readListFile(const QString& path, int uiLanguage);

} // namespace travik
