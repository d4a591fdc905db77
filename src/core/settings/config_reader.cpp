/*
 * Reads settings text over earlier values. The text is recognised first, then each line up to the
 * config length is routed by position: a setting, a raw main string, or a row type. The reader
 * notes which lines gave usable values. CopySettingLine reuses the same position table to copy one
 * setting between snapshots.
 */
#include "core/settings/config_reader.h"

#include "core/common/decimal_text.h"
#include "core/common/text_lines.h"
#include "core/settings/config_lines.h"
#include "core/settings/value_rules.h"

#include <algorithm>
#include <string>

namespace travik::settings {

namespace {

// Where a setting line goes: exactly one of the three members is set.
struct SettingTarget {
    // These are pointers to members, so one table entry can read or write the same field in any
    // snapshot.
    std::string SettingsSnapshot::*text = nullptr;
    bool SettingsSnapshot::*box = nullptr;
    int SettingsSnapshot::*number = nullptr;
};

using S = SettingsSnapshot;

// Entry line − 1 is setting line line, in file order.
const std::array<SettingTarget, kSettingLineCount> kTargets{{
    {.text = &S::FirstInstancePort},
    {.text = &S::SecondInstancePort},
    {.text = &S::CurrentBaudText},
    {.text = &S::ParityText},
    {.text = &S::StopBitsText},
    {.box = &S::AutoStartSecondInstance},
    {.box = &S::OpenPortAfterStart},
    {.number = &S::CrcType},
    {.box = &S::HexView},
    {.text = &S::CustomBaudRate},
    {.box = &S::AppendCrc},
    {.box = &S::AutoWrap},
    {.number = &S::SavedFormLeft},
    {.number = &S::SavedFormTop},
    {.number = &S::SavedFormHeight},
    {.number = &S::SavedFormWidth},
    {.number = &S::RowCount},
    {.box = &S::ListCrLf},
    {.number = &S::ListCycleLimit},
    {.number = &S::MainSendLimit},
    {.box = &S::MainCrLf},
    {.text = &S::ListInterval},
    {.text = &S::MainPeriod},
    {.box = &S::MainIsHex},
}};

constexpr int kRowCountLine = 17;

// An empty value is rejected before the type is looked at, so no field changes. Text settings keep
// the value as written.
bool applySetting(SettingsSnapshot& values, int line, std::string_view value) {
    const SettingTarget& target = kTargets[static_cast<std::size_t>(line - 1)];
    if (value.empty())
        return false;
    if (target.text) {
        values.*target.text = std::string(value);
        return true;
    }
    const auto number = ParseDecimal(value);
    if (!number)
        return false;
    // Only the number 1 checks a box; 0, 2 or −1 clear it.
    if (target.box)
        values.*target.box = *number == 1;
    else
        values.*target.number = line == kRowCountLine ? NormaliseRowCount(*number) : *number;
    return true;
}

// Raw lines keep their whole content, comment text included, because ValueCut is not applied.
bool applyRawLine(std::string& target, std::string_view line) {
    if (line.empty())
        return false;
    target = std::string(line);
    return true;
}

} // namespace

std::optional<ConfigRead> ReadConfigText(std::string_view text, const SettingsSnapshot& earlier) {
    const auto lines = SplitLines(text);
    // A text that fails recognition changes nothing, so the earlier values are not copied.
    if (!IsOwnConfigFile(lines))
        return std::nullopt;
    ConfigRead read;
    read.Values = earlier;
    read.LineCount = static_cast<int>(lines.size());
    // Lines past kConfigLineCount are ignored; a shorter file leaves the later fields as they
    // were.
    const int usable = std::min(read.LineCount, kConfigLineCount);
    for (int line = 1; line <= usable; ++line) {
        const std::string_view content = lines[static_cast<std::size_t>(line - 1)];
        bool present = false;
        if (line <= kSettingLineCount) {
            present = applySetting(read.Values, line, ValueCut(content));
        } else if (line == kMainStringAscLine) {
            present = applyRawLine(read.Values.MainStringAsc, content);
        } else if (line == kMainStringHexLine) {
            present = applyRawLine(read.Values.MainStringHex, content);
        } else if (const auto type = ParseDecimal(ValueCut(content))) {
            read.Values.RowTypes[static_cast<std::size_t>(line - kFirstRowTypeLine)] =
                NormaliseRowType(*type);
            present = true;
        }
        read.Present[static_cast<std::size_t>(line - 1)] = present;
    }
    return read;
}

// Exactly one target pointer is set, so the branches cover each line's field.
void CopySettingLine(int line, const SettingsSnapshot& from, SettingsSnapshot& to) {
    const SettingTarget& target = kTargets[static_cast<std::size_t>(line - 1)];
    if (target.text)
        to.*target.text = from.*target.text;
    else if (target.box)
        to.*target.box = from.*target.box;
    else
        to.*target.number = from.*target.number;
}

} // namespace travik::settings
