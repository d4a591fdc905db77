/*
 * Tests which settings writes may run. SaveRuns decides from a trigger and a SaveContext, and
 * CallerCallsWriter and CallerGateOf give the check each caller makes before reaching the writer.
 * WindowMoveStep counts window moves down before any move saves. A write needs ConfigReady, no
 * command-line arguments and no file being applied. In a copy that is not the first, only the
 * port, CRC kind, window move and project port triggers write.
 */
#include "core/settings/move_save.h"
#include "core/settings/save_gates.h"

#include <gtest/gtest.h>

namespace travik::settings {
namespace {

// The triggers that each loop below runs through.
constexpr SaveTrigger kEveryTrigger[] = {
    SaveTrigger::PortChosen,        SaveTrigger::CrcKindChosen,
    SaveTrigger::WindowMoved,       SaveTrigger::BaudRateChosen,
    SaveTrigger::ParityChosen,      SaveTrigger::StopBitsChosen,
    SaveTrigger::AppendCrcToggled,  SaveTrigger::HexViewToggled,
    SaveTrigger::MainHexToggled,    SaveTrigger::MainStringEdited,
    SaveTrigger::MainCrLfToggled,   SaveTrigger::ListIntervalEdited,
    SaveTrigger::ListCrLfToggled,   SaveTrigger::RowTypeChanged,
    SaveTrigger::WindowResized,     SaveTrigger::NewFileDefaultsSet,
    SaveTrigger::ProjectPortChosen,
};

// Settings ready and no command-line arguments; the flag says whether this is the first copy.
SaveContext ready(bool firstInstance) {
    return {.CommandLineMode = 0, .ConfigReady = 1, .IsFirstInstance = firstInstance};
}

TEST(SaveGates, OnlyThePortTheCrcKindAndMovesSaveInEveryCopy) {
    for (SaveTrigger t : kEveryTrigger) {
        const bool anyCopy = t == SaveTrigger::PortChosen || t == SaveTrigger::CrcKindChosen ||
                             t == SaveTrigger::WindowMoved;
        EXPECT_TRUE(SaveRuns(t, ready(true))) << static_cast<int>(t);
        // Outside the first copy, ProjectPortChosen saves as well as the three triggers named in
        // the test.
        EXPECT_EQ(SaveRuns(t, ready(false)), anyCopy || t == SaveTrigger::ProjectPortChosen)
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

// A caller's own gate can differ from SaveRuns. CrcKindChosen and NewFileDefaultsSet reach the
// writer before the settings are ready and PortChosen does not, while NewFileDefaultsSet is not
// called from a copy other than the first.
TEST(SaveGates, CallersCheckTheirOwnGateBeforeTheWriter) {
    const SaveContext notReady{.ConfigReady = 0, .IsFirstInstance = true};
    EXPECT_TRUE(CallerCallsWriter(SaveTrigger::CrcKindChosen, notReady));
    EXPECT_FALSE(CallerCallsWriter(SaveTrigger::PortChosen, notReady));
    EXPECT_TRUE(CallerCallsWriter(SaveTrigger::NewFileDefaultsSet, notReady));
    EXPECT_FALSE(CallerCallsWriter(SaveTrigger::NewFileDefaultsSet, ready(false)));
    EXPECT_EQ(CallerGateOf(SaveTrigger::WindowResized), CallerGate::ConfigReadyAndFirstInstance);
    EXPECT_EQ(CallerGateOf(SaveTrigger::WindowMoved), CallerGate::MoveSaveCountdown);
}

// From kMoveSaveCountdownAtCreate, the first three moves only count down and every move from the
// fourth saves; the countdown left after seven moves is 2.
TEST(MoveSave, TheFirstThreeMovesWriteNothingAndEveryLaterOneWrites) {
    int countdown = kMoveSaveCountdownAtCreate;
    std::vector<bool> saves;
    for (int move = 0; move < 7; ++move) {
        const MoveSaveStep step = WindowMoveStep(countdown);
        countdown = step.MoveSaveCountdown;
        saves.push_back(step.Save);
    }
    EXPECT_EQ(saves, (std::vector<bool>{false, false, false, true, true, true, true}));
    EXPECT_EQ(countdown, 2);
}

// Zero stays zero, and no move saves from it.
TEST(MoveSave, ACountdownOfZeroNeverWrites) {
    const MoveSaveStep step = WindowMoveStep(0);
    EXPECT_EQ(step.MoveSaveCountdown, 0);
    EXPECT_FALSE(step.Save);
}

} // namespace
} // namespace travik::settings
