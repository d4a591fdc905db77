/*
 * Checks that DebugTrace sends nothing to Qt's message handler by default, and that while a
 * TraceLog is in scope it records each printf-style formatted text, cutting a long one to 2047
 * characters.
 */
#include "platform/debug_trace.h"
#include "support/trace_log.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

using travik::DebugTrace;

TEST(DebugTrace, SilentUntilAskedForThenFormatsAndCutsALongText) {
    {
        // Any Qt message from the untraced call would abort the run; the earlier handler is put
        // back afterwards.
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString&) { std::abort(); });
        DebugTrace("%s", "nobody asked");
        qInstallMessageHandler(previous);
    }

    travik::test::TraceLog log;
    DebugTrace("%d bytes of %s", 3, "a.bin");
    DebugTrace("%s", std::string(5000, 'x').c_str());
    ASSERT_EQ(log.texts().size(), 2);
    EXPECT_EQ(log.texts()[0], "3 bytes of a.bin");
    EXPECT_EQ(log.texts()[1], QString(2047, QChar('x')));
}
