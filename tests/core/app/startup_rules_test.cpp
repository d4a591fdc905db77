/*
 * Checks FirstInstanceAtShow, which takes four inputs: whether this copy is the first, its index,
 * the auto-start setting and the argument count. From them it gives the copy's new index and
 * whether to start a second copy.
 */
#include "core/app/sibling_start.h"

#include <gtest/gtest.h>

namespace travik::app {
namespace {

TEST(StartupRules, OnlyTheFirstCopyAtItsShowStartsTheSecond) {
    struct Case {
        bool isFirst;
        int index;
        bool autoStart;
        int arguments;
        int newIndex;
        bool starts;
    };
    // In these cases a first copy leaves with index -1 and a later copy keeps its own index. Only
    // a first copy at index 0, with auto-start on and no arguments, starts the second.
    const Case cases[] = {
        {true, 0, true, 0, -1, true},  {true, 0, false, 0, -1, false},
        {true, 0, true, 2, -1, false}, {false, 1, true, 0, 1, false},
        {false, 0, true, 0, 0, false}, {true, -1, true, 0, -1, false},
    };
    for (const Case& c : cases) {
        const FirstInstanceShow show =
            FirstInstanceAtShow(c.isFirst, c.index, c.autoStart, c.arguments);
        EXPECT_EQ(show.InstanceIndex, c.newIndex);
        EXPECT_EQ(show.StartSecondInstance, c.starts);
    }
}

} // namespace
} // namespace travik::app
