// The settings file's handlers and the binding of the settings subsystem's controls.
#include "app/form1.h"
#include "core/settings/bundle_texts.h"
#include "firmware/command_baud.h"
#include "platform/qt_text.h"
#include "settings/settings_file.h"

#include <QAction>
#include <QPushButton>

namespace travik {

void TForm1::connectSettingsHandlers() {
    // Every module is passed by reference, so this must run after all of them exist, including
    // sendList_ from connectSendListHandlers and commandBaud_.
    settingsFile_->keepValuesOf(SettingsModules{.port = *comPort1_,
                                                .portPanel = *portPanel_,
                                                .sendPipeline = *sendPipeline_,
                                                .reception = *reception_,
                                                .mainString = *mainString_,
                                                .sendList = *sendList_,
                                                .commandBaud = *commandBaud_});
    ButtonM108->setToolTip(qtText(settings::texts::kSaveBundleHint));
    ButtonM109->setToolTip(qtText(settings::texts::kLoadBundleHint));
    connect(ButtonM108, &QPushButton::clicked, this, &TForm1::ButtonM108Click);
    connect(ButtonM109, &QPushButton::clicked, this, &TForm1::ButtonM109Click);
    connect(Config1, &QAction::triggered, this, &TForm1::Config1Click);
    connect(Read1, &QAction::triggered, this, &TForm1::Read1Click);
    connect(new1, &QAction::triggered, this, &TForm1::new1Click);
}

void TForm1::OnFormMove() {
    // The window's move countdown from state_ is handed to the settings file with each move.
    settingsFile_->windowMoved(state_.MoveSaveCountdown);
}

} // namespace travik
