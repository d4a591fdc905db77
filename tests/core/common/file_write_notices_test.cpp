/*
 * Checks FileWriteNotices, which gives a message for a file's first failed write and nullopt for
 * later failures of that name. A success for that same name resets it, and each name is tracked
 * apart.
 */
#include "core/common/file_write_notices.h"

#include <gtest/gtest.h>

using travik::FileWriteNotices;

TEST(FileWriteNotices, EachFileIsToldOnceUntilItIsWrittenAgain) {
    FileWriteNotices notices;
    EXPECT_EQ(notices.failed("mConfig.ini", "the file is read-only", 1033),
              "Cannot write mConfig.ini: the file is read-only");
    EXPECT_EQ(notices.failed("mConfig.ini", "the file is read-only", 1033), std::nullopt);
    EXPECT_EQ(notices.failed("ASC_DATA.TXT", "No space left on device", 2052),
              "无法写入 ASC_DATA.TXT：No space left on device")
        << "another file is told on its own";
    // A success for another file does not reset mConfig.ini.
    notices.succeeded("HEX_DATA.TXT");
    EXPECT_EQ(notices.failed("mConfig.ini", "x", 1033), std::nullopt);
    notices.succeeded("mConfig.ini");
    EXPECT_EQ(notices.failed("mConfig.ini", "x", 1033), "Cannot write mConfig.ini: x");
    EXPECT_EQ(notices.failed("ASC_DATA.TXT", "x", 1033), std::nullopt);
}
