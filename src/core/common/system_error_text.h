#pragma once

#include <string>
#include <string_view>

namespace travik {

// The system's reason for a failed call (an errno value) in the interface language. The
// errors a serial terminal's files, ports and processes can meet have their words in both
// languages, as glibc's own translations give them; any other error keeps the system's English
// words and shows its number, so it can still be looked up.
std::string SystemErrorText(int error, int uiLanguage);

// "<what>: <the system's reason>", with the interface language's colon.
std::string WithSystemReason(std::string_view what, int error, int uiLanguage);

} // namespace travik
