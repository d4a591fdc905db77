#pragma once

namespace travik {

// The main window's status panels, as the subsystems that write on them name them.
enum class StatusPanel { State, Sent, Received, Count, Info, Crc, LineError };

} // namespace travik
