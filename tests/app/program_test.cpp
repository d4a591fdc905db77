/*
 * Runs the built program as child processes through ProgramRunner and checks what they leave
 * behind. One test checks the exit status and standard error of a run given a project file that
 * cannot be opened. The other checks which instance titles an InstanceRegistry, kept under the
 * runner's runtime directory, reports as held while two copies start and stop.
 */
#include "platform/instance_registry.h"
#include "support/program_runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using travik::test::ProgramRunner;

TEST(Program, AProjectFileThatCannotBeOpenedEndsWithStatusOneAndOneLine) {
    ProgramRunner runner;
    pid_t pid = runner.start({"x", "/no/such.rbl"});
    auto exit = runner.wait(pid, 20s);
    ASSERT_TRUE(exit.exited);
    EXPECT_EQ(exit.status, 1);
    const std::string err = runner.standardError(pid);
    EXPECT_NE(err.find("/no/such.rbl"), std::string::npos) << err;
    // Exactly one newline means the message naming the file is the whole of standard error.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST(Program, CopiesStartedSideBySideTakeTheFirstThenTheSecondRole) {
    ProgramRunner runner;
    travik::InstanceRegistry probe(runner.runtimeDirectory() + "/travik");
    auto waitHeld = [&](const char* title) {
        // Polls every 5 ms for at most 4000 rounds, about 20 s, then checks once more so that a
        // title taken on the last round still counts.
        for (int i = 0; i < 4000 && !probe.isHeld(title); ++i)
            usleep(5000);
        return probe.isHeld(title);
    };
    pid_t first = runner.start({});
    ASSERT_TRUE(waitHeld("Travik : 1"));
    pid_t second = runner.start({});
    ASSERT_TRUE(waitHeld("Travik : 2"));
    // Stopping the first copy frees only its own title; the second copy keeps "Travik : 2" rather
    // than moving to the first role.
    runner.stop(first);
    EXPECT_FALSE(probe.isHeld("Travik : 1"));
    EXPECT_TRUE(probe.isHeld("Travik : 2"));
    runner.stop(second);
}

} // namespace
