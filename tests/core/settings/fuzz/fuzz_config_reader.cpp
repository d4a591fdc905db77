// The settings reader on any text: it never fails on it, and whatever it reads, written back
// and read again, writes the very same file.
#include "core/settings/config_reader.h"
#include "core/settings/config_writer.h"
#include "core/settings/value_rules.h"
#include "support/fuzz_require.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using travik::test::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace travik;
    using namespace travik::settings;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // What a window holds after a first start: every value one a read can give.
    SettingsSnapshot earlier = FormDefaults();
    earlier.RowCount = 32;
    const auto read = ReadConfigText(text, earlier);
    if (!read)
        return 0;
    Require(read->LineCount >= kShortestUsableConfig);
    const SettingsSnapshot& values = read->Values;
    Require(values.RowCount == NormaliseRowCount(values.RowCount));
    for (int type : values.RowTypes)
        Require(type == NormaliseRowType(type));

    const std::string once = WriteConfigText(values, 1033, SingleByteWidth);
    const auto again = ReadConfigText(once, earlier);
    Require(again && again->LineCount == kConfigLineCount);
    Require(WriteConfigText(again->Values, 1033, SingleByteWidth) == once);
    return 0;
}
