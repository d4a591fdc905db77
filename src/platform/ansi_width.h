#pragma once

#include "core/common/ansi_text.h"

namespace travik {

// The number of bytes a character takes in the data files' code page (see encodeAnsi): 2 for
// a Chinese character under GBK, 1 for one that has no mapping and becomes '?'.
int ansiWidth(char32_t c, int uiLanguage);

// The column model of the interface language's code page.
AnsiWidth ansiWidthOf(int uiLanguage);

} // namespace travik
