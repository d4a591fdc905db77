#include "core/settings/move_save.h"
#include "core/settings/save_gates.h"

#include <gtest/gtest.h>

namespace travik::settings {
namespace {

constexpr SaveTrigger kEveryTrigger[] = {
    SaveTrigger::ComboBox1Change,
    SaveTrigger::ComboBox3Change,
    SaveTrigger::OnFormMove,
    SaveTrigger::ComboBox2Change,
    SaveTrigger::ComComboBox1Change,
    SaveTrigger::ComComboBox2Change,
    SaveTrigger::CheckBoxM301Click,
    SaveTrigger::CheckBoxM300Click,
    SaveTrigger::CheckBoxM002Click,
    SaveTrigger::Edit_MainChange,
    SaveTrigger::CheckBoxM003Click,
    SaveTrigger::Edit_Strings_TimerChange,
    SaveTrigger::CheckBox_Strings_002Click,
    SaveTrigger::RowTypeBoxClick,
    SaveTrigger::FormResize,
    SaveTrigger::ReadConfigFileMissing,
    SaveTrigger::ProjectModeShow,
};

SaveContext ready(bool firstInstance) {
    return {.CommandLineMode = 0, .ConfigReady = 1, .IsFirstInstance = firstInstance};
}

TEST(SaveGates, OnlyThePortTheCrcKindAndMovesSaveInEveryCopy) {
    for (SaveTrigger t : kEveryTrigger) {
        const bool anyCopy = t == SaveTrigger::ComboBox1Change ||
                             t == SaveTrigger::ComboBox3Change || t == SaveTrigger::OnFormMove;
        EXPECT_TRUE(SaveRuns(t, ready(true))) << static_cast<int>(t);
        EXPECT_EQ(SaveRuns(t, ready(false)), anyCopy || t == SaveTrigger::ProjectModeShow)
            << static_cast<int>(t);
    }
}

TEST(SaveGates, CommandLineModeWritesNothing) {
    for (int arguments : {1, 2, 3}) {
        for (SaveTrigger t : kEveryTrigger) {
            SaveContext c = ready(true);
            c.CommandLineMode = arguments;
            EXPECT_FALSE(SaveRuns(t, c)) << static_cast<int>(t);
        }
    }
}

TEST(SaveGates, NothingIsWrittenBeforeTheSettingsAreReadyOrWhileAFileIsApplied) {
    for (SaveTrigger t : kEveryTrigger) {
        SaveContext early = ready(true);
        early.ConfigReady = 0;
        EXPECT_FALSE(SaveRuns(t, early)) << static_cast<int>(t);
        SaveContext applying = ready(true);
        applying.ApplyingFile = true;
        EXPECT_FALSE(SaveRuns(t, applying)) << static_cast<int>(t);
    }
}

TEST(SaveGates, CallersCheckTheirOwnGateBeforeTheWriter) {
    const SaveContext notReady{.ConfigReady = 0, .IsFirstInstance = true};
    EXPECT_TRUE(CallerCallsWriter(SaveTrigger::ComboBox3Change, notReady));
    EXPECT_FALSE(CallerCallsWriter(SaveTrigger::ComboBox1Change, notReady));
    EXPECT_TRUE(CallerCallsWriter(SaveTrigger::ReadConfigFileMissing, notReady));
    EXPECT_FALSE(CallerCallsWriter(SaveTrigger::ReadConfigFileMissing, ready(false)));
    EXPECT_EQ(CallerGateOf(SaveTrigger::FormResize), CallerGate::ConfigReadyAndFirstInstance);
    EXPECT_EQ(CallerGateOf(SaveTrigger::OnFormMove), CallerGate::MoveSaveCountdown);
}

TEST(MoveSave, TheFirstThreeMovesWriteNothingAndEveryLaterOneWrites) {
    int countdown = kMoveSaveCountdownAtCreate;
    std::vector<bool> saves;
    for (int move = 0; move < 7; ++move) {
        const MoveSaveStep step = OnFormMoveStep(countdown);
        countdown = step.MoveSaveCountdown;
        saves.push_back(step.Save);
    }
    EXPECT_EQ(saves, (std::vector<bool>{false, false, false, true, true, true, true}));
    EXPECT_EQ(countdown, 2);
}

TEST(MoveSave, ACountdownOfZeroNeverWrites) {
    const MoveSaveStep step = OnFormMoveStep(0);
    EXPECT_EQ(step.MoveSaveCountdown, 0);
    EXPECT_FALSE(step.Save);
}

} // namespace
} // namespace travik::settings
