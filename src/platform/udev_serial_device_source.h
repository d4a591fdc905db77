#pragma once

#include "platform/serial_device_source.h"

namespace travik {

// The serial devices that udev knows: every tty with a device behind it, named as the mapper
// of discovery says. Nothing is opened.
class UdevSerialDeviceSource : public SerialDeviceSource {
public:
    explicit UdevSerialDeviceSource(int uiLanguage) : uiLanguage_(uiLanguage) {}

    std::optional<std::vector<discovery::SerialDevice>> enumerate() override;

private:
    int uiLanguage_;
};

} // namespace travik
