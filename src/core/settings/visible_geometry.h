#pragma once

#include "core/settings/settings_snapshot.h"

#include <span>

namespace travik::settings {

struct ScreenRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// Sides shorter than this are taken as lost and get the new file's size.
constexpr int kSmallestVisibleSide = 100;

// A stored window place made visible: a lost size becomes the new file's size, the window is
// cut to the screen it overlaps most (the first screen when it overlaps none) and moved fully
// onto it. The stored values themselves are kept as read; only the window is placed like this.
FormGeometry ClampToVisible(const FormGeometry& stored, std::span<const ScreenRect> screens);

} // namespace travik::settings
