#pragma once

#include <cstdlib>
#include <string>

namespace travik::test {

// A test that includes this places its windows on a desktop-sized screen: the offscreen
// platform's own screen is 800 x 800, narrower than the main window's least width, and a stored
// window size would be cut to it. Set before the test main creates the application.
inline const bool desktopScreen = [] {
    const std::string platform =
        std::string("offscreen:configfile=") + TRAVIK_FIXTURES_DIR + "/desktop_screen.json";
    return setenv("QT_QPA_PLATFORM", platform.c_str(), 1) == 0;
}();

} // namespace travik::test
