#pragma once

#include "core/settings/config_recognition.h"
#include "core/settings/settings_snapshot.h"

#include <array>
#include <optional>
#include <string_view>

namespace travik::settings {

struct ConfigRead {
    // The earlier values with every usable line of the file laid over them.
    SettingsSnapshot Values;
    // Present[line - 1]: the line was in the file with a usable value; a line that is empty,
    // holds only blanks before its comment, or holds no number where one belongs, keeps the
    // earlier value.
    std::array<bool, kConfigLineCount> Present{};
    int LineCount = 0;

    bool present(int line) const {
        return line >= 1 && line <= kConfigLineCount && Present[line - 1];
    }
};

// Reads mConfig.ini's text (already decoded from its code page) over the earlier values; a
// re-read clears nothing first. Row counts and row types come out normalised. No result: the
// file is not one of ours (too few lines, or not written by this program's writer): nothing
// is applied, nothing defaulted.
std::optional<ConfigRead> ReadConfigText(std::string_view text, const SettingsSnapshot& earlier);

// Setting line `line` (1 to 24) of `from` laid over `to`, the value alone.
void CopySettingLine(int line, const SettingsSnapshot& from, SettingsSnapshot& to);

} // namespace travik::settings
