/*
 * Builds the reason line for a failed workbook read in the chosen UI language, adding the error's
 * detail except for a missing file.
 */
#include "core/settings/workbook_texts.h"

namespace travik::settings::texts {

std::string WorkbookReadReason(const WorkbookReadError& error, int uiLanguage) {
    std::string text(reasonOf(error.kind).in(uiLanguage));
    const std::string& detail = error.detail.in(uiLanguage);
    if (!detail.empty() && error.kind != WorkbookReadError::Missing)
        text += " (" + detail + ")";
    return text;
}

} // namespace travik::settings::texts
