/*
 * Forwards the three workbook format calls to a table fetched from a module that is loaded at most
 * once, on first use. formats() keeps the outcome in a function-local static: either the table or
 * the loader's reason. Each public function checks for the table first; reads that find none fail
 * as CannotOpen with that reason, and the write fails with the reason itself.
 */
#include "platform/workbook_formats.h"

#include "core/settings/workbook_formats.h"
#include "platform/program_module.h"

namespace travik {

namespace {

struct LoadedFormats {
    const settings::WorkbookFormats* formats = nullptr;
    LocalizedString failure; // why the first place tried had no module
};

LoadedFormats load() {
    auto entry = loadModuleEntry(TRAVIK_WORKBOOK_FORMATS_FILE, TRAVIK_WORKBOOK_FORMATS_DIR,
                                 settings::kWorkbookFormatsEntry,
                                 {"：其中没有工作簿格式", ": no workbook formats in it"});
    if (!entry)
        return {.failure = entry.error()};
    // The entry found by name is cast to the entry function type and called once; its result is
    // the table every later call goes through.
    return {.formats = reinterpret_cast<settings::WorkbookFormatsEntry>(*entry)(), .failure = {}};
}

const LoadedFormats& formats() {
    // Initialised once, even when several threads call at once; a failed load is kept as it is and
    // never tried again in the same run.
    static const LoadedFormats loaded = load();
    return loaded;
}

Unexpected<settings::WorkbookReadError> notLoaded() {
    return settings::ReadFailure(settings::WorkbookReadError::CannotOpen, formats().failure);
}

} // namespace

Expected<settings::Workbook, settings::WorkbookReadError>
ReadXlsxWorkbook(std::string_view bytes, const settings::WorkbookReadLimits& limits) {
    if (!formats().formats)
        return notLoaded();
    return formats().formats->readXlsx(bytes, limits);
}

Expected<settings::Workbook, settings::WorkbookReadError>
ReadXlsWorkbook(const std::string& path, const settings::WorkbookReadLimits& limits) {
    if (!formats().formats)
        return notLoaded();
    return formats().formats->readXls(path, limits);
}

Expected<void, LocalizedString> WriteXlsxWorkbook(const settings::Workbook& book,
                                                  const std::string& path) {
    if (!formats().formats)
        return unexpected(formats().failure);
    return formats().formats->writeXlsx(book, path);
}

} // namespace travik
