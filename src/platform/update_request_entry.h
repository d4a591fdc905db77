#pragma once

#include <QByteArray>
#include <QUrl>
#include <cstddef>
#include <functional>

class QObject;

namespace travik {

// The end of an update request: the first bytes of the body when the server answered with
// success, else nullptr (the request failed, was redirected or was answered with another status).
using UpdateAnswer = std::function<void(const QByteArray* body)>;

// What the update request module hands out: see RequestUpdate (platform/update_request.h).
struct UpdateRequester {
    void (*request)(const QUrl& address, std::size_t bytesKept, QObject* parent,
                    UpdateAnswer answer);
};

// The module's one exported function, which returns its table.
inline constexpr const char* kUpdateRequestEntry = "travik_update_request";
using UpdateRequestEntry = const UpdateRequester* (*)();

} // namespace travik
