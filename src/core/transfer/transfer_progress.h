#pragma once

#include <cstdint>
#include <string>

// The counters the progress window reads on its refresh timer, copied from the running machine
// in one piece. A send fills the first block, a receive the second; the other keeps its zeros.
namespace travik::transfer {

struct TransferProgress {
    // Sending.
    bool FileSending = false;          // the send runs: set at start, cleared by a cancel or abort
    std::uint32_t FileSendTotal = 0;   // bytes of the file
    std::uint32_t YModemSentBytes = 0; // file bytes put into data blocks, counted when built
    int YModemBlockCount = 0;          // data blocks built, the first counting 1
    int YModemRetries = 0;             // NAKs of the packet in flight
    int YModemTotalRetries = 0;        // NAKs of the whole send
    std::uint8_t YModemLastError = 0;  // 21 once a NAK came
    std::uint8_t YModemBlockNumber = 0;
    int YModemSendState = 0;
    std::uint64_t BytesSent = 0; // bytes the sender wrote since its data began

    // Receiving.
    std::uint8_t ReceiveProgress = 0; // 0 none, 1 header accepted, 2 receiving data, 3 end answered
    std::string ReceivedFileName;     // the plain file name from the header
    int ReceivedBlockCount = 0;       // blocks accepted, the header counting 1
    std::uint64_t ReceivedFileLength = 0; // bytes stored
    std::uint64_t ReceivedFileSize = 0;   // size announced by the header
    int YModemRecvState = 0;

    // Both: the transfer completed.
    bool TransferDone = false;
};

// done × 100 / total in 64 bits, at most 100; 0 when total is 0.
int percentDone(std::uint64_t done, std::uint64_t total);

} // namespace travik::transfer
