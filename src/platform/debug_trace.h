#pragma once

#include <QLoggingCategory>

namespace travik {

// Diagnostics for whoever debugs the program; nothing in it reads them. They go to this
// category, which is off unless asked for: QT_LOGGING_RULES="travik.trace.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcTrace)

// Formats printf style into at most 2047 characters (a longer text is cut) and traces it.
void DebugTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace travik
