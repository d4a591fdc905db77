#pragma once

#include <chrono>
#include <optional>

namespace travik::settings {

// Paces the saves of a window being dragged or resized, which asks for one at every step: a
// save goes at once when none went for kSaveInterval, otherwise one follows when that much
// time has passed since the last, so at most one is written each interval and the last state
// always is.
class SavePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kSaveInterval{200};

    struct Step {
        bool writeNow = false;
        // When to come back (and call due) for the save put off; set only when a new wait
        // begins.
        std::optional<Clock::time_point> writeAt;
    };

    // A save is asked for at `now`.
    Step request(Clock::time_point now);
    // The wait that request began is over: whether the save put off is to be written now.
    bool due(Clock::time_point now);
    // The file was written at `now` by any path: a save put off has nothing left to add.
    void written(Clock::time_point now);
    bool pending() const { return pending_; }

private:
    std::optional<Clock::time_point> lastWrite_;
    bool pending_ = false;
};

} // namespace travik::settings
