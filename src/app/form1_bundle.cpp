// The handlers of configuration bundles, and what a loaded bundle rebuilds.
#include "app/form1.h"
#include "app/window_layout.h"
#include "settings/config_bundles.h"
#include "settings/settings_file.h"
#include "terminal/port_panel.h"
#include "terminal/send_list.h"

namespace travik {

void TForm1::ButtonM108Click() {
    configBundles_->save();
}

void TForm1::ButtonM109Click() {
    configBundles_->load();
}

// Everything built from the data files, in the order the start builds it. The list interval
// follows the edit's own rule, so a loaded 0 never spins the list timer.
void TForm1::RebuildFromDataFiles() {
    sendList_->destroyRows(sendList_->rowCount());
    settingsFile_->read();
    layout_->resized();
    portPanel_->fillPortAndBaudLists();
    sendList_->applyInterval();
    if (width() > 580)
        sendList_->createRows(sendList_->rowCount());
    sendList_->loadTables();
}

} // namespace travik
