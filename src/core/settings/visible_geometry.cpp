/*
 * Places a stored window on the screens: sides under kSmallestVisibleSide take the new-file size,
 * the screen with the largest overlap is picked, and the window is shrunk to that screen, then
 * shifted inside it.
 */
#include "core/settings/visible_geometry.h"

#include "core/settings/new_file_defaults.h"

#include <algorithm>

namespace travik::settings {

namespace {

// Length shared by the spans [a0,a1) and [b0,b1); 0 when they are apart or only touch.
long long overlap(long long a0, long long a1, long long b0, long long b1) {
    return std::max(0LL, std::min(a1, b1) - std::max(a0, b0));
}

// Ends are summed in long long, so Left + Width cannot overflow int.
long long overlapArea(const FormGeometry& g, const ScreenRect& s) {
    return overlap(g.Left, static_cast<long long>(g.Left) + g.Width, s.Left,
                   static_cast<long long>(s.Left) + s.Width) *
           overlap(g.Top, static_cast<long long>(g.Top) + g.Height, s.Top,
                   static_cast<long long>(s.Top) + s.Height);
}

// last is the furthest position that keeps the far edge inside; e.g. start 0, extent 1920, size
// 800, position 1500 gives 1120. A size wider than the extent pins the window to start.
int fitInto(int position, int size, int start, int extent) {
    const long long last = static_cast<long long>(start) + extent - size;
    return static_cast<int>(
        std::clamp<long long>(position, start, std::max<long long>(start, last)));
}

} // namespace

FormGeometry ClampToVisible(const FormGeometry& stored, std::span<const ScreenRect> screens) {
    if (screens.empty())
        return stored;
    FormGeometry g = stored;
    if (g.Width < kSmallestVisibleSide)
        g.Width = kNewFileGeometry.Width;
    if (g.Height < kSmallestVisibleSide)
        g.Height = kNewFileGeometry.Height;
    const ScreenRect* target = &screens.front();
    // best starts at 0, so a window overlapping nothing keeps the first screen; a tie keeps the
    // earlier screen because the test is strict.
    long long best = 0;
    for (const ScreenRect& s : screens) {
        const long long area = overlapArea(g, s);
        if (area > best) {
            best = area;
            target = &s;
        }
    }
    // The floor of 1 keeps a screen of zero or negative size from giving the window no width.
    g.Width = std::min(g.Width, std::max(target->Width, 1));
    g.Height = std::min(g.Height, std::max(target->Height, 1));
    g.Left = fitInto(g.Left, g.Width, target->Left, target->Width);
    g.Top = fitInto(g.Top, g.Height, target->Top, target->Height);
    return g;
}

} // namespace travik::settings
