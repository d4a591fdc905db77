/*
 * Checks DeviceLine, which lays out one serial device as a line. A leading space and the
 * description with its (COMn) are padded to column 24, then a space and the maker are padded to
 * column 45, then come a space and a location. Columns are counted by the width function passed
 * in, and a part that already runs past its column stays whole, unpadded.
 */
#include "core/discovery/device_line.h"

#include <gtest/gtest.h>

namespace travik::discovery {
namespace {

SerialDevice device(std::string description, int com, std::string maker,
                    std::optional<std::string> own, std::optional<std::string> parent) {
    SerialDevice d;
    d.description = std::move(description);
    d.comNumber = com;
    d.maker = std::move(maker);
    d.ownLocation = std::move(own);
    d.parentLocation = std::move(parent);
    return d;
}

// Chinese characters take two bytes in GBK, everything here else one.
int gbkWidth(char32_t c) {
    return c < 0x80 ? 1 : 2;
}

std::string blanks(std::size_t n) {
    return std::string(n, ' ');
}

TEST(DeviceLine, PadsNameAndMakerToTheirColumns) {
    const std::string loc37(37, 'L');
    const std::string loc38 = "0000.0014.0000.001.000.000.000.000.000";
    ASSERT_EQ(loc38.size(), 38u);
    // A location of 37 columns is shown; one of 38 is replaced by the parent's, or by nothing when
    // there is no parent. With neither location, the line ends in " - ". A device numbered 0 shows
    // no (COM0), and without a maker the location follows column 24 directly.
    const struct {
        const char* what;
        SerialDevice device;
        std::string line;
    } cases[] = {
        {"the 66-character example",
         device("USB-SERIAL CH340", 5, "wch.cn", "Port_#0001.Hub_#0004", std::nullopt),
         " USB-SERIAL CH340 (COM5) wch.cn" + blanks(14) + " Port_#0001.Hub_#0004"},
        {"a name past column 24 and a maker past column 45 stay whole",
         device("Silicon Labs CP210x USB to UART Bridge", 12, "Silicon Labs", "1-2:1.0", "1-2"),
         " Silicon Labs CP210x USB to UART Bridge (COM12) Silicon Labs 1-2:1.0"},
        {"a CJK character takes two columns",
         device("通信端口", 1, "(标准端口类型)", std::nullopt, std::nullopt),
         " 通信端口 (COM1)" + blanks(8) + " (标准端口类型)" + blanks(6) + " - "},
        {"no maker leaves its field out", device("Pico", 3, "", "3-1:1.0", "3-1"),
         " Pico (COM3)" + blanks(12) + " 3-1:1.0"},
        {"a 37-column location is shown", device("USB Serial Port", 7, "FTDI", loc37, "1-4"),
         " USB Serial Port (COM7)  FTDI" + blanks(16) + " " + loc37},
        {"a 38-column location gives way to the parent's",
         device("USB Serial Port", 7, "FTDI", loc38, "Port_#0003.Hub_#0004"),
         " USB Serial Port (COM7)  FTDI" + blanks(16) + " Port_#0003.Hub_#0004"},
        {"a 38-column location without a parent shows none",
         device("USB Serial Port", 7, "FTDI", loc38, std::nullopt),
         " USB Serial Port (COM7)  FTDI" + blanks(16)},
        {"a missing location takes the parent's",
         device("USB Serial Port", 7, "FTDI", std::nullopt, "1-4"),
         " USB Serial Port (COM7)  FTDI" + blanks(16) + " 1-4"},
        {"a device without a number keeps its description",
         device("ttyAMA0", 0, "", std::nullopt, std::nullopt), " ttyAMA0" + blanks(16) + " - "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeviceLine(c.device, gbkWidth), c.line) << c.what;
    // 24 columns for the name, 21 for the maker and 21 for the location give 66.
    EXPECT_EQ(AnsiLength(DeviceLine(cases[0].device, gbkWidth), gbkWidth), 66u);
}

// Under the English code page a Chinese character is one '?' wide.
TEST(DeviceLine, ColumnsCountTheBytesOfTheCodePage) {
    // At one column each, the four characters leave 12 blanks after the name, and the maker's 8
    // columns leave 12 more.
    EXPECT_EQ(DeviceLine(device("通信端口", 1, "(标准端口类型)", std::nullopt, std::nullopt),
                         SingleByteWidth),
              " 通信端口 (COM1)" + blanks(12) + " (标准端口类型)" + blanks(12) + " - ");
}

} // namespace
} // namespace travik::discovery
