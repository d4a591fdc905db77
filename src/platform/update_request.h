#pragma once

#include "platform/update_request_entry.h"

namespace travik {

// One GET of `address` on the calling thread, with no proxy and a 1000 ms transfer time-out, as a
// child of `parent`. `answer` is called once: with the first `bytesKept` bytes of a successful
// answer (the transfer ends once they are in, or with the body when it is shorter), else with
// nullptr. The request is made in a module of its own, loaded the first time, from beside the
// executable or else from where the build put it: Qt Network and the libraries behind it cost
// the start of every run that links them. A module that cannot be loaded fails the request.
void RequestUpdate(const QUrl& address, std::size_t bytesKept, QObject* parent,
                   UpdateAnswer answer);

} // namespace travik
