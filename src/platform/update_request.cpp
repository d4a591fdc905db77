#include "platform/update_request.h"

#include "platform/module_info.h"

#include <dlfcn.h>
#include <string>

namespace travik {

namespace {

const UpdateRequester* load() {
    const std::string executable = executablePath();
    const std::string besideExecutable = executable.substr(0, executable.rfind('/'));
    for (const std::string& directory :
         {besideExecutable, std::string(TRAVIK_UPDATE_REQUEST_DIR)}) {
        const std::string path = directory + "/" + TRAVIK_UPDATE_REQUEST_FILE;
        // Kept loaded for the life of the process: the requests it makes live in it.
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module)
            continue;
        if (const auto entry =
                reinterpret_cast<UpdateRequestEntry>(::dlsym(module, kUpdateRequestEntry)))
            return entry();
        // A module without the entry serves nothing; its close cannot fail in a way that matters.
        ::dlclose(module);
    }
    return nullptr;
}

} // namespace

void RequestUpdate(const QUrl& address, std::size_t bytesKept, QObject* parent,
                   UpdateAnswer answer) {
    static const UpdateRequester* const requester = load();
    if (!requester) {
        answer(nullptr);
        return;
    }
    requester->request(address, bytesKept, parent, std::move(answer));
}

} // namespace travik
