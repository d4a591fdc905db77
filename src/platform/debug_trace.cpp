/*
 * Formats trace text only when the category's debug level is on, so tracing that is off costs one
 * check.
 */
#include "platform/debug_trace.h"

#include <cstdarg>
#include <cstdio>

namespace travik {

Q_LOGGING_CATEGORY(lcTrace, "travik.trace", QtInfoMsg)

void DebugTrace(const char* format, ...) {
    if (!lcTrace().isDebugEnabled())
        return;
    char text[2048];
    va_list values;
    va_start(values, format);
    std::vsnprintf(text, sizeof text, format, values);
    va_end(values);
    qCDebug(lcTrace).noquote() << QString::fromUtf8(text);
}

} // namespace travik
