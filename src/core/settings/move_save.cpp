/*
 * Counts window moves down so that, starting from 5, moves one to three pass and every later move
 * saves.
 */
#include "core/settings/move_save.h"

namespace travik::settings {

MoveSaveStep WindowMoveStep(int moveSaveCountdown) {
    if (moveSaveCountdown == 0)
        return {0, false};
    const int next = moveSaveCountdown - 1;
    if (next == 1)
        return {2, true};
    return {next, false};
}

} // namespace travik::settings
