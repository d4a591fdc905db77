/*
 * Builds a single send's bytes from the edit's text and the send options, leaving the break itself
 * to the caller.
 */
#include "core/terminal/single_send.h"

namespace travik::terminal {

Expected<SingleSendFrame, HexTextError> buildSingleSendFrame(std::string_view text,
                                                             const SingleSendOptions& options) {
    auto parsed = SendDataOf(text, options.hex);
    if (!parsed)
        return unexpected(parsed.error());
    const std::vector<std::uint8_t> data = std::move(parsed).value();
    SingleSendFrame frame;
    // Empty data returns a frame with no bytes, no CRC and breakFirst false, so not even the break
    // goes out.
    if (data.empty())
        return frame;
    frame.bytes = data;
    if (options.appendCrc)
        frame.crc = appendCrc(frame.bytes, data, options.crcKind, CrcSender::SingleSend);
    if (options.appendCrLf)
        frame.bytes.insert(frame.bytes.end(), {0x0D, 0x0A});
    frame.breakFirst = options.breakHeader;
    return frame;
}

} // namespace travik::terminal
