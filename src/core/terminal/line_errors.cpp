/*
 * Maps a set of line errors to texts for panels 0 and 6. Only {Break} and {Frame, Break} change
 * panel 0.
 */
#include "core/terminal/line_errors.h"

#include "core/terminal/terminal_texts.h"

namespace travik::terminal {

LineErrorTexts lineErrorTexts(TComErrors errors) {
    if (errors == (ceFrame | ceBreak))
        return {texts::kReceiveBreak, texts::kComErrorFrameBreak};
    if (errors == ceBreak)
        return {texts::kReceiveBreak, texts::kComErrorBreak};
    if (errors == ceFrame)
        return {std::nullopt, texts::kComErrorFrame};
    return {std::nullopt, texts::kComError};
}

} // namespace travik::terminal
