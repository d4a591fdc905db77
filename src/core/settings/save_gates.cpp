#include "core/settings/save_gates.h"

namespace travik::settings {

CallerGate CallerGateOf(SaveTrigger trigger) {
    switch (trigger) {
    case SaveTrigger::ComboBox1Change:
        return CallerGate::ConfigReady;
    case SaveTrigger::ComboBox3Change:
    case SaveTrigger::ProjectModeShow:
        return CallerGate::None;
    case SaveTrigger::OnFormMove:
        return CallerGate::MoveSaveCountdown;
    case SaveTrigger::ReadConfigFileMissing:
        return CallerGate::FirstInstance;
    case SaveTrigger::ComboBox2Change:
    case SaveTrigger::ComComboBox1Change:
    case SaveTrigger::ComComboBox2Change:
    case SaveTrigger::CheckBoxM301Click:
    case SaveTrigger::CheckBoxM300Click:
    case SaveTrigger::CheckBoxM002Click:
    case SaveTrigger::Edit_MainChange:
    case SaveTrigger::CheckBoxM003Click:
    case SaveTrigger::Edit_Strings_TimerChange:
    case SaveTrigger::CheckBox_Strings_002Click:
    case SaveTrigger::RowTypeBoxClick:
    case SaveTrigger::FormResize:
        return CallerGate::ConfigReadyAndFirstInstance;
    }
    return CallerGate::ConfigReadyAndFirstInstance;
}

bool WriterAccepts(const SaveContext& context) {
    return context.CommandLineMode == 0 && context.ConfigReady == 1 && !context.ApplyingFile;
}

bool CallerCallsWriter(SaveTrigger trigger, const SaveContext& context) {
    switch (CallerGateOf(trigger)) {
    case CallerGate::None:
    case CallerGate::MoveSaveCountdown:
        return true;
    case CallerGate::ConfigReady:
        return context.ConfigReady == 1;
    case CallerGate::ConfigReadyAndFirstInstance:
        return context.ConfigReady == 1 && context.IsFirstInstance;
    case CallerGate::FirstInstance:
        return context.IsFirstInstance;
    }
    return false;
}

bool SaveRuns(SaveTrigger trigger, const SaveContext& context) {
    return CallerCallsWriter(trigger, context) && WriterAccepts(context);
}

} // namespace travik::settings
