#pragma once

#include "core/settings/settings_snapshot.h"

#include <string>
#include <string_view>

namespace travik::settings {

// Which port line and which window lines a copy of the program owns.
enum class Instance {
    First,  // IsFirstInstance and not IsSecondInstance: port line 1
    Second, // IsSecondInstance: port line 2, window lines kept as read
    Other,  // a third copy: neither port line
};

Instance InstanceOf(bool isFirstInstance, bool isSecondInstance);

// The serial line's settings as they stand, in the serial component's text forms.
struct SerialLineTexts {
    std::string PortName;
    std::string BaudRate;
    std::string Parity;
    std::string StopBits;
};

// Just before a write: non-empty port lines 1 and 2 of the file on disk replace the kept ones,
// so each copy keeps the other's port as that copy last stored it. A file that is not
// ours (too short, or not laid out by this program's writer) changes nothing.
void RereadInstancePorts(std::string_view fileText, SettingsSnapshot& kept);

// The snapshot to write from this copy's state: its own port goes into its own line, the
// serial line's settings into lines 3 to 5, and the window's place and size into lines 13 to
// 16, except in the second copy, which writes back the window lines it read.
SettingsSnapshot SnapshotToWrite(SettingsSnapshot state, const SerialLineTexts& serialLine,
                                 const FormGeometry& window, Instance role);

// After a read: the port this copy is to use, whatever the two lines held.
std::string CurrentPortNameAfterRead(const SettingsSnapshot& values, Instance role);

// After a read: where the window goes. The second copy stands to the right of the first.
FormGeometry PlacementAfterRead(const SettingsSnapshot& values, Instance role);

} // namespace travik::settings
