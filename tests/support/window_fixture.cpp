/*
 * Builds TForm1 main windows for tests on a TempDir. Each window gets a launch context and
 * platform services assembled from Options, with devices listed by a FixedDeviceSource and the COM
 * map kept in the data directory's config folder. Message and notice boxes are replaced by lambdas
 * that append their text to boxes_, so windows from create and createBeside report into the same
 * list and never block.
 */
#include "support/window_fixture.h"

#include "support/qt_wait.h"

#include <fstream>

namespace travik::test {

WindowFixture::WindowFixture() {
    // The directory must exist before bindPort appends to its com-ports file.
    std::filesystem::create_directories(comMapDirectory());
}

void WindowFixture::bindPort(int comNumber, const std::string& path) const {
    // Appending lets several bindings build up, one "COMn path" per line.
    std::ofstream file(comMapDirectory() / "com-ports", std::ios::app);
    file << "COM" << comNumber << ' ' << path << '\n';
}

TForm1& WindowFixture::create(Options options) {
    // Assigning form_ destroys any window created earlier.
    form_ = createBeside(std::move(options));
    return *form_;
}

std::unique_ptr<TForm1> WindowFixture::createBeside(Options options) {
    LaunchContext launch;
    launch.InstanceIndex = options.instanceIndex;
    launch.MainWindowTitle = options.title;
    launch.ModulePath = options.modulePath;
    // The base name is the part after the last slash: /opt/travik/bin/travik gives travik.
    launch.ModuleBaseName = options.modulePath.section(QLatin1Char('/'), -1);
    launch.Arguments = options.arguments;
    launch.UiLanguage = options.uiLanguage;
    launch.WorkingDirectory = QString::fromStdString(dir_.path().string());

    PlatformServices services;
    services.serialPort = std::move(options.serialPort);
    services.deviceSource = std::make_unique<FixedDeviceSource>(std::move(options.devices));
    services.comPortMapDirectory = comMapDirectory();
    services.updateNoticeAddress = options.updateNoticeAddress;
    auto form = std::make_unique<TForm1>(launch, std::move(services));
    // Every box answers Ok. The lambdas capture this, so the fixture must outlive any window
    // returned by createBeside.
    form->messageBox = [this](const QString& text, QMessageBox::StandardButtons, QPoint) {
        boxes_.push_back(text);
        return QMessageBox::Ok;
    };
    form->noticeBox = [this](const QString& text, const QString&) { boxes_.push_back(text); };
    return form;
}

bool WindowFixture::waitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    return test::waitFor(done, timeout);
}

discovery::SerialDevice WindowFixture::ch340(const std::string& sysname) {
    discovery::SerialDevice d;
    d.sysname = sysname;
    d.deviceNode = "/dev/" + sysname;
    d.description = "USB-SERIAL CH340";
    d.maker = "QinHeng Electronics";
    d.ownLocation = "1-1:1.0";
    d.parentLocation = "1-1";
    d.parentIsUsb = true;
    d.vendorId = 0x1a86;
    d.identity = "usb:1a86:7523::00";
    d.physicalPath = "path:pci-0000:00:14.0-usb-0:1:1.0";
    return d;
}

} // namespace travik::test
