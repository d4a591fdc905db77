#include "core/settings/xls_text_check.h"

#include "core/settings/workbook_read_texts.h"
#include "core/settings/xls_records.h"

#include <set>
#include <vector>

namespace travik::settings {

namespace {

using namespace xls;

// A text of `count` characters after `header` bytes of the record, one or two bytes each.
bool fits(std::string_view data, std::size_t header, std::size_t count, bool wide) {
    return data.size() >= header && (data.size() - header) / (wide ? 2 : 1) >= count;
}

bool sharedStringsFit(std::string_view stream, const Record& sst) {
    if (sst.data.size() < 8)
        return false;
    ContinuedBytes bytes(stream, sst);
    for (std::uint32_t left = u32(sst.data, 4); left > 0; --left)
        if (!SharedString(bytes))
            return false;
    return true;
}

bool textsFit(std::string_view stream, const Record& record, bool biff8) {
    const std::string_view d = record.data;
    switch (record.id) {
    case kBoundSheet:
        if (biff8)
            return d.size() >= 8 && fits(d, 8, std::uint8_t(d[6]), (d[7] & 1) != 0);
        return d.size() >= 7 && fits(d, 7, std::uint8_t(d[6]), false);
    case kLabel:
    case kRString:
        if (biff8)
            return d.size() >= 9 && fits(d, 9, u16(d, 6), (d[8] & 1) != 0);
        return d.size() >= 8 && fits(d, 8, u16(d, 6), false);
    case kFormat:
        if (biff8)
            return d.size() >= 5 && fits(d, 5, u16(d, 2), (d[4] & 1) != 0);
        return d.size() >= 3 && fits(d, 3, std::uint8_t(d[2]), false);
    case kSst:
        return !biff8 || sharedStringsFit(stream, record);
    default:
        return true;
    }
}

// The offset of the first record whose texts do not fit, walking from `at` to the stream's
// end, or to the end of the substream that starts there.
std::optional<std::size_t> firstDamage(std::string_view stream, std::size_t at, bool biff8,
                                       bool oneSubstream) {
    int depth = 0;
    for (auto record = recordAt(stream, at); record; record = recordAt(stream, record->next)) {
        if (!textsFit(stream, *record, biff8))
            return at;
        at = record->next;
        if (record->id == kBof)
            ++depth;
        else if (record->id == kEof && --depth <= 0 && oneSubstream)
            break;
    }
    return std::nullopt;
}

} // namespace

std::optional<LocalizedString> DamagedXlsTexts(std::string_view stream) {
    const auto first = recordAt(stream, 0);
    if (!first || first->id != kBof || first->data.size() < 2)
        return ToLocalizedString(texts::kStreamNotAWorkbook);
    const auto damageAt = [](std::size_t at) {
        const std::string where = std::to_string(at);
        return LocalizedString{"第 " + where + " 字节处的文本长度超出其记录",
                               "a text claims more than its record holds, at byte " + where};
    };
    const bool biff8 = u16(first->data, 0) == kBiff8;
    // The cells are read record by record from the start, and each sheet from where the
    // workbook says it begins.
    std::set<std::size_t> starts;
    for (auto record = first; record; record = recordAt(stream, record->next))
        if (record->id == kBoundSheet && record->data.size() >= 4)
            starts.insert(u32(record->data, 0));
    if (const auto at = firstDamage(stream, 0, biff8, false))
        return damageAt(*at);
    for (const std::size_t start : starts)
        if (const auto at = firstDamage(stream, start, biff8, true))
            return damageAt(*at);
    return std::nullopt;
}

} // namespace travik::settings
