#pragma once

namespace travik::settings {

// What was changed, each change with the gate it checks before it calls the writer.
enum class SaveTrigger {
    PortChosen,         // a port chosen
    CrcKindChosen,      // a CRC kind chosen
    WindowMoved,        // the window moved
    BaudRateChosen,     // a baud rate chosen, or the custom rate edited
    ParityChosen,       // parity
    StopBitsChosen,     // stop bits
    AppendCrcToggled,   // the CRC appended or not
    HexViewToggled,     // the HEX view or the text view
    MainHexToggled,     // the main string as text or HEX
    MainStringEdited,   // the main string's text
    MainCrLfToggled,    // the main string's CR LF
    ListIntervalEdited, // the send list's interval
    ListCrLfToggled,    // the send list's CR LF
    RowTypeChanged,     // a row's type
    WindowResized,      // the window resized
    NewFileDefaultsSet, // the file was missing and its defaults were set
    ProjectPortChosen,  // the bootloader-tool mode chose the project's port
};

// Whoever writes the settings file: a module that changed a setting asks it for a save, which
// the change's own gate and the writer's decide.
class SettingsSaver {
public:
    virtual void save(SaveTrigger trigger) = 0;

protected:
    ~SettingsSaver() = default;
};

enum class CallerGate {
    None,                        // any copy, at any time
    ConfigReady,                 // any copy, once the settings may be written
    ConfigReadyAndFirstInstance, // the first copy, once the settings may be written
    FirstInstance,               // the first copy
    MoveSaveCountdown,           // see MoveSaveStep
};

struct SaveContext {
    int CommandLineMode = 0;
    bool ConfigReady = false;
    bool IsFirstInstance = false;
    // A settings file is being applied to the modules: the changes it sets off run but must not
    // write a half-applied state over the file being read.
    bool ApplyingFile = false;
};

CallerGate CallerGateOf(SaveTrigger trigger);

// The writer's own gate: no write with command-line arguments, before the settings may be
// written, or while a file is being applied.
bool WriterAccepts(const SaveContext& context);

// Whether the change calls the writer. A move passes here; its countdown decides.
bool CallerCallsWriter(SaveTrigger trigger, const SaveContext& context);

// Whether the change's save reaches the file: its own gate and the writer's.
bool SaveRuns(SaveTrigger trigger, const SaveContext& context);

} // namespace travik::settings
