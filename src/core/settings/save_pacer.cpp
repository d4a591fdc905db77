/*
 * Keeps the last write time and whether a save waits; request writes at once or starts one wait,
 * due ends it, written cancels it.
 */
#include "core/settings/save_pacer.h"

namespace travik::settings {

SavePacer::Step SavePacer::request(Clock::time_point now) {
    if (!lastWrite_ || now - *lastWrite_ >= kSaveInterval) {
        lastWrite_ = now;
        pending_ = false;
        return {true, std::nullopt};
    }
    // A wait already runs and its writeAt was handed out, so nothing new.
    if (pending_)
        return {};
    pending_ = true;
    return {false, *lastWrite_ + kSaveInterval};
}

bool SavePacer::due(Clock::time_point now) {
    if (!pending_)
        return false;
    pending_ = false;
    lastWrite_ = now;
    return true;
}

void SavePacer::written(Clock::time_point now) {
    lastWrite_ = now;
    pending_ = false;
}

} // namespace travik::settings
