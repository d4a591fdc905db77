#pragma once

#include "core/common/expected.h"
#include "core/common/localized_text.h"

#include <string>

namespace travik {

// The entry function `entryName` of one of this program's modules, the file `fileName`: looked
// for beside the executable, then in `buildDirectory` (where the build put it, for the tests and
// benches, which run from directories of their own). A module found is kept loaded for the life
// of the process, as the libraries it brings are. Fails with why the first place tried gave no
// entry: the loader's own words, else the module's path followed by `noEntry`.
Expected<void*, LocalizedString> loadModuleEntry(const std::string& fileName,
                                                 const std::string& buildDirectory,
                                                 const char* entryName,
                                                 const LocalizedText& noEntry);

} // namespace travik
