#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace travik {

// The small dialog that edits one send-list row's note. Its texts are Chinese in every
// language. OK (or Enter in the edit) emits noteAccepted with the text; Cancel stores nothing.
class NoteDialog : public QDialog {
    Q_OBJECT
public:
    NoteDialog(int row, const QString& note, QWidget* parent);

    QLineEdit* noteEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

signals:
    void noteAccepted(int row, const QString& note);

private:
    void acceptNote();

    int row_;
};

} // namespace travik
