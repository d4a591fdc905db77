/*
 * Tests how a launch picks its instance role from the role names other registries already hold in
 * a shared directory. They also check that a role is freed once its holder ends, whether the
 * holder is a registry in this process or one in another process. The last test covers the
 * command-line gate on a project file. Each test builds its registries on a fresh temporary
 * directory, so no role carries over from one case or test to the next.
 */
#include "app/launch.h"
#include "app/main_state.h"
#include "platform/instance_registry.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using travik::InstanceRegistry;
using travik::LaunchContext;
using travik::test::TempDir;

// The context starts with the lowercase default title and index 0. When both roles are already
// taken, claimInstanceRole leaves these unchanged, as the third case below shows.
LaunchContext claim(InstanceRegistry& registry) {
    LaunchContext context;
    context.ModuleBaseName = "travik";
    context.MainWindowTitle = "travik";
    travik::claimInstanceRole(registry, context);
    return context;
}

TEST(InstanceRole, DecidedByTheRolesOthersHold) {
    struct Case {
        bool firstHeld, secondHeld;
        int index;
        const char* title;
    } cases[] = {{false, false, 0, "Travik : 1"},
                 {true, false, 1, "Travik : 2"},
                 {true, true, 0, "travik"},
                 {false, true, 0, "Travik : 1"}};
    for (const auto& c : cases) {
        TempDir dir;
        InstanceRegistry others(dir.path());
        if (c.firstHeld) {
            ASSERT_TRUE(others.tryAcquire("Travik : 1"));
        }
        if (c.secondHeld) {
            ASSERT_TRUE(others.tryAcquire("Travik : 2"));
        }
        // A second registry on the same directory stands for the launching process, apart from the
        // "others" that took roles above.
        InstanceRegistry mine(dir.path());
        LaunchContext context = claim(mine);
        EXPECT_EQ(context.InstanceIndex, c.index) << c.title;
        EXPECT_EQ(context.MainWindowTitle, QString::fromUtf8(c.title));

        // MainState decides the role from the title alone. When both roles are held, the title
        // stays "travik", so neither predicate holds.
        travik::MainState state;
        state.InstanceIndex = context.InstanceIndex;
        state.MainWindowTitle = context.MainWindowTitle;
        EXPECT_EQ(state.IsFirstInstance(), context.MainWindowTitle == "Travik : 1");
        EXPECT_EQ(state.IsSecondInstance(), context.MainWindowTitle == "Travik : 2");
    }
}

TEST(InstanceRole, ARoleFreesItselfWhenItsHolderEnds) {
    TempDir dir;
    {
        InstanceRegistry first(dir.path());
        ASSERT_TRUE(first.tryAcquire("Travik : 1"));
        InstanceRegistry probe(dir.path());
        EXPECT_TRUE(probe.isHeld("Travik : 1"));
    }
    // The first registry was destroyed at the end of the scope above, which released its role.
    InstanceRegistry probe(dir.path());
    EXPECT_FALSE(probe.isHeld("Travik : 1"));
}

TEST(InstanceRole, HeldByAnotherProcess) {
    TempDir dir;
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t child = fork();
    // The child keeps its registry alive while it blocks on the release pipe, so the role stays
    // held while the parent claims. _exit skips the child's normal exit handlers.
    if (child == 0) {
        InstanceRegistry registry(dir.path());
        char c = registry.tryAcquire("Travik : 1") ? '1' : '0';
        (void)!write(ready[1], &c, 1);
        (void)!read(release[0], &c, 1);
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, '1');
    InstanceRegistry mine(dir.path());
    EXPECT_EQ(claim(mine).MainWindowTitle, "Travik : 2");
    (void)!write(release[1], "x", 1);
    waitpid(child, nullptr, 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        close(fd);
}

// Only an argument list of exactly two entries has its second entry checked. Empty, single or
// three-entry lists pass even when they name a missing path.
TEST(ProjectFileGate, OnlyExactlyTwoArgumentsTestTheSecond) {
    TempDir dir;
    dir.write("app.rbl", "x");
    const std::string good = (dir / "app.rbl").string();
    const std::string missing = (dir / "no-such.rbl").string();
    const std::string fifo = (dir / "pipe.rbl").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    EXPECT_TRUE(travik::checkProjectFile({}, 1033));
    EXPECT_TRUE(travik::checkProjectFile({"x", good}, 1033));
    EXPECT_TRUE(travik::checkProjectFile({"x", missing, "third"}, 1033));
    EXPECT_TRUE(travik::checkProjectFile({missing}, 1033));

    // A missing path, a directory and a FIFO are each refused with a single-line message that
    // quotes the path.
    for (const std::string& bad : {missing, dir.path().string(), fifo}) {
        auto result = travik::checkProjectFile({"x", bad}, 1033);
        ASSERT_FALSE(result) << bad;
        EXPECT_NE(result.error().find("'" + bad + "'"), std::string::npos) << result.error();
        EXPECT_EQ(result.error().find('\n'), std::string::npos);
    }

    // The reason, the system's and the program's own, in the interface language.
    const struct {
        std::string path;
        int language;
        std::string said;
    } reasons[] = {
        {missing, 1033, "cannot open project file '" + missing + "': No such file or directory"},
        {missing, 2052, "无法打开项目文件 '" + missing + "'：没有那个文件或目录"},
        {fifo, 1033, "': is not a regular file"},
        {fifo, 2052, "'：不是普通文件"},
    };
    for (const auto& r : reasons) {
        auto result = travik::checkProjectFile({"x", r.path}, r.language);
        ASSERT_FALSE(result);
        EXPECT_NE(result.error().find(r.said), std::string::npos) << result.error();
    }
}

} // namespace
