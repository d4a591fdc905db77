#include "transfer/form2_refresh.h"

namespace travik::transfer {

namespace {

constexpr std::uint8_t kNak = 21;

int percentOf(std::uint64_t done, std::uint64_t total) {
    return int(done * 100 / total);
}

std::string doneOfTotal(std::uint64_t done, std::uint64_t total, const char* byteUnit) {
    if (total >= 1024)
        return std::to_string(done / 1024) + " K / " + std::to_string(total / 1024) + " K";
    return std::to_string(done) + " Byte / " + std::to_string(total) + byteUnit;
}

} // namespace

Form2Refresh refreshForm2(const Form2Progress& p) {
    Form2Refresh r;
    if (p.fileSending && p.fileSendTotal != 0) {
        r.progressBar = percentOf(p.sentBytes, p.fileSendTotal);
        r.edit2 = std::to_string(p.blockCount);
        r.edit9 = doneOfTotal(p.sentBytes, p.fileSendTotal, " Byte");
        if (p.sentBytes == p.fileSendTotal) {
            r.sendCompleted = p.transferDone;
        } else {
            r.edit5 = std::to_string(p.retries);
            r.edit6 = std::to_string(p.totalRetries);
        }
        if (p.lastError == kNak)
            r.edit8 = "收到数据包重传请求";
    }
    if (p.receiveProgress != 0) {
        if (!p.receivedName.empty())
            r.edit1 = "接收文件名 : " + p.receivedName;
        if (p.receiveProgress == 2)
            r.edit10 = "正在接收文件中....";
        else if (p.receiveProgress == 3)
            r.edit10 = "数据包完成接收!";
        r.edit2 = std::to_string(p.receivedBlockCount - 1);
        if (p.receivedSize != 0)
            r.progressBar = percentOf(p.receivedLength, p.receivedSize);
        r.edit4 = std::to_string(p.receivedSize) + " Byte";
        r.edit9 = doneOfTotal(p.receivedLength, p.receivedSize, " Byte ");
    }
    return r;
}

} // namespace travik::transfer
