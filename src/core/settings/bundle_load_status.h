#pragma once

#include "core/settings/config_bundle.h"

#include <string>

namespace travik::settings {

// When some blocks of a loaded bundle were not whole, the files kept as they were and the files
// loaded, the kept ones first, so that a list now mixing two set-ups does not pass for one.
// Empty when the bundle gave all four files.
std::string BundlePartsStatus(const BundleTexts& loaded, int uiLanguage);

} // namespace travik::settings
