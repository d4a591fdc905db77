#pragma once

#include "core/settings/config_bundle.h"

#include <string>
#include <string_view>

namespace travik::settings {

// The status text after a bundle was loaded: "CFG: " and its name; when some blocks were not
// whole in it, which files were loaded from it and which were kept as they were, so a list
// that now mixes two set-ups does not pass for one.
std::string BundleLoadStatus(std::string_view bundleName, const BundleTexts& loaded,
                             int uiLanguage);

} // namespace travik::settings
