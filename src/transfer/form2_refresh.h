#pragma once

#include "core/transfer/transfer_progress.h"

#include <cstdint>
#include <optional>
#include <string>

namespace travik::transfer {

// The progress window's fields that one refresh changes; those left empty keep their text.
struct Form2Refresh {
    std::optional<int> progressBar; // percent, 0 to 100
    std::optional<std::string> edit1, edit2, edit4, edit5, edit6, edit8, edit9, edit10;
    // The send completed: the refresh stops and the window closes itself shortly.
    bool sendCompleted = false;
};

// One refresh from the counters of the running transfer, each read once.
Form2Refresh refreshForm2(const TransferProgress& progress);
// The size field as a send starts, before its first refresh: nothing sent of `total` bytes.
std::string sizeAtSendStart(std::uint32_t total);

} // namespace travik::transfer
