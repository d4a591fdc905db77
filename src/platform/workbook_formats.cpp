#include "platform/workbook_formats.h"

#include "core/settings/workbook_formats.h"
#include "platform/module_info.h"

#include <dlfcn.h>

namespace travik {

namespace {

struct LoadedFormats {
    const settings::WorkbookFormats* formats = nullptr;
    LocalizedString failure; // why the first place tried had no module
};

LoadedFormats load() {
    const std::string executable = executablePath();
    const std::string besideExecutable = executable.substr(0, executable.rfind('/'));
    LoadedFormats loaded;
    for (const std::string& directory :
         {besideExecutable, std::string(TRAVIK_WORKBOOK_FORMATS_DIR)}) {
        const std::string path = directory + "/" + TRAVIK_WORKBOOK_FORMATS_FILE;
        // Kept loaded for the life of the process, as the libraries it brings are.
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        const auto entry = module ? reinterpret_cast<settings::WorkbookFormatsEntry>(
                                        ::dlsym(module, settings::kWorkbookFormatsEntry))
                                  : nullptr;
        if (entry) {
            loaded.formats = entry();
            return loaded;
        }
        // The loader's own words stay in its language.
        if (loaded.failure.en.empty()) {
            const char* reason = ::dlerror();
            loaded.failure = reason ? SameInBoth(reason)
                                    : LocalizedString{path + "：其中没有工作簿格式",
                                                      path + ": no workbook formats in it"};
        }
        // A module without the entry serves nothing; its close cannot fail in a way that matters.
        if (module)
            ::dlclose(module);
    }
    return loaded;
}

const LoadedFormats& formats() {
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
