/*
 * Checks BuildDeviceList, which turns the found serial devices into display lines and a table of
 * chip types by COM number, read through ChipTypeOf. The lines hold one line per COM number,
 * sorted first and counted as picked. SortComDeviceLines does the ordering on plain lines, and
 * FindStVirtualComPort, DeviceLineOfPort and ViewText work on the same devices and lines.
 */
#include "core/discovery/device_list.h"

#include <gtest/gtest.h>

namespace travik::discovery {
namespace {

// Every port gets the same own location, so only the description, number, maker and vendor id tell
// them apart.
SerialDevice port(std::string description, int com, std::string maker = "",
                  std::optional<std::uint16_t> vendor = std::nullopt) {
    SerialDevice d;
    d.description = std::move(description);
    d.comNumber = com;
    d.maker = std::move(maker);
    d.ownLocation = "1-1:1.0";
    d.vendorId = vendor;
    return d;
}

TEST(SortComDeviceLines, KeepsEveryLineWithTheNumberedOnesFirst) {
    std::vector<std::string> lines{" A (COM3)", " B (COM1)",   " X",
                                   " C (COM3)", " D (COM300)", " E COM4"};
    // The result is 2: one line per number, B for COM1 and the later C for COM3. The earlier A and
    // the other lines follow in the order they came.
    EXPECT_EQ(SortComDeviceLines(lines), 2u);
    EXPECT_EQ(lines, (std::vector<std::string>{" B (COM1)", " C (COM3)", " A (COM3)", " X",
                                               " D (COM300)", " E COM4"}));
}

TEST(BuildDeviceList, TakesTheChipOfEachPortFromItsLine) {
    // CH340 and CH341A both give Ch340. The device with the Chinese description and maker gives
    // Standard, while the one with English words gives Unknown.
    const struct {
        SerialDevice device;
        ChipTypeCode chip;
    } cases[] = {
        {port("USB-SERIAL CH340", 5, "wch.cn"), ChipTypeCode::Ch340},
        {port("USB-SERIAL CH341A", 6), ChipTypeCode::Ch340},
        {port("USB Serial Port", 7, "FTDI"), ChipTypeCode::Ftdi},
        {port("STMicro VCP", 8, "FTDI"), ChipTypeCode::StMicro}, // nearer the start wins
        {port("Prolific USB-to-Serial Comm Port", 9, "Prolific"), ChipTypeCode::Prolific},
        {port("Silicon Labs CP210x USB to UART Bridge", 10), ChipTypeCode::SiliconLabs},
        {port("Exar USB UART", 11, "Exar Corporation"), ChipTypeCode::Exar},
        {port("USB-SERIAL CH347", 12, "wch.cn"), ChipTypeCode::Ch347},
        {port("通信端口", 1, "(标准端口类型)"), ChipTypeCode::Standard},
        {port("Communications Port", 2, "(Standard port types)"), ChipTypeCode::Unknown},
        {port("Pico", 3, "Raspberry Pi"), ChipTypeCode::Unknown},
    };
    std::vector<SerialDevice> devices;
    for (const auto& c : cases)
        devices.push_back(c.device);
    const DeviceList list = BuildDeviceList(devices, SingleByteWidth);
    for (const auto& c : cases)
        EXPECT_EQ(ChipTypeOf(list.chipTypes, c.device.comNumber), c.chip) << c.device.description;
    EXPECT_EQ(ChipTypeOf(list.chipTypes, 4), ChipTypeCode::Unknown);
    EXPECT_EQ(ChipTypeOf(list.chipTypes, 0), ChipTypeCode::Unknown);
    // All 11 devices have numbers of their own, so every line is picked.
    ASSERT_EQ(list.lines.picked, std::size(cases));
    // The COM1 line sorts first; 20 bytes cover it because each of the four characters takes three
    // bytes in UTF-8.
    EXPECT_EQ(list.lines.lines.front().substr(0, 20), " 通信端口 (COM1)");
}

// A list not yet built, or built from no devices, knows no chip: no port passes for a built-in
// one.
TEST(BuildDeviceList, AListWithoutDevicesKnowsNoChip) {
    EXPECT_EQ(ChipTypeOf(DeviceList{}.chipTypes, 1), ChipTypeCode::Unknown);
    EXPECT_EQ(ChipTypeOf(BuildDeviceList({}, SingleByteWidth).chipTypes, 1), ChipTypeCode::Unknown);
}

TEST(BuildDeviceList, MarksOnlyTheFirstStPortByVendorId) {
    const std::vector<SerialDevice> devices{port("Pico", 3), port("STM32 STLink", 9, "", 0x0483),
                                            port("STM32 Virtual ComPort", 4, "", 0x0483)};
    const DeviceList list = BuildDeviceList(devices, SingleByteWidth);
    // Only the first device with vendor id 0x0483 is taken for StMicro; COM4, the second, stays
    // Unknown although its name begins with STM32.
    EXPECT_EQ(ChipTypeOf(list.chipTypes, 9), ChipTypeCode::StMicro);
    EXPECT_EQ(ChipTypeOf(list.chipTypes, 4), ChipTypeCode::Unknown);
    // COM4 is the second of the two devices with that vendor id; with 2, no port is found.
    EXPECT_EQ(FindStVirtualComPort(devices, 1), "COM4");
    EXPECT_EQ(FindStVirtualComPort(devices, 2), std::nullopt);
}

TEST(BuildDeviceList, ChipsAndLabelsComeFromTheOneLinePerNumber) {
    // Two devices claim COM3; the later one is the port's. A device without a number still
    // shows but names no chip, though its text holds a pattern and a COM.
    const std::vector<SerialDevice> devices{port("USB-SERIAL CH340", 3),
                                            port("Prolific USB-to-Serial Comm Port", 3),
                                            port("USB-SERIAL CH340 on COM9", 0)};
    const DeviceList list = BuildDeviceList(devices, SingleByteWidth);
    ASSERT_EQ(list.lines.lines.size(), 3u);
    // Only COM3 is picked. The earlier CH340 device on COM3 comes after its line, and a COM9
    // inside a description counts for nothing.
    EXPECT_EQ(list.lines.picked, 1u);
    EXPECT_EQ(ChipTypeOf(list.chipTypes, 3), ChipTypeCode::Prolific);
    EXPECT_EQ(ChipTypeOf(list.chipTypes, 9), ChipTypeCode::Unknown);
    EXPECT_EQ(DeviceLineOfPort(list.lines, 3), list.lines.lines[0]);
    EXPECT_NE(list.lines.lines[0].find("Prolific"), std::string::npos);
    EXPECT_NE(list.lines.lines[1].find("CH340 (COM3)"), std::string::npos);
    EXPECT_EQ(DeviceLineOfPort(list.lines, 9), std::nullopt);
}

TEST(BuildDeviceList, NoDevicesGiveEmptyViewsAndNoChips) {
    const DeviceList list = BuildDeviceList({}, SingleByteWidth);
    EXPECT_TRUE(list.lines.lines.empty());
    // No lines join into an empty text, and every chip slot stays Unknown.
    EXPECT_EQ(ViewText(list.lines.lines), "");
    for (ChipTypeCode chip : list.chipTypes)
        EXPECT_EQ(chip, ChipTypeCode::Unknown);
}

} // namespace
} // namespace travik::discovery
