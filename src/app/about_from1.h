#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace travik {

// The donation window: the donation agreement and where a donation goes. Closing it only hides
// it, and it does not keep the program running once the main window has closed.
class TAboutFrom1 : public QWidget {
    Q_OBJECT
public:
    explicit TAboutFrom1(QWidget* parent = nullptr);

    QLabel* Label4 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Edit3 = nullptr;
};

} // namespace travik
