#pragma once

#include "app/form1.h"
#include "core/discovery/serial_device.h"
#include "platform/serial_device_source.h"
#include "support/temp_dir.h"

#include <memory>
#include <string>
#include <vector>

namespace travik::test {

// A device source that lists what the test put in it.
class FixedDeviceSource : public SerialDeviceSource {
public:
    explicit FixedDeviceSource(std::vector<discovery::SerialDevice> devices)
        : devices_(std::move(devices)) {}
    std::optional<std::vector<discovery::SerialDevice>> enumerate() override { return devices_; }

private:
    std::vector<discovery::SerialDevice> devices_;
};

// A main window over a temporary data directory and COM number directory, with the serial
// devices and the serial port the test chooses. Message boxes are recorded, not shown.
class WindowFixture {
public:
    WindowFixture();

    const TempDir& dataDir() const { return dir_; }
    std::filesystem::path comMapDirectory() const { return dir_ / "config"; }

    // Binds a COM name to a device path, as a user would in the COM number file.
    void bindPort(int comNumber, const std::string& path) const;

    struct Options {
        int uiLanguage = 1033;
        QString title = FirstInstanceTitle;
        int instanceIndex = 0;
        QStringList arguments;
        QString modulePath = QStringLiteral("/opt/travik/bin/travik");
        std::vector<discovery::SerialDevice> devices;
        std::unique_ptr<SerialPort> serialPort; // a real SerialLine when empty
        // Where the update notice is fetched from; by default a local port nobody listens on,
        // so the request fails at once and never leaves the machine.
        QUrl updateNoticeAddress{QStringLiteral("http://127.0.0.1:1/update.txt")};
    };
    TForm1& create(Options options);
    TForm1& create() { return create(Options{}); }
    // A further window over the same directories, as a second copy of the program started
    // beside the first; its message boxes are recorded with the others.
    std::unique_ptr<TForm1> createBeside(Options options);
    TForm1& form() { return *form_; }
    void destroy() { form_.reset(); }

    const std::vector<QString>& boxes() const { return boxes_; }

    // Runs the event loop until `done` holds or `timeout` passes.
    static bool waitFor(const std::function<bool()>& done,
                        std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // A CH340 adapter as the udev source reports one.
    static discovery::SerialDevice ch340(const std::string& sysname);

private:
    TempDir dir_;
    std::unique_ptr<TForm1> form_;
    std::vector<QString> boxes_;
};

} // namespace travik::test
