// The handlers of configuration bundles, and what a loaded bundle rebuilds.
#include "app/form1.h"
#include "core/terminal/list_interval.h"
#include "settings/config_bundles.h"
#include "terminal/send_list.h"

#include <QLineEdit>
#include <QTimer>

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
    DestroyListRows(sendList_->rowCount());
    ReadConfigFile();
    FormResize();
    FillPortAndBaudLists();
    Timer4->setInterval(terminal::ListIntervalOfText(Edit_Strings_Timer->text().toStdString()));
    if (width() > 580)
        CreateListRows(sendList_->rowCount());
    LoadStringTables();
}

} // namespace travik
