/*
 * Adapts the main window to DataFilesHost. Each override either reads a value from the form's
 * state or forwards to one of the form's dialogs, status bar panels, message box or rebuild. The
 * bundle and workbook commands therefore need nothing of TForm1 itself.
 */
#include "app/data_files_window.h"

#include "app/form1.h"
#include "app/status_bar.h"

namespace travik {

QString DataFilesWindow::dataDirectory() const {
    return form_.state().DataDirectory;
}

int DataFilesWindow::uiLanguage() const {
    return form_.state().UiLanguage;
}

int DataFilesWindow::commandLineMode() const {
    return form_.state().CommandLineMode;
}

// The save dialog is pointed at the data directory and preset to User1.CFG. Its optional result is
// passed on unchanged.
std::optional<QString> DataFilesWindow::chooseBundleToSave() {
    FileDialog& dialog = form_.SaveDialog2;
    dialog.setInitialDir(form_.state().DataDirectory);
    dialog.setFileName(QStringLiteral("User1.CFG"));
    return dialog.execute(&form_);
}

std::optional<QString> DataFilesWindow::chooseBundleToLoad() {
    FileDialog& dialog = form_.OpenDialog2;
    dialog.setInitialDir(form_.state().DataDirectory);
    return dialog.execute(&form_);
}

// Bundle status goes to the CRC panel and notices go to the info panel, so neither overwrites the
// other.
void DataFilesWindow::showBundleStatus(const QString& text) {
    form_.StatusBar1->setPanelText(StatusPanelCrc, text);
}

void DataFilesWindow::showNotice(const QString& text) {
    form_.StatusBar1->setPanelText(StatusPanelInfo, text);
}

void DataFilesWindow::showMessage(const QString& text) {
    // boxAtQuarter gives the form's placement for the box. Only an Ok button is offered, so the
    // choice is not returned.
    form_.messageBox(text, QMessageBox::Ok, form_.boxAtQuarter());
}

void DataFilesWindow::rebuildFromDataFiles() {
    form_.RebuildFromDataFiles();
}

} // namespace travik
