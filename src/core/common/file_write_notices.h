#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace travik {

// Failed writes of the data files, told on the status bar. Some files are written at every
// keystroke, so a failure is told once; the next successful write of that file re-arms it.
class FileWriteNotices {
public:
    // The text for this failure, or nothing when it was told already since the file was last
    // written.
    std::optional<std::string> failed(std::string_view fileName, std::string_view reason,
                                      int uiLanguage);
    void succeeded(std::string_view fileName);

private:
    std::set<std::string, std::less<>> told_;
};

// "Cannot write <file>: <reason>" in the interface language.
std::string fileWriteFailedText(std::string_view fileName, std::string_view reason, int uiLanguage);

} // namespace travik
