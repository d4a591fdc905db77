#pragma once

namespace travik::settings {

// The first three moves of a new window are its own placement and are not saved.
constexpr int kMoveSaveCountdownAtCreate = 5;

struct MoveSaveStep {
    int MoveSaveCountdown;
    bool Save;
};

// One move of the window: the countdown runs down to 1, where the move saves and the countdown goes
// back to 2, so every move after the third saves. A countdown of 0 never saves.
MoveSaveStep WindowMoveStep(int moveSaveCountdown);

} // namespace travik::settings
