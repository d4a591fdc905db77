/*
 * Decides which port lines and window lines a copy of the program reads and writes, by the role
 * InstanceOf gives it. Before a write, RereadInstancePorts refreshes both ports from the file on
 * disk. SnapshotToWrite then puts this copy's own port, serial settings and window into the
 * snapshot. After a read, CurrentPortNameAfterRead and PlacementAfterRead pick the port and window
 * place this copy uses.
 */
#include "core/settings/instance_lines.h"

#include "core/common/text_lines.h"
#include "core/settings/config_lines.h"
#include "core/settings/config_recognition.h"

#include <algorithm>
#include <limits>

namespace travik::settings {

Instance InstanceOf(bool isFirstInstance, bool isSecondInstance) {
    // The second flag wins: a copy flagged as both first and second is Second.
    if (isSecondInstance)
        return Instance::Second;
    return isFirstInstance ? Instance::First : Instance::Other;
}

void RereadInstancePorts(std::string_view fileText, SettingsSnapshot& kept) {
    const auto lines = SplitLines(fileText);
    // The two port lines are indexed only after the file has passed the check.
    if (!IsOwnConfigFile(lines))
        return;
    // An empty value in the file keeps the port already held in memory.
    if (const auto first = ValueCut(lines[0]); !first.empty())
        kept.FirstInstancePort = std::string(first);
    if (const auto second = ValueCut(lines[1]); !second.empty())
        kept.SecondInstancePort = std::string(second);
}

SettingsSnapshot SnapshotToWrite(SettingsSnapshot state, const SerialLineTexts& serialLine,
                                 const FormGeometry& window, Instance role) {
    if (role == Instance::First)
        state.FirstInstancePort = serialLine.PortName;
    if (role == Instance::Second)
        state.SecondInstancePort = serialLine.PortName;
    state.CurrentBaudText = serialLine.BaudRate;
    state.ParityText = serialLine.Parity;
    state.StopBitsText = serialLine.StopBits;
    if (role != Instance::Second) {
        state.SavedFormLeft = window.Left;
        state.SavedFormTop = window.Top;
        state.SavedFormHeight = window.Height;
        state.SavedFormWidth = window.Width;
    }
    return state;
}

std::string CurrentPortNameAfterRead(const SettingsSnapshot& values, Instance role) {
    return role == Instance::Second ? values.SecondInstancePort : values.FirstInstancePort;
}

FormGeometry PlacementAfterRead(const SettingsSnapshot& values, Instance role) {
    FormGeometry g = values.savedGeometry();
    if (role == Instance::Second) {
        // The sum is taken in long long so a large left and width cannot overflow int, and the
        // clamp fits the result back. For example, left 300 and width 934 put the second window at
        // 1234, with the same top and size.
        const long long right = static_cast<long long>(g.Left) + g.Width;
        g.Left = static_cast<int>(std::clamp<long long>(right, std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max()));
    }
    return g;
}

} // namespace travik::settings
