// The handlers of the workbooks of the Setup menu and of their editor window.
#include "app/form1.h"
#include "app/workbook_editor_window.h"
#include "settings/workbook_files.h"

namespace travik {

void TForm1::Config1Click() {
    workbookEditorWindow_->showEditor();
}

void TForm1::Read1Click() {
    workbookFiles_->read();
}

void TForm1::new1Click() {
    NewConfigWorkbook();
}

void TForm1::NewConfigWorkbook() {
    workbookFiles_->writeTemplate();
}

WorkbookEditorHost& TForm1::workbookEditorHost() {
    return *workbookEditorWindow_;
}

} // namespace travik
