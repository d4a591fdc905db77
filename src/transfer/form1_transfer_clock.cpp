// The transfer clock: elapsed time of a transfer on the state panel, every 10 ms tick.
#include "app/form1.h"
#include "app/status_bar.h"

#include <chrono>
#include <cstdint>

namespace travik {

namespace {

std::int64_t timeGetTime() {
    using namespace std::chrono;
    // The millisecond counter the transfer times are measured with wraps at 32 bits.
    auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<std::uint32_t>(ms);
}

} // namespace

void TForm1::TransferTimeTick() {
    state_.SendEndTime = timeGetTime();
    state_.SendElapsed = state_.SendEndTime - state_.SendStartTime;
    const auto elapsed = static_cast<std::int32_t>(static_cast<std::uint32_t>(state_.SendElapsed));
    StatusBar1->setPanelText(StatusPanelState, QString::fromUtf8("文件传输耗时：") +
                                                   QString::number(elapsed) +
                                                   QString::fromUtf8(" 毫秒！"));
}

} // namespace travik
