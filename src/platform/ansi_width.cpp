#include "platform/ansi_width.h"

#include "platform/code_page.h"

namespace travik {

int ansiWidth(char32_t c, int uiLanguage) {
    // ASCII always takes one byte; any other character is measured by encoding it alone.
    if (c < 0x80)
        return 1;
    return static_cast<int>(encodeAnsi(QString::fromUcs4(&c, 1), uiLanguage).size());
}

AnsiWidth ansiWidthOf(int uiLanguage) {
    return [uiLanguage](char32_t c) { return ansiWidth(c, uiLanguage); };
}

} // namespace travik
