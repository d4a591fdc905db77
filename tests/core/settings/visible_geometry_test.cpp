/*
 * Tests ClampToVisible, which moves and cuts a stored window place so that it shows on a known
 * screen. Geometry reads Left, Top, Height, Width, while a ScreenRect lists x, y, width, height. A
 * place that fits stays where it is, and one past the right edge is pulled back. A place on no
 * screen goes to the first screen's corner, a size larger than the screen is cut to it, and a 0 by
 * 0 size gets 728 by 934. With no screen known, the place is kept.
 */
#include "core/settings/visible_geometry.h"

#include <gtest/gtest.h>
#include <vector>

namespace travik::settings {
namespace {

const std::vector<ScreenRect> kOneScreen{{0, 0, 1920, 1080}};
const std::vector<ScreenRect> kTwoScreens{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};

struct ClampCase {
    const char* what;
    FormGeometry stored;
    std::vector<ScreenRect> screens;
    FormGeometry placed;
};

void PrintTo(const ClampCase& c, std::ostream* os) {
    *os << c.what;
}

class Clamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(Clamp, StoredPlaceBecomesVisible) {
    const ClampCase& c = GetParam();
    EXPECT_EQ(ClampToVisible(c.stored, c.screens), c.placed) << c.what;
}

// In the pull-in example, 1234 + 934 passes 1920, so Left becomes 1920 - 934 = 986. The extreme
// case holds values whose sums overflow int, yet it still lands on the screen.
INSTANTIATE_TEST_SUITE_P(
    Cases, Clamp,
    ::testing::Values(
        ClampCase{"inside stays", {300, 150, 728, 934}, kOneScreen, {300, 150, 728, 934}},
        ClampCase{"second copy beside the first is pulled in",
                  {1234, 150, 728, 934},
                  kOneScreen,
                  {986, 150, 728, 934}},
        ClampCase{"second copy on the second screen stays",
                  {2000, 100, 728, 934},
                  kTwoScreens,
                  {2000, 100, 728, 934}},
        ClampCase{"far away goes to the first screen",
                  {-5000, -5000, 728, 934},
                  kTwoScreens,
                  {0, 0, 728, 934}},
        ClampCase{"never-saved 0 x 0 gets the new file's size",
                  {0, 0, 0, 0},
                  kOneScreen,
                  {0, 0, 728, 934}},
        ClampCase{"larger than the screen is cut",
                  {-10, -10, 5000, 9000},
                  kOneScreen,
                  {0, 0, 1080, 1920}},
        ClampCase{"extreme values do not overflow",
                  {2147483647, 2147483647, 2147483647, 2147483647},
                  kOneScreen,
                  {0, 0, 1080, 1920}},
        ClampCase{"no screen known keeps the stored place", {5, 6, 7, 8}, {}, {5, 6, 7, 8}}));

} // namespace
} // namespace travik::settings
