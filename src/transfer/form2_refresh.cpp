/*
 * Turns one snapshot of the transfer counters into texts for the progress window's fields. The
 * send part is filled only while a file is being sent with a nonzero total, and the receive part
 * only while ReceiveProgress is nonzero. Sizes of 1024 bytes or more are shown in whole kilobytes,
 * rounded down.
 */
#include "transfer/form2_refresh.h"

namespace travik::transfer {

namespace {

// A last error of this value, the NAK control byte, is reported as a request to send a block
// again.
constexpr std::uint8_t kNak = 21;

// Examples: 1536 of 4096 gives "1 K / 4 K"; 200 of 500 gives "200 Byte / 500" followed by
// `byteUnit`.
std::string doneOfTotal(std::uint64_t done, std::uint64_t total, const char* byteUnit) {
    if (total >= 1024)
        return std::to_string(done / 1024) + " K / " + std::to_string(total / 1024) + " K";
    return std::to_string(done) + " Byte / " + std::to_string(total) + byteUnit;
}

} // namespace

Form2Refresh refreshForm2(const TransferProgress& p) {
    Form2Refresh r;
    // A zero total never reaches percentDone.
    if (p.FileSending && p.FileSendTotal != 0) {
        r.progressBar = percentDone(p.YModemSentBytes, p.FileSendTotal);
        r.edit2 = std::to_string(p.YModemBlockCount);
        r.edit9 = doneOfTotal(p.YModemSentBytes, p.FileSendTotal, " Byte");
        if (p.YModemSentBytes == p.FileSendTotal) {
            // The window closes itself only once every byte is sent and the transfer is also
            // marked done.
            r.sendCompleted = p.TransferDone;
        } else {
            // Retry counts are no longer refreshed once every byte is sent, so they keep their
            // last values.
            r.edit5 = std::to_string(p.YModemRetries);
            r.edit6 = std::to_string(p.YModemTotalRetries);
        }
        if (p.YModemLastError == kNak)
            r.edit8 = "收到数据包重传请求";
    }
    if (p.ReceiveProgress != 0) {
        if (!p.ReceivedFileName.empty())
            r.edit1 = "接收文件名 : " + p.ReceivedFileName;
        if (p.ReceiveProgress == 2)
            r.edit10 = "正在接收文件中....";
        else if (p.ReceiveProgress == 3)
            r.edit10 = "数据包完成接收!";
        r.edit2 = std::to_string(p.ReceivedBlockCount - 1);
        // Without a known size the bar keeps its value, and percentDone never gets a zero total.
        if (p.ReceivedFileSize != 0)
            r.progressBar = percentDone(p.ReceivedFileLength, p.ReceivedFileSize);
        r.edit4 = std::to_string(p.ReceivedFileSize) + " Byte";
        r.edit9 = doneOfTotal(p.ReceivedFileLength, p.ReceivedFileSize, " Byte ");
    }
    return r;
}

// Examples: 2048 gives "0K / 2K"; 700 gives "0 / 700Byte".
std::string sizeAtSendStart(std::uint32_t total) {
    if (total >= 1024)
        return "0K / " + std::to_string(total / 1024) + "K";
    return "0 / " + std::to_string(total) + "Byte";
}

} // namespace travik::transfer
