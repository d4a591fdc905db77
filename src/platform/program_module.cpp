/*
 * Finds a module's entry point by trying two directories in turn. It returns the first symbol
 * found and reports only why the first directory gave none.
 */
#include "platform/program_module.h"

#include "platform/module_info.h"

#include <dlfcn.h>

namespace travik {

Expected<void*, LocalizedString> loadModuleEntry(const std::string& fileName,
                                                 const std::string& buildDirectory,
                                                 const char* entryName,
                                                 const LocalizedText& noEntry) {
    const std::string executable = executablePath();
    // The executable's directory, for example "/usr/bin/tool" gives "/usr/bin".
    const std::string besideExecutable = executable.substr(0, executable.rfind('/'));
    LocalizedString failure;
    for (const std::string& directory : {besideExecutable, buildDirectory}) {
        const std::string path = directory + "/" + fileName;
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        // dlsym runs only on a handle that opened, and a handle whose lookup succeeds is left
        // open, since the entry returned lives in it.
        if (void* entry = module ? ::dlsym(module, entryName) : nullptr)
            return entry;
        // The loader's own words stay in its language.
        if (failure.en.empty()) {
            // failure.en stays empty until the first attempt fills it, so the second directory's
            // error never replaces the first.
            const char* reason = ::dlerror();
            failure = reason ? SameInBoth(reason)
                             : LocalizedString{path + std::string(noEntry.zh),
                                               path + std::string(noEntry.en)};
        }
        // A module without the entry serves nothing; its close cannot fail in a way that matters.
        if (module)
            ::dlclose(module);
    }
    return unexpected(std::move(failure));
}

} // namespace travik
