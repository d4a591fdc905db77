/*
 * Checks the two halves of the USB serial list: UsbSerialComNumber, which reads a COM number out
 * of a port name, and BuildUsbSerialList, which turns devices into sorted port names and
 * fixed-width text lines. usbPort builds a device with a fixed maker, so the expected lines differ
 * only in description, number and location.
 */
#include "core/discovery/usb_serial_list.h"

#include <gtest/gtest.h>

namespace travik::discovery {
namespace {

SerialDevice usbPort(std::string description, int com, std::optional<std::string> own,
                     std::optional<std::string> parent, bool parentIsUsb = true) {
    SerialDevice d;
    d.description = std::move(description);
    d.comNumber = com;
    d.maker = "wch.cn";
    d.ownLocation = std::move(own);
    d.parentLocation = std::move(parent);
    d.parentIsUsb = parentIsUsb;
    return d;
}

std::string blanks(std::size_t n) {
    return std::string(n, ' ');
}

// The number is 1 to 256 and 0 means none: 257 and an overflowing run of digits give 0, and so
// does lower-case "com". It need not follow a parenthesis ("COM12 adapter" gives 12), and a
// "(COMx)" without digits is passed over for the later "COM5".
TEST(UsbSerialComNumber, TakesTheDigitsAfterTheParenthesis) {
    const struct {
        const char* name;
        int number;
    } cases[] = {
        {"COM Port 2 (COM3)", 3},   {"STMicroelectronics STLink Virtual COM Port (COM256)", 256},
        {"USB Serial (COM257)", 0}, {"USB Serial (COM99999999999999)", 0},
        {"COM12 adapter", 12},      {"(COMx) COM5", 5},
        {"usb serial (com3)", 0},   {"no number", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UsbSerialComNumber(c.name), c.number) << c.name;
}

// One entry per COM number in ascending order, and a later device with the same number replaces an
// earlier one: "Replaced" shows for COM22, not the CH340. The name column is padded to 25
// characters (" COM Port 2 (COM3)" is 18 plus 7 blanks) and the maker column to 21. Which location
// is shown: a 38-character own location under a USB parent gives way to the parent, 37 and 39
// characters show the own location, a 38-character one under a non-USB parent shows nothing, a
// missing own location shows the parent, and with neither the line ends after the maker.
TEST(BuildUsbSerialList, OneLinePerNumberAscendingWithTheParentForLongLocations) {
    const std::string loc38(38, '0');
    const std::vector<SerialDevice> devices{
        usbPort("USB-SERIAL CH340", 22, "1-1:1.0", "1-1"),
        usbPort("COM Port 2", 3, loc38, "Port_#0003.Hub_#0004"),
        usbPort("Other", 4, loc38, "0000:03:00.0", false),
        usbPort("Short", 5, std::string(37, '7'), "1-5"),
        usbPort("Long", 6, std::string(39, '9'), "1-6"),
        usbPort("Lost", 7, std::nullopt, "1-7"),
        usbPort("Alone", 8, std::nullopt, std::nullopt, false),
        usbPort("Replaced", 22, "9-9:1.0", "9-9"),
    };
    const UsbSerialList list = BuildUsbSerialList(devices);
    EXPECT_EQ(list.portNames, (std::vector<std::string>{" COM3", " COM4", " COM5", " COM6", " COM7",
                                                        " COM8", " COM22"}));
    const std::string maker = " wch.cn" + blanks(14);
    EXPECT_EQ(list.lines, (std::vector<std::string>{
                              " COM Port 2 (COM3)" + blanks(7) + maker + " Port_#0003.Hub_#0004",
                              " Other (COM4)" + blanks(12) + maker,
                              " Short (COM5)" + blanks(12) + maker + " " + std::string(37, '7'),
                              " Long (COM6)" + blanks(13) + maker + " " + std::string(39, '9'),
                              " Lost (COM7)" + blanks(13) + maker + " 1-7",
                              " Alone (COM8)" + blanks(12) + maker,
                              " Replaced (COM22)" + blanks(8) + maker + " 9-9:1.0",
                          }));
}

// Width counts UTF-16 code units, one for each CJK character here: " 通信端口 (COM1)" is 12 units plus
// 13 blanks, making 25. A device with COM number 0 gets no line.
TEST(BuildUsbSerialList, PadsByUtf16CodeUnitsAndSkipsDevicesWithoutANumber) {
    SerialDevice standard = usbPort("通信端口", 1, std::nullopt, std::nullopt, false);
    standard.maker = "(标准端口类型)";
    const UsbSerialList list =
        BuildUsbSerialList({standard, usbPort("ttyAMA0", 0, std::nullopt, std::nullopt)});
    ASSERT_EQ(list.lines.size(), 1u);
    EXPECT_EQ(list.lines[0], " 通信端口 (COM1)" + blanks(13) + " (标准端口类型)" + blanks(12));
}

} // namespace
} // namespace travik::discovery
