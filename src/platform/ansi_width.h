#pragma once

namespace travik {

// The number of bytes a character takes in the data files' code page (see encodeAnsi): 2 for
// a Chinese character under GBK, 1 for one that has no mapping and becomes '?'.
int ansiWidth(char32_t c, int uiLanguage);

} // namespace travik
