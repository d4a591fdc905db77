/*
 * Decides whether a settings change ends in a file write, in two stages: each trigger maps to the
 * gate its caller checks before calling the writer, and the writer then applies its own gate.
 * SaveRuns joins both stages, so a change is written only when both pass.
 */
#include "core/settings/save_gates.h"

namespace travik::settings {

CallerGate CallerGateOf(SaveTrigger trigger) {
    switch (trigger) {
    case SaveTrigger::PortChosen:
        return CallerGate::ConfigReady;
    case SaveTrigger::CrcKindChosen:
    case SaveTrigger::ProjectPortChosen:
        return CallerGate::None;
    case SaveTrigger::WindowMoved:
        return CallerGate::MoveSaveCountdown;
    case SaveTrigger::NewFileDefaultsSet:
        return CallerGate::FirstInstance;
    case SaveTrigger::BaudRateChosen:
    case SaveTrigger::ParityChosen:
    case SaveTrigger::StopBitsChosen:
    case SaveTrigger::AppendCrcToggled:
    case SaveTrigger::HexViewToggled:
    case SaveTrigger::MainHexToggled:
    case SaveTrigger::MainStringEdited:
    case SaveTrigger::MainCrLfToggled:
    case SaveTrigger::ListIntervalEdited:
    case SaveTrigger::ListCrLfToggled:
    case SaveTrigger::RowTypeChanged:
    case SaveTrigger::WindowResized:
        return CallerGate::ConfigReadyAndFirstInstance;
    }
    // Reached only for a value no case names; such a value gets the strictest caller gate.
    return CallerGate::ConfigReadyAndFirstInstance;
}

bool WriterAccepts(const SaveContext& context) {
    // Any non-zero CommandLineMode refuses, even in a ready first copy; ApplyingFile refuses so a
    // file being read is not overwritten halfway.
    return context.CommandLineMode == 0 && context.ConfigReady && !context.ApplyingFile;
}

bool CallerCallsWriter(SaveTrigger trigger, const SaveContext& context) {
    switch (CallerGateOf(trigger)) {
    case CallerGate::None:
    case CallerGate::MoveSaveCountdown:
        // A move always calls the writer here; its save countdown decides when.
        return true;
    case CallerGate::ConfigReady:
        return context.ConfigReady;
    case CallerGate::ConfigReadyAndFirstInstance:
        return context.ConfigReady && context.IsFirstInstance;
    case CallerGate::FirstInstance:
        return context.IsFirstInstance;
    }
    // Reached only for a gate value no case names; such a change never calls the writer.
    return false;
}

bool SaveRuns(SaveTrigger trigger, const SaveContext& context) {
    // Example: WindowResized in a second copy fails the caller gate, so the writer is never asked;
    // ProjectPortChosen while a file is applied passes its gate but the writer refuses.
    return CallerCallsWriter(trigger, context) && WriterAccepts(context);
}

} // namespace travik::settings
