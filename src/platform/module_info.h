#pragma once

#include <string>

namespace travik {

// Full path of the running executable.
std::string executablePath();

// The text after the last '/' of a path.
std::string fileNameOf(const std::string& path);

// A file name less a final ".exe" in any letter case; a name without it is kept whole.
std::string baseNameOf(const std::string& fileName);

// Language id of the system locale: 2052 for Chinese in China or in Simplified script, else 1033.
int systemLanguageId();
int languageIdOf(const std::string& localeName);

} // namespace travik
