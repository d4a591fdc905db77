#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace travik::transfer {

// What the progress window reads of a transfer at one refresh, each counter once.
struct Form2Progress {
    // Sending: FileSending, FileSendTotal and the YModem sender's counters.
    bool fileSending = false;
    std::uint32_t fileSendTotal = 0;
    std::uint32_t sentBytes = 0; // YModemSentBytes
    int blockCount = 0;          // YModemBlockCount
    int retries = 0;             // YModemRetries
    int totalRetries = 0;        // YModemTotalRetries
    std::uint8_t lastError = 0;  // YModemLastError: 21 once a NAK came
    bool transferDone = false;   // TransferDone
    // Receiving: ReceiveProgress and the receiver's counters.
    int receiveProgress = 0;          // 0 none, 1 header accepted, 2 receiving data, 3 end of data
    std::string receivedName;         // ReceivedFileName
    int receivedBlockCount = 0;       // ReceivedBlockCount, the header counting 1
    std::uint64_t receivedLength = 0; // ReceivedFileLength
    std::uint64_t receivedSize = 0;   // ReceivedFileSize
};

// The progress window's fields that one refresh changes; those left empty keep their text.
struct Form2Refresh {
    std::optional<int> progressBar; // percent, 0 to 100
    std::optional<std::string> edit1, edit2, edit4, edit5, edit6, edit8, edit9, edit10;
    // The send completed: the refresh stops and the window closes itself shortly.
    bool sendCompleted = false;
};

Form2Refresh refreshForm2(const Form2Progress& progress);

} // namespace travik::transfer
