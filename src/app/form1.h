#pragma once

#include "app/file_dialog.h"
#include "app/launch.h"
#include "app/main_state.h"
#include "app/shutdown_list.h"
#include "core/common/file_write_notices.h"
#include "core/discovery/device_change.h"
#include "core/discovery/device_list.h"
#include "core/settings/save_gates.h"
#include "core/settings/save_pacer.h"
#include "core/terminal/status_texts.h"
#include "platform/machine_facts.h"
#include "platform/precise_timer.h"
#include "platform/serial_device_source.h"
#include "platform/serial_port.h"
#include "terminal/main_string.h"
#include "terminal/port_panel.h"
#include "terminal/port_session.h"
#include "terminal/reception.h"
#include "terminal/send_list.h"
#include "terminal/send_pipeline.h"
#include "terminal/terminal_host.h"

#include <QEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSplitter;
class QStackedWidget;
class QTimer;

namespace travik {

namespace transfer {
class FileTransfer;
struct TransferTerminal;
} // namespace transfer

class AboutArea;
class BootloaderDownload;
class CommandBaud;
class ComPort;
class DeviceArea;
class DeviceDiscovery;
class Lamp;
class PortListener;
class QtTranslations;
class ReceiveArea;
class ReceiveView;
class SerialDeviceSource;
class SettingsFile;
class SettingsWindow;
class DataFilesWindow;
class ConfigBundles;
class WorkbookFiles;
class WorkbookEditorHost;
class WorkbookEditorWindow;
class WindowLayout;
class StatusBar;
class TAboutFrom1;
class TForm2;
class UpdateNotice;
class TForm3;

// What the main window reaches the machine through. Empty members are replaced by the real
// ones; tests pass their own serial port, device source and COM number directory.
struct PlatformServices {
    std::unique_ptr<SerialPort> serialPort;
    std::unique_ptr<SerialDeviceSource> deviceSource;
    std::filesystem::path comPortMapDirectory;
    QUrl updateNoticeAddress;
};

// Window messages posted by the precise timers' threads.
inline const QEvent::Type MsgMainSendTick = static_cast<QEvent::Type>(QEvent::User + 1);
inline const QEvent::Type MsgTransferTick = static_cast<QEvent::Type>(QEvent::User + 2);

// The main window, read as a table of contents: its controls, and under each subsystem's
// heading the handlers of its controls and menu items, each forwarding in a line to the
// subsystem's module (src/<subsystem>/). The bodies are in app/form1_<part>.cpp, named after
// each heading; src/README.md maps them.
class TForm1 : public QMainWindow,
               private PortSessionView,
               private SendListHost,
               private ReceptionHost,
               private PortPanelHost {
    Q_OBJECT
public:
    explicit TForm1(const LaunchContext& launch, PlatformServices services = {},
                    QWidget* parent = nullptr);
    ~TForm1() override;

    // What several subsystems share.
    MainState& state() { return state_; }
    const MainState& state() const { return state_; }

    // ---- The window itself: life, layout, start-up, housekeeping (form1.cpp, form1_window,
    // form1_startup, form1_housekeeping).
    void FormCreate(const LaunchContext& launch);
    void FormShow();
    void FormResize();
    void FormClose();
    // Work that must stop before the window goes away (timers of other threads, workers):
    // run by FormClose in reverse order of registration.
    void registerShutdown(std::function<void()> stop);
    void Splitter1CanResize(int newSize);
    void ApendView1Click();
    void Exit1Click();
    void Timer3Timer();
    // Starts the program's own executable without arguments; it takes the free role.
    void StartSiblingCopy();
    // Shows a modal box at a place on the screen and returns the button pressed; tests put a
    // recorder here.
    std::function<QMessageBox::StandardButton(const QString& text, QMessageBox::StandardButtons,
                                              QPoint topLeft)>
        messageBox;
    // The plain notice box with its own caption (the far end cancelled a transfer); tests put a
    // recorder here.
    std::function<void(const QString& text, const QString& caption)> noticeBox;
    // Where the handlers' boxes stand: a quarter across and half down the window, or at its
    // middle.
    QPoint boxAtQuarter() const;
    QPoint boxAtHalf() const;
    // A data file (the settings or a send-list file) was written, or not: a failure is told on
    // status panel 0 with the file and the reason, once until a write of that file succeeds
    // (form1_file_writes).
    void reportFileWrite(const QString& path, const Expected<qint64, QString>& written) override;

    // ---- Update notice, about text and donation window (form1_about).
    void StartUpdateNotice();
    void Label14Click(QLabel* sender);
    void Label14MouseMove(QLabel* sender);
    void Label14MouseLeave(QLabel* sender);
    void ButtonM101Click();
    void GET1Click();
    // The name lookup of GET, run beside the window. Tests put a stand-in here.
    std::function<std::optional<HostAddress>(const std::string& hostName)> lookUpHostName;
    void About1Click();
    void Sponsorshipordonation1Click();
    QPlainTextEdit* AboutMemo = nullptr;
    TAboutFrom1* AboutFrom1 = nullptr;

    // ---- Discovery: the device list and its notifications; DeviceDiscovery (form1_discovery).
    DeviceDiscovery& deviceDiscovery() { return *discovery_; }
    void FillDeviceList();
    void ButtonM100Click();
    void RichEdit3DblClick();
    void GroupBox4Click();
    bool RegisterUsbNotification();
    void UnregisterUsbNotification();
    void OnDeviceChange(discovery::DeviceChange change);
    void SerialListUpdate1Click();
    void USBSerialListUpdate1Click();
    const discovery::DeviceList& deviceList() const;

    // ---- Terminal, the port connection: PortSession and PortPanel (form1_port).
    ComPort& ComPort1() { return *comPort1_; }
    PortSession& portSession() { return *portSession_; }
    const PortSession& portSession() const { return *portSession_; }
    PortPanel& portPanel() { return *portPanel_; }
    void FillPortList();
    void FillBaudList();
    // The port and baud lists built afresh and the line settings applied, as at start.
    void FillPortAndBaudLists();
    void ButtonM200Click();
    void ComboBox1Change();
    void ComboBox2Change();
    void Edit515Change();
    void ComComboBox1Change();
    void ComComboBox2Change();
    void Connect1Click();
    void Disconnect1Click();
    void DTR1Click();
    void RTS1Click();
    void Break1Click();

    // ---- Terminal, the reception and its views: Reception (form1_reception).
    Reception& reception() { return *reception_; }
    void Timer2Timer();
    void ButtonM102Click();
    void StatusBar1DblClick();
    void CheckBoxM300Click();
    void ButtonM106Click();
    void Save_Receive_TXTClick();

    // ---- Terminal, the main string and the CRC kinds: MainString, and SendPipeline for every
    // send and the CRC (form1_main_send).
    SendPipeline& sendPipeline() { return *sendPipeline_; }
    MainString& mainString() { return *mainString_; }
    void ComboBox3Change();
    void CheckBoxM301Click();
    void ShowLastCrc();
    void ButtonM201Click();
    void CheckBoxM001Click();
    void Edit_MainChange();
    void CheckBoxM002Click();
    void CheckBoxM003Click();
    void SendTypedChar(const QString& key);
    // Reached through event().
    void MainSendTick();

    // ---- Terminal, the send list: its rows, files and cyclic send live in SendList
    // (form1_send_list).
    SendList& sendList() { return *sendList_; }
    void ButtonM110Click();
    void Label7DblClick();
    void ButtonM107Click();
    void CheckBox_Strings_001Click();
    void CheckBox_Strings_002Click();
    void Edit_Strings_TimerChange();
    void Timer4Timer();

    // ---- Settings, the settings file: SettingsFile (form1_settings).
    SettingsFile& settingsFile() { return *settingsFile_; }
    void OnFormMove();
    // The clock that paces the saves of a window being dragged or resized; tests put theirs here.
    std::function<settings::SavePacer::Clock::time_point()> saveClock =
        settings::SavePacer::Clock::now;

    // ---- Settings, configuration bundles: ConfigBundles (form1_bundle).
    void ButtonM108Click();
    void ButtonM109Click();
    // The window built again from the data files a bundle brought: list rows, settings, lists,
    // as the start builds them.
    void RebuildFromDataFiles();

    // ---- Settings, workbooks: WorkbookFiles and the editor window TForm3 (form1_workbook).
    void Config1Click();
    void Read1Click();
    void new1Click();
    void NewConfigWorkbook();
    // The workbook in memory and its files; the editor is made over them.
    WorkbookFiles& workbookFiles() { return *workbookFiles_; }
    // The workbook editor, which puts itself here when it is made.
    TForm3* Form3 = nullptr;
    // What the workbook editor is made over.
    WorkbookEditorHost& workbookEditorHost();

    // ---- Transfer: its state and its work live in the FileTransfer (form1_transfer).
    transfer::FileTransfer& transfer() { return *transfer_; }
    // The transfer progress window, made when first asked for.
    TForm2* Form2();
    void ButtonM104Click();
    void ButtonM105Click();
    void Timer5Timer();
    void Send1Click();
    void Abort1Click();
    void Receive1Click();
    void SaveReceiveFile1Click();
    void Delay_Save_TimerTimer();
    // Reached through event().
    void TransferTimeTick();

    // ---- Firmware, the download to the bootloader and the bootloader-tool mode:
    // BootloaderDownload (form1_firmware).
    BootloaderDownload& bootloader() { return *bootloader_; }
    void OpenRblFile1ForAnalysisClick();
    void ISPMotFromRblClick();
    void OpenSendMotFile1Click();
    void SendbinFileAfterAnalysisFilemots191Click();
    // The project file is the second argument of the command line.
    void RunBootloaderToolMode();
    // The program's exit status as the window decides it.
    int exitStatus() const;

    // ---- Firmware, the command baud rate kept in the executable: CommandBaud
    // (form1_command_baud).
    CommandBaud& commandBaud() { return *commandBaud_; }
    void LoadEmbeddedSettings();
    void CaptionCommandBaudMenu();
    void SetCommandBaudRate(int rate);
    void BR115200Click();
    void BR230400Click();
    void BR460800Click();
    void BR921600Click();
    void BR1000000Click();
    // Replaces the process by a fresh start of the executable; returns only when that fails,
    // with the reason. Tests put a recorder here.
    std::function<std::string(const std::string& executable)> restartProgram;

    // ---- The controls (built in form1_layout, their language in form1_language).
    // Receive area.
    QStackedWidget* Panel1 = nullptr;
    ReceiveView* RichEdit1 = nullptr;
    ReceiveView* RichEdit2 = nullptr;
    QPlainTextEdit* Memo3 = nullptr;

    // Button row.
    QGroupBox* GroupBox3 = nullptr;
    QPushButton* ButtonM104 = nullptr;
    QPushButton* ButtonM105 = nullptr;
    QPushButton* ButtonM109 = nullptr;
    QPushButton* ButtonM108 = nullptr;
    QPushButton* ButtonM106 = nullptr;
    QPushButton* ButtonM102 = nullptr;
    QCheckBox* CheckBoxM300 = nullptr;
    QCheckBox* CheckBoxM301 = nullptr;
    QPushButton* ButtonM110 = nullptr;
    QPushButton* ButtonM100 = nullptr;
    QPushButton* ButtonM101 = nullptr;

    // Settings area.
    QWidget* Panel2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    Lamp* ComLed1 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLineEdit* Edit515 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* ComComboBox1 = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* ComComboBox2 = nullptr;
    QPushButton* ButtonM200 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QCheckBox* CheckBoxM001 = nullptr;
    QLineEdit* Edit_Main_Timer = nullptr;
    QLabel* Label8 = nullptr;
    QCheckBox* CheckBoxM002 = nullptr;
    QCheckBox* CheckBoxM003 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QLineEdit* Edit_Main = nullptr;
    QPushButton* ButtonM201 = nullptr;
    QCheckBox* DTR1 = nullptr;
    QCheckBox* RTS1 = nullptr;
    QCheckBox* Break1 = nullptr;

    // Device area.
    QGroupBox* GroupBox4 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QPlainTextEdit* RichEdit3 = nullptr;

    // Multi-string panel.
    QSplitter* Splitter1 = nullptr;
    QWidget* Panel5 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QWidget* Panel4 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label100 = nullptr;
    QLabel* Label200 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* Panel3 = nullptr;
    QPushButton* ButtonM107 = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* Edit_Strings_Timer = nullptr;
    QLabel* Label5 = nullptr;
    QCheckBox* CheckBox_Strings_002 = nullptr;
    QCheckBox* CheckBox_Strings_001 = nullptr;
    QCheckBox* CheckBoxM302 = nullptr;

    StatusBar* StatusBar1 = nullptr;

    // Window timers, with their designed intervals; each is started by the handlers it serves.
    QTimer* Timer2 = nullptr;
    QTimer* Timer3 = nullptr;
    QTimer* Timer4 = nullptr;
    QTimer* Timer5 = nullptr;
    QTimer* Delay_Save_Timer = nullptr;

    FileDialog OpenDialog1{FileDialog::Kind::Open};
    FileDialog SaveDialog1{FileDialog::Kind::Save, QStringLiteral("All File(*.*)|*.*")};
    FileDialog OpenDialog2{FileDialog::Kind::Open, QStringLiteral("|*.CFG")};
    FileDialog SaveDialog2{FileDialog::Kind::Save, QStringLiteral("|*.CFG")};

    // Menus.
    QMenu* File1 = nullptr;
    QAction* Connect1 = nullptr;
    QAction* Disconnect1 = nullptr;
    QAction* OpenAnalysisRblFile1 = nullptr;
    QAction* ISPMotFromRbl = nullptr;
    QAction* OpenSendMotFile1 = nullptr;
    QAction* Exit1 = nullptr;
    QMenu* Edit1 = nullptr;
    QAction* Save_Receive_TXT = nullptr;
    QMenu* Communications1 = nullptr;
    QAction* SendbinFileAfterAnalysisFilemots191 = nullptr;
    QAction* Send1 = nullptr;
    QAction* Receive1 = nullptr;
    QAction* Abort1 = nullptr;
    QAction* SaveReceiveFile1 = nullptr;
    QMenu* Setup1 = nullptr;
    QAction* SerialListUpdate1 = nullptr;
    QAction* Config1 = nullptr;
    QAction* Read1 = nullptr;
    QAction* new1 = nullptr;
    QAction* GET1 = nullptr;
    QAction* BR115200 = nullptr;
    QAction* BR230400 = nullptr;
    QAction* BR460800 = nullptr;
    QAction* BR921600 = nullptr;
    QAction* BR1000000 = nullptr;
    QMenu* View1 = nullptr;
    QAction* ApendView1 = nullptr;
    QMenu* Project1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* About1 = nullptr;
    QAction* AboutSoftware1 = nullptr;
    QAction* Sponsorshipordonation1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* USBSerialListUpdate1 = nullptr;
    QAction* SendMotFile = nullptr;
    QAction* SendFile1 = nullptr;
    QAction* ReceiveFile1 = nullptr;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildReceiveArea(QWidget* parent);
    void buildButtonRow(QWidget* parent);
    void buildSettingsArea(QWidget* parent);
    void buildDeviceArea(QWidget* parent);
    void buildMultiStringPanel();
    void buildMenus();
    void buildTimers();
    // The sizes that follow the language's captions and fonts.
    void fitToLanguage();
    void applyLanguage();
    // Each subsystem binds its controls' signals to its handlers.
    void connectDiscoveryHandlers();
    void connectTerminalHandlers();
    void connectHousekeeping();
    void connectTransferHandlers();
    void connectFirmwareHandlers(const LaunchContext& launch);
    void connectAboutHandlers();
    void connectCommandBaudHandlers();
    void connectSendListHandlers();
    void connectSettingsHandlers();
    void createPlatform(PlatformServices services);

    // ---- What the subsystems see of this window: the terminal's hosts, whose bodies are in
    // the terminal's files above and form1_terminal_host; the transfer's, the download's and
    // the command baud rate's are the nested classes below.
    // The port session's view: open/close caption, lamp and the File menu's two items, a failed
    // open's box, and the window's part of a lost line.
    void showPortState(bool open) override;
    void tellOpenFailed(PortOpener opener) override;
    void showPortLost(int language) override;
    // What the terminal's parts ask of the window.
    int uiLanguage() const override;
    void showStatus(StatusPanel panel, const QString& text) override;
    QMessageBox::StandardButton ask(const QString& text,
                                    QMessageBox::StandardButtons buttons) override;
    // The port panel's host.
    void showPortReset() override;
    void tellAboutBreak(const QString& text) override;
    // The reception's host.
    std::optional<QString> chooseSaveFile() override;
    void bringViewBackSoon() override;
    // The send list's host.
    bool configReady() const override;
    void setConfigReady() override;
    int listPanelWidth() const override;
    QWidget* noteDialogParent() override;

    // What the file transfer, the firmware download and the command baud rate see of this
    // window.
    class TransferWindow;
    class BootloaderWindow;
    class CommandBaudWindow;
    // The terminal's modules the file transfer and the firmware download work with.
    transfer::TransferTerminal transferTerminal();

    MainState state_;
    // Qt's own words in the interface language, for as long as the window lives.
    std::unique_ptr<QtTranslations> qtTranslations_;
    std::unique_ptr<SettingsWindow> settingsWindow_;
    std::unique_ptr<SettingsFile> settingsFile_;
    std::unique_ptr<DataFilesWindow> dataFilesWindow_;
    std::unique_ptr<ConfigBundles> configBundles_;
    std::unique_ptr<WorkbookFiles> workbookFiles_;
    std::unique_ptr<WorkbookEditorWindow> workbookEditorWindow_;
    // The receive area's stack, the device area and the window's layout, made with the controls.
    std::unique_ptr<ReceiveArea> receiveArea_;
    std::unique_ptr<DeviceArea> deviceArea_;
    std::unique_ptr<WindowLayout> layout_;
    std::unique_ptr<ComPort> comPort1_;
    std::unique_ptr<PortSession> portSession_;
    std::unique_ptr<SendPipeline> sendPipeline_;
    std::unique_ptr<MainString> mainString_;
    std::unique_ptr<Reception> reception_;
    std::unique_ptr<PortPanel> portPanel_;
    std::unique_ptr<PortListener> portListener_;
    DeviceDiscovery* discovery_ = nullptr;
    PreciseTimer MmTimer;
    std::unique_ptr<SendList> sendList_;
    std::unique_ptr<transfer::FileTransfer> transfer_;
    std::unique_ptr<BootloaderDownload> bootloader_;
    std::unique_ptr<CommandBaud> commandBaud_;
    bool shown_ = false;
    FileWriteNotices fileWriteNotices_;
    ShutdownList shutdown_;
    QUrl updateNoticeAddress_;
    UpdateNotice* updateNotice_ = nullptr;
    AboutArea* about_ = nullptr;
};

} // namespace travik
