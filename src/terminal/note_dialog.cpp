#include "terminal/note_dialog.h"

#include "core/terminal/send_list_texts.h"
#include "platform/qt_text.h"

#include <QLineEdit>
#include <QPushButton>

namespace travik {

using namespace terminal::texts;

NoteDialog::NoteDialog(int row, const QString& note, QWidget* parent) : QDialog(parent), row_(row) {
    setWindowTitle(qtText(terminal::noteDialogTitle(row + 1)));
    setFixedSize(300, 140);

    NoteEdit = new QLineEdit(this);
    NoteEdit->setGeometry(20, 20, 260, 21);
    NoteEdit->setMaxLength(int(terminal::kMaxListLineLength));
    connect(NoteEdit, &QLineEdit::textChanged, this, &NoteDialog::NoteEditChange);
    connect(NoteEdit, &QLineEdit::returnPressed, this, &NoteDialog::NoteOkClick);
    NoteEdit->setText(note);
    NoteText = note;

    NoteOkButton = new QPushButton(qtText(kNoteOk), this);
    NoteOkButton->setGeometry(110, 60, 75, 25);
    NoteOkButton->setAutoDefault(false);
    connect(NoteOkButton, &QPushButton::clicked, this, &NoteDialog::NoteOkClick);

    NoteCancelButton = new QPushButton(qtText(kNoteCancel), this);
    NoteCancelButton->setGeometry(200, 60, 75, 25);
    NoteCancelButton->setAutoDefault(false);
    connect(NoteCancelButton, &QPushButton::clicked, this, &NoteDialog::NoteCancelClick);
}

void NoteDialog::NoteEditChange() {
    NoteText = NoteEdit->text();
}

void NoteDialog::NoteOkClick() {
    emit noteAccepted(row_, NoteText);
    accept();
}

void NoteDialog::NoteCancelClick() {
    reject();
}

} // namespace travik
