/*
 * Adapts the main window to WorkbookEditorHost. The editor reaches the window, its language and
 * its message box through it, and reports its own making and destruction. form_.Form3 so names the
 * editor alive now, or null.
 */
#include "app/workbook_editor_window.h"

#include "app/form1.h"
#include "app/message_box.h"
#include "settings/form3.h"

namespace travik {

QWidget* WorkbookEditorWindow::mainWindow() {
    return &form_;
}

int WorkbookEditorWindow::uiLanguage() const {
    return form_.state().UiLanguage;
}

void WorkbookEditorWindow::editorMade(TForm3* editor) {
    // Each new editor replaces the one recorded.
    form_.Form3 = editor;
}

void WorkbookEditorWindow::editorGone(TForm3* editor) {
    // Cleared only for the editor recorded, so an older editor's end does not drop a newer one.
    if (form_.Form3 == editor)
        form_.Form3 = nullptr;
}

void WorkbookEditorWindow::showMessage(const QString& text, QWidget* over) {
    form_.messageBox(text, QMessageBox::Ok, defaultBoxPosition(over));
}

void WorkbookEditorWindow::showEditor() {
    // The editor, a child window of the main window, tells it of its making.
    if (!form_.Form3)
        new TForm3(*this, form_.workbookFiles(), form_.portPanel(), form_.ComPort1());
    TForm3* editor = form_.Form3;
    editor->show();
    editor->raise();
    editor->activateWindow();
}

} // namespace travik
