/*
 * Gathers, for the status bar's constructor, each panel's widest texts by asking each subsystem's
 * text function for its message at the largest value it can take. The widths measured then match
 * the texts the panels show, in the chosen language. Panels not filled here (state, path, line
 * errors and the eighth) get empty lists. They keep only a bare panel's width, the path panel also
 * room for a path's two ends.
 */
#include "app/status_panel_texts.h"

#include "core/firmware/bootloader_texts.h"
#include "core/terminal/receive_buffer.h"
#include "core/terminal/send_list_texts.h"
#include "core/terminal/status_texts.h"
#include "core/transfer/transfer_texts.h"
#include "core/transfer/ymodem_packet.h"
#include "platform/qt_text.h"

#include <cstdint>
#include <limits>

namespace travik {

StatusBar::PanelTexts longestStatusTexts(int uiLanguage) {
    // Both maxima have ten decimal digits, the widest a counter of these types prints.
    constexpr std::uint32_t mostBytes = std::numeric_limits<std::uint32_t>::max();
    constexpr int mostCount = std::numeric_limits<int>::max();
    // Eight digits of milliseconds: more than a day.
    constexpr std::int64_t longestTime = 99'999'999;
    const int lang = uiLanguage;
    // Core texts come as std::string and are turned into QString by qtText.
    const auto q = [](const std::string& text) { return qtText(text); };

    StatusBar::PanelTexts texts;
    texts[StatusPanelSent] = {q(terminal::sentBytesText(mostBytes, lang)),
                              q(terminal::listSentBytesText(mostBytes, lang)),
                              q(transfer::rawSendSentText(mostBytes, lang)),
                              q(transfer::rawSendProgressText(100, lang)),
                              q(transfer::rawSendStoppedText(100, lang)),
                              q(transfer::ymodemSentText(transfer::kMaxSendSize, lang))};
    texts[StatusPanelReceived] = {
        q(terminal::receivedBytesText(terminal::ReceiveBuffer::kMaxLength, lang))};
    // File sizes are measured at the largest a transfer carries; the loaded-size text takes no
    // language.
    texts[StatusPanelCount] = {q(terminal::sentStringsText(mostCount, lang)),
                               q(terminal::listSentStringsText(mostCount, lang)),
                               q(terminal::cycleSendText(mostCount, lang)),
                               q(transfer::loadedFileSizeText(transfer::kMaxReceiveSize)),
                               q(transfer::fileSizeText(transfer::kMaxSendSize, lang))};
    texts[StatusPanelCrc] = {q(firmware::Crc32StatusText(0xDDDD'DDDD)),
                             q(terminal::sendElapsedText(longestTime))};
    return texts;
}

} // namespace travik
