#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Status bar texts that carry a number, by interface language.
namespace travik::terminal {

// Panel 1: bytes written since the last clear. A typed character always shows the Chinese form.
std::string sentBytesText(std::uint32_t bytesSent, int uiLanguage);
// Panel 2: bytes received since the last clear.
std::string receivedBytesText(std::uint32_t rxLength, int uiLanguage);
// Panel 3: frames written since the last clear.
std::string sentStringsText(int stringsSent, int uiLanguage);
// Panel 4: length of the last frame written.
std::string frameLengthText(int lastSendLength, int uiLanguage);
// Panel 3 during a limited timed send: sends done so far.
std::string cycleSendText(int sendsDone, int uiLanguage);
// Panel 5 when a timed send ends (the same in both languages).
std::string sendElapsedText(std::int64_t elapsedMs);
// Panel 0 after choosing a port.
std::string portSwitchedText(const std::string& portName, int uiLanguage);
// Panel 0 when a character typed into a receive view has no bytes in the code page of the
// interface language, so nothing was sent.
std::string unsendableCharacterText(std::string_view character, std::string_view codePage,
                                    int uiLanguage);
// Panel 0 when a character entered into an edit whose text goes out in that code page has no
// bytes there, so the edit did not take it. The code point names characters that show as
// nothing.
std::string unenterableCharacterText(std::string_view character, char32_t codePoint,
                                     std::string_view codePage, int uiLanguage);

// The line settings an open port may refuse.
enum class LineSettingKind {
    BaudRate,
    CustomBaudRate,
    Parity,
    StopBits,
    DataBits,
    Dtr,
    Rts,
    Break
};
// Panel 0 when the open port refused a setting: which one, and the line's reason.
std::string lineSettingRefusedText(LineSettingKind setting, std::string_view reason,
                                   int uiLanguage);
// Panel 0 when the open port refused a line setting's value: which setting and value, the
// line's reason, and the value the port keeps.
std::string lineSettingKeptText(LineSettingKind setting, std::string_view refused,
                                std::string_view reason, std::string_view kept, int uiLanguage);

} // namespace travik::terminal
