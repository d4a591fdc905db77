/*
 * Turns two readings of the driver's running line counters into the set of error kinds whose count
 * changed between them.
 */
#include "platform/line_errors.h"

namespace travik {

LineErrorSet lineErrorsBetween(const LineCounters& before, const LineCounters& after) {
    LineErrorSet errors;
    // Any change counts, even a decrease. For example, frame going from 3 to 5 and breaks from 0
    // to 1 give {Frame, Break}; how many errors occurred is not kept.
    if (after.frame != before.frame)
        errors.insert(LineError::Frame);
    if (after.parity != before.parity)
        errors.insert(LineError::Parity);
    if (after.overrun != before.overrun)
        errors.insert(LineError::Overrun);
    if (after.breaks != before.breaks)
        errors.insert(LineError::Break);
    if (after.bufferOverrun != before.bufferOverrun)
        errors.insert(LineError::BufferOverrun);
    return errors;
}

} // namespace travik
