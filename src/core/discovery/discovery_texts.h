#pragma once

#include "core/common/localized_text.h"

#include <string_view>

namespace travik::discovery {

// Device list button caption.
inline constexpr LocalizedText kDeviceListCaption{"设备信息", "Device List"};
// Its hint, the same in both languages.
inline constexpr std::string_view kDeviceListHint = "显示串口设备信息列表";
// Status panel 0 when the system's device events cannot be watched.
inline constexpr LocalizedText kDeviceWatchFailed{
    "无法监视设备插拔，端口列表不会自动刷新",
    "Devices plugged in or out cannot be watched: the port list will not refresh by itself"};
// Status panel 0 when a USB device has arrived.
inline constexpr LocalizedText kUsbDeviceInsertStatus{"检测到USB设备插入!", "USB Device Insert!"};

// Name and maker of a built-in serial port, as that system named its standard ports.
inline constexpr LocalizedText kStandardPortDescription{"通信端口", "Communications Port"};
inline constexpr LocalizedText kStandardPortMaker{"(标准端口类型)", "(Standard port types)"};
// Name of a USB serial device that tells nothing better about itself.
inline constexpr LocalizedText kUsbSerialDeviceDescription{"USB 串行设备", "USB Serial Device"};

// Lines of the device log, the same in both languages.
inline constexpr std::string_view kLogPortArrival = "INSERT: DBT_DEVTYP_PORT \r\n";
inline constexpr std::string_view kLogInterfaceArrival =
    "INSERT: DBT_DEVTYP_DEVICEINTERFACE 0x05 \r\n";
inline constexpr std::string_view kLogPortRemoval = "REMOVE: DBT_DEVTYP_PORT 0x04\r\n";
inline constexpr std::string_view kLogInterfaceRemoval =
    "REMOVE: DBT_DEVTYP_DEVICEINTERFACE 0x05\r\n";

} // namespace travik::discovery
