#pragma once

namespace travik::settings {

// The handlers that save the settings, each with the gate it checks before calling the writer.
enum class SaveTrigger {
    ComboBox1Change,           // a port chosen
    ComboBox3Change,           // a CRC kind chosen
    OnFormMove,                // the window moved
    ComboBox2Change,           // a baud rate chosen
    ComComboBox1Change,        // parity
    ComComboBox2Change,        // stop bits
    CheckBoxM301Click,         // append CRC
    CheckBoxM300Click,         // HEX view
    CheckBoxM002Click,         // main string type
    Edit_MainChange,           // main string text
    CheckBoxM003Click,         // main string CR LF
    Edit_Strings_TimerChange,  // list interval
    CheckBox_Strings_002Click, // list CR LF
    RowTypeBoxClick,           // a row's type
    FormResize,                // the window resized
    ReadConfigFileMissing,     // the file was missing and its defaults were set
    ProjectModeShow,           // the bootloader-tool mode chose the project's port
};

// Whoever writes the settings file: a handler that changed a setting asks it for a save, which
// the handler's own gate and the writer's decide.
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
    int ConfigReady = 0;
    bool IsFirstInstance = false;
    // A settings file is being applied to the window: its handlers run but must not write a
    // half-applied state over the file being read.
    bool ApplyingFile = false;
};

CallerGate CallerGateOf(SaveTrigger trigger);

// The writer's own gate: no write with command-line arguments, before the settings may be
// written, or while a file is being applied.
bool WriterAccepts(const SaveContext& context);

// Whether the handler calls the writer. A move passes here; its countdown decides.
bool CallerCallsWriter(SaveTrigger trigger, const SaveContext& context);

// Whether the handler's save reaches the file: its own gate and the writer's.
bool SaveRuns(SaveTrigger trigger, const SaveContext& context);

} // namespace travik::settings
