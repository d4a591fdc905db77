/*
 * Checks InstanceRegistry, which ties a role name to a lock file in a directory. tryAcquire takes
 * a role until its registry is destroyed, and isHeld reports whether some registry holds it. The
 * tests cover three cases: a held role refuses a second taker, another descriptor's shared lock on
 * the file does not count as a holder, and a prober checking without pause never keeps a taker
 * out.
 */
#include "platform/instance_registry.h"
#include "support/temp_dir.h"

#include <atomic>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stop_token>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

using travik::InstanceRegistry;
using travik::test::TempDir;

TEST(InstanceRegistry, ARoleIsHeldByItsTakerUntilItsRegistryEnds) {
    TempDir dir;
    InstanceRegistry probe(dir.path());
    {
        InstanceRegistry first(dir.path());
        EXPECT_FALSE(probe.isHeld("Travik : 1"));
        ASSERT_TRUE(first.tryAcquire("Travik : 1"));
        EXPECT_TRUE(probe.isHeld("Travik : 1"));
        // A second registry on the same directory cannot take the role while first lives.
        EXPECT_FALSE(InstanceRegistry(dir.path()).tryAcquire("Travik : 1"));
        EXPECT_FALSE(probe.isHeld("Travik : 2"));
    }
    EXPECT_FALSE(probe.isHeld("Travik : 1"));
}

TEST(InstanceRegistry, AProbeInProgressIsNoHolder) {
    TempDir dir;
    InstanceRegistry registry(dir.path());
    ASSERT_FALSE(registry.isHeld("Travik : 1")); // creates the lock file
    const int otherProbe = ::open((dir.path() / "Travik : 1.lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(otherProbe, 0);
    // A shared lock from another descriptor plays a probe in progress; isHeld must still read the
    // role as free.
    ASSERT_EQ(::flock(otherProbe, LOCK_SH | LOCK_NB), 0);
    EXPECT_FALSE(registry.isHeld("Travik : 1"));
    ::close(otherProbe);
}

TEST(InstanceRegistry, ARoleProbedWithoutPauseIsStillTaken) {
    TempDir dir;
    std::atomic<int> probes = 0;
    std::jthread prober([&](std::stop_token stop) {
        InstanceRegistry probe(dir.path());
        while (!stop.stop_requested()) {
            (void)probe.isHeld("Travik : 1");
            ++probes;
        }
    });
    while (probes == 0)
        std::this_thread::yield();
    // Each copy is destroyed at the end of the loop body, so every attempt must find the role free
    // despite the constant probing.
    for (int attempt = 0; attempt < 10000; ++attempt) {
        InstanceRegistry copy(dir.path());
        ASSERT_TRUE(copy.tryAcquire("Travik : 1")) << "attempt " << attempt;
    }
}

} // namespace
