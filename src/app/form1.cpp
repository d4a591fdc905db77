#include "app/form1.h"

#include "app/app_texts.h"
#include "app/data_files_window.h"
#include "app/device_area.h"
#include "app/fixed_pitch_font.h"
#include "app/message_box.h"
#include "app/png_image.h"
#include "app/qt_translations.h"
#include "app/receive_area.h"
#include "app/settings_window.h"
#include "app/status_bar.h"
#include "app/status_panel_texts.h"
#include "app/window_layout.h"
#include "app/workbook_editor_window.h"
#include "core/app/update_notice.h"
#include "discovery/device_discovery.h"
#include "firmware/bootloader_download.h"
#include "firmware/command_baud.h"
#include "platform/com_port.h"
#include "platform/com_port_map.h"
#include "platform/port_discovery.h"
#include "platform/qt_text.h"
#include "platform/serial_line.h"
#include "platform/udev_serial_device_source.h"
#include "settings/config_bundles.h"
#include "settings/form3.h"
#include "settings/settings_file.h"
#include "settings/workbook_files.h"
#include "terminal/main_string.h"
#include "terminal/port_listener.h"
#include "terminal/send_list.h"
#include "transfer/file_transfer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

// The window's icon lives in a resource of the static UI library, which nothing else names: the
// linker would leave it out unless it is registered by name.
static void registerWindowResources() {
    Q_INIT_RESOURCE(travik);
}

namespace travik {

TForm1::TForm1(const LaunchContext& launch, PlatformServices services, QWidget* parent)
    : QMainWindow(parent), settingsWindow_(std::make_unique<SettingsWindow>(*this)),
      settingsFile_(std::make_unique<SettingsFile>(*settingsWindow_, nullptr)),
      dataFilesWindow_(std::make_unique<DataFilesWindow>(*this)),
      configBundles_(std::make_unique<ConfigBundles>(*dataFilesWindow_)),
      workbookFiles_(std::make_unique<WorkbookFiles>(*dataFilesWindow_)),
      workbookEditorWindow_(std::make_unique<WorkbookEditorWindow>(*this)) {
    setObjectName(QStringLiteral("TForm1"));
    shareChineseFaceWithCaptions();
    QFont designFont(QStringLiteral("Tahoma"));
    designFont.setPixelSize(11);
    setFont(designFont);

    // Panel2 across the top; below it the receive area, the splitter and the multi-string
    // panel on the right; the button row across the bottom.
    auto* client = new QWidget(this);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildSettingsArea(client);
    buildReceiveArea(client);
    buildButtonRow(client);
    buildMultiStringPanel();
    receiveArea_ = std::make_unique<ReceiveArea>(*Panel1);
    deviceArea_ = std::make_unique<DeviceArea>(*this, *receiveArea_);
    layout_ = std::make_unique<WindowLayout>(*this, *settingsFile_, *deviceArea_);
    // The language's captions and fonts come before the splitter, whose first measuring of the
    // panels would otherwise load glyphs of the design's Chinese captions an English window never
    // shows.
    FormCreate(launch);
    applyLanguage();
    Splitter1 = new QSplitter(Qt::Horizontal, client);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(Panel1);
    Splitter1->addWidget(Panel5);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    column->addWidget(Panel2);
    column->addWidget(Splitter1, 1);
    column->addWidget(GroupBox3);
    setCentralWidget(client);

    StatusBar1 = new StatusBar(this, longestStatusTexts(state_.UiLanguage));
    StatusBar1->setToolTip(QString::fromUtf8(texts::StatusBarHint));
    setStatusBar(StatusBar1);

    buildMenus();
    buildTimers();

    // The window is never made smaller than its controls need to show whole: its layouts
    // give it the minimum size their controls' size hints add up to, in the fonts there are.
    resize(1436, 881);
    Splitter1->setSizes({1436 - 530, 530});

    connect(Splitter1, &QSplitter::splitterMoved, this,
            [this] { Splitter1CanResize(Splitter1->sizes().value(1)); });

    messageBox = [this](const QString& text, QMessageBox::StandardButtons buttons, QPoint topLeft) {
        return showMessageBox(this, text, buttons, topLeft);
    };

    setWindowTitle(state_.MainWindowTitle);
    registerWindowResources();
    setWindowIcon(pngIcon({QStringLiteral(":/travik/travik.png")}));
    fitToLanguage();
    createPlatform(std::move(services));
    connectDiscoveryHandlers();
    connectTerminalHandlers();
    connectSendListHandlers();
    // The transfer is made over the terminal's modules, and hears of a lost line after the send
    // list.
    connectTransferHandlers();
    connectHousekeeping();
    connectAboutHandlers();
    connectCommandBaudHandlers();
    connectFirmwareHandlers(launch);
    connectSettingsHandlers();
}

void TForm1::createPlatform(PlatformServices services) {
    if (!services.deviceSource)
        services.deviceSource = std::make_unique<UdevSerialDeviceSource>(state_.UiLanguage);
    if (services.comPortMapDirectory.empty())
        services.comPortMapDirectory = ComPortMap::defaultDirectory();
    if (!services.serialPort)
        services.serialPort = std::make_unique<SerialLine>();
    updateNoticeAddress_ = services.updateNoticeAddress.isEmpty()
                               ? QUrl(qtText(app::kUpdateNoticeAddress))
                               : services.updateNoticeAddress;
    discovery_ = new DeviceDiscovery(*deviceArea_, std::move(services.deviceSource),
                                     services.comPortMapDirectory, this);
    comPort1_ = std::make_unique<ComPort>(
        std::move(services.serialPort),
        [this](const std::string& portName) { return discovery_->ports().deviceNodeOf(portName); });
    registerShutdown([this] {
        MmTimer.stop();
        comPort1_->close();
    });
}

TForm1::~TForm1() {
    FormClose();
    // The editor, a child window, tells this window of its going: it goes while this window
    // can still hear it.
    delete Form3;
}

QPoint TForm1::boxAtQuarter() const {
    return defaultBoxPosition(this);
}

QPoint TForm1::boxAtHalf() const {
    const QRect frame = frameGeometry();
    return {frame.left() + frame.width() / 2, frame.top() + frame.height() / 2};
}

void TForm1::registerShutdown(std::function<void()> stop) {
    shutdown_.add(std::move(stop));
}

void TForm1::FormCreate(const LaunchContext& launch) {
    takeLaunch(state_, launch);
    qtTranslations_ = std::make_unique<QtTranslations>(state_.UiLanguage);
}

bool TForm1::event(QEvent* event) {
    if (event->type() == MsgMainSendTick) {
        // Ticks posted before the timed send stopped send nothing.
        if (MmTimer.accepts(event))
            MainSendTick();
        return true;
    }
    if (event->type() == MsgTransferTick) {
        // The clock's final reading is taken when it stops; later ticks change nothing.
        if (transfer_->acceptsClockTick(event))
            TransferTimeTick();
        return true;
    }
    return QMainWindow::event(event);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TForm1::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    OnFormMove();
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    FormClose();
    QMainWindow::closeEvent(event);
    // The program ends with its main window, whatever other windows of it are still shown.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void TForm1::FormClose() {
    shutdown_.run(*this);
}

} // namespace travik
