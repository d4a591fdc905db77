#include "app/workbook_editor_window.h"

#include "app/form1.h"
#include "app/message_box.h"
#include "platform/com_port.h"
#include "settings/form3.h"

#include <QComboBox>
#include <QLineEdit>

namespace travik {

QWidget* WorkbookEditorWindow::mainWindow() {
    return &form_;
}

int WorkbookEditorWindow::uiLanguage() const {
    return form_.state().UiLanguage;
}

settings::Workbook& WorkbookEditorWindow::workbook() {
    return form_.XLS;
}

void WorkbookEditorWindow::editorMade(TForm3* editor) {
    form_.Form3 = editor;
}

void WorkbookEditorWindow::editorGone(TForm3* editor) {
    if (form_.Form3 == editor)
        form_.Form3 = nullptr;
}

void WorkbookEditorWindow::showMessage(const QString& text, QWidget* over) {
    form_.messageBox(text, QMessageBox::Ok, defaultBoxPosition(over));
}

QComboBox* WorkbookEditorWindow::portList() {
    return form_.ComboBox1;
}

QComboBox* WorkbookEditorWindow::baudList() {
    return form_.ComboBox2;
}

QComboBox* WorkbookEditorWindow::parityList() {
    return form_.ComComboBox1;
}

QComboBox* WorkbookEditorWindow::stopBitsList() {
    return form_.ComComboBox2;
}

QString WorkbookEditorWindow::customBaudText() const {
    return form_.Edit515->text();
}

void WorkbookEditorWindow::applyPortChoice() {
    form_.ApplyPortChoice();
}

void WorkbookEditorWindow::applyBaudChoice() {
    form_.ApplyBaudChoice();
}

void WorkbookEditorWindow::applyParityChoice() {
    form_.ApplyParityChoice();
}

void WorkbookEditorWindow::applyStopBitsChoice() {
    form_.ApplyStopBitsChoice();
}

QString WorkbookEditorWindow::portName() const {
    return form_.ComPort1().port();
}

QString WorkbookEditorWindow::baudText() const {
    return form_.ComPort1().baudText();
}

QString WorkbookEditorWindow::parityText() const {
    return form_.ComPort1().parityText();
}

QString WorkbookEditorWindow::stopBitsText() const {
    return form_.ComPort1().stopBitsText();
}

int WorkbookEditorWindow::dataBits() const {
    return form_.ComPort1().dataBits();
}

QString WorkbookEditorWindow::dataBitsText() const {
    return form_.ComPort1().dataBitsText();
}

void WorkbookEditorWindow::setDataBits(int bits) {
    form_.ReportLineSetting(terminal::LineSettingKind::DataBits, QString::number(bits),
                            form_.ComPort1().setDataBits(bits));
}

void WorkbookEditorWindow::showEditor() {
    // The editor, a child window of the main window, tells it of its making.
    if (!form_.Form3) {
        new TForm3(*this);
        if (form_.WorkbookChangedBeforeEditor)
            form_.Form3->WorkbookChanged();
    }
    TForm3* editor = form_.Form3;
    editor->show();
    editor->raise();
    editor->activateWindow();
}

} // namespace travik
