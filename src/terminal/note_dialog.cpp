/*
 * Builds a fixed-size dialog from a line edit and OK and Cancel buttons placed by absolute
 * geometry. The edit starts with the row's current note. Accepting emits the row given at
 * construction together with the edited text, then closes the dialog as accepted.
 */
#include "terminal/note_dialog.h"

#include "core/terminal/send_list_texts.h"
#include "platform/qt_text.h"

#include <QLineEdit>
#include <QPushButton>

namespace travik {

using namespace terminal::texts;

NoteDialog::NoteDialog(int row, const QString& note, QWidget* parent) : QDialog(parent), row_(row) {
    // Rows are counted from 0 here but shown from 1, so row 0 is titled with 1.
    setWindowTitle(qtText(terminal::noteDialogTitle(row + 1)));
    setFixedSize(300, 140);

    noteEdit = new QLineEdit(this);
    noteEdit->setGeometry(20, 20, 260, 21);
    // The edit refuses input past the send list's line length, so an accepted note never exceeds
    // it.
    noteEdit->setMaxLength(int(terminal::kMaxListLineLength));
    connect(noteEdit, &QLineEdit::returnPressed, this, &NoteDialog::acceptNote);
    noteEdit->setText(note);

    okButton = new QPushButton(qtText(kNoteOk), this);
    okButton->setGeometry(110, 60, 75, 25);
    // Neither button becomes the default that Enter would press, so Enter in the edit reaches
    // acceptNote only through returnPressed.
    okButton->setAutoDefault(false);
    connect(okButton, &QPushButton::clicked, this, &NoteDialog::acceptNote);

    cancelButton = new QPushButton(qtText(kNoteCancel), this);
    cancelButton->setGeometry(200, 60, 75, 25);
    cancelButton->setAutoDefault(false);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void NoteDialog::acceptNote() {
    // The signal goes out before accept(), so receivers get the text while the dialog is still
    // open.
    emit noteAccepted(row_, noteEdit->text());
    accept();
}

} // namespace travik
