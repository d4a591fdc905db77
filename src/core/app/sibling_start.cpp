/*
 * Decides whether a sibling copy may be started, and which role and sibling start the first copy
 * takes when its window is shown.
 */
#include "core/app/sibling_start.h"

namespace travik::app {

bool SiblingStartAllowed(int commandLineMode) {
    // Modes 0 and 1 allow it; 2 and above do not.
    return commandLineMode < 2;
}

FirstInstanceShow FirstInstanceAtShow(bool isFirstInstance, int instanceIndex,
                                      bool autoStartSecondInstance, int commandLineMode) {
    // Only a first copy still at index 0 changes; any other keeps its index and starts nothing.
    if (!isFirstInstance || instanceIndex != 0)
        return {instanceIndex, false};
    return {-1, autoStartSecondInstance && SiblingStartAllowed(commandLineMode)};
}

} // namespace travik::app
