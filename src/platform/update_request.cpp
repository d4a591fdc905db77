#include "platform/update_request.h"

#include "platform/program_module.h"

namespace travik {

namespace {

const UpdateRequester* load() {
    auto entry =
        loadModuleEntry(TRAVIK_UPDATE_REQUEST_FILE, TRAVIK_UPDATE_REQUEST_DIR, kUpdateRequestEntry,
                        {"：其中没有更新请求", ": no update request in it"});
    // The notice has no place for the loader's words: a module that cannot be loaded fails the
    // request, which shows the notice's texts for a server that cannot be reached.
    return entry ? reinterpret_cast<UpdateRequestEntry>(*entry)() : nullptr;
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
