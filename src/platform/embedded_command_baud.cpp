#include "platform/embedded_command_baud.h"

#include "core/firmware/command_baud_record.h"

namespace travik {

namespace {

// The marker and the record of 115200 bit/s, in a section of their own so that the rewrite can
// find them through the section headers of the file.
__attribute__((section(".travik.cmdbaud"), used)) const char kCommandBaudSection[] =
    "Command_BaudRate _#MTE1MjAwX19fYnBz";

} // namespace

std::string embeddedCommandBaudRecord() {
    // Read through volatile: the bytes in the file may have been patched since this was built,
    // so the compiler must not use the initializer in their place.
    const volatile char* record = kCommandBaudSection + firmware::kCommandBaudMarker.size();
    std::string text(firmware::kCommandBaudRecordLength, '\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = record[i];
    return text;
}

} // namespace travik
