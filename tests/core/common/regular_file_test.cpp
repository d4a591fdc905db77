// Files named by the user are opened only when they are regular files: a FIFO never blocks the
// opener, a directory or a device is refused with the reason.
#include "core/common/regular_file.h"
#include "support/temp_dir.h"

#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace travik {
namespace {

TEST(RegularFile, OnlyRegularFilesAreReadAndAFifoIsRefusedAtOnce) {
    test::TempDir dir;
    dir.write("plain.txt", "abc");
    const std::string fifo = (dir / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        std::optional<std::string> refused; // the reason, or read as "abc"
        bool missing = false;
    } cases[] = {
        {(dir / "plain.txt").string(), std::nullopt},
        {fifo, "is not a regular file"},
        {"/dev/null", "is not a regular file"},
        {dir.path().string(), "is a directory"},
        {(dir / "missing").string(), "cannot open: No such file or directory", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The read runs on its own thread, so an open that waits on the FIFO shows up as a timeout
        // instead of hanging the test.
        auto read = std::async(std::launch::async, [&] { return ReadRegularFile(c.path.c_str()); });
        if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ::close(::open(c.path.c_str(), O_WRONLY | O_NONBLOCK));
            FAIL() << "opening waited for a writer";
        }
        const auto bytes = read.get();
        // A read fails exactly in the cases that carry a reason.
        ASSERT_EQ(!bytes, c.refused.has_value());
        if (!c.refused) {
            EXPECT_EQ(*bytes, "abc");
            EXPECT_FALSE(IrregularFileReason(c.path.c_str()));
            continue;
        }
        EXPECT_EQ(bytes.error().reason.en, *c.refused);
        EXPECT_EQ(bytes.error().missing, c.missing);
        // IrregularFileReason gives a reason for each existing path that is not a regular file,
        // and none for a missing one.
        EXPECT_EQ(IrregularFileReason(c.path.c_str()).has_value(), !c.missing);
    }
}

TEST(RegularFile, AFileLargerThanAskedIsRefusedWhole) {
    test::TempDir dir;
    dir.write("four", "1234");
    const std::string path = (dir / "four").string();
    // A 4-byte file is read whole with a limit of 4 and refused whole with a limit of 3, with no
    // part of it returned.
    EXPECT_EQ(ReadRegularFile(path.c_str(), 4).value(), "1234");
    const auto refused = ReadRegularFile(path.c_str(), 3);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().tooLarge);
}

} // namespace
} // namespace travik
