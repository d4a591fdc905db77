#pragma once

#include "transfer/form2_refresh.h"

#include <QPoint>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace travik {

// The transfer progress window: a view of the running transfer that refreshes itself every
// 30 ms, closes itself after a completed send, and cancels the transfer when it is closed.
// Every field shows its text whole, except the path, which is cut in its middle.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    // What the refresh reads; a window without it shows nothing new.
    std::function<transfer::TransferProgress()> progress;
    // Run by FormClose: the transfer the window shows is ended and its state reset.
    std::function<void()> closing;

    void Button1Click();
    void Timer1Timer();
    void Timer2Timer();
    void FormShow();
    void FormClose();

    // A transfer starts: the fields every transfer starts from, with a send's file, size and
    // first state or a receive's fields emptied; the window stands with its corner at `topLeft`
    // and is shown.
    void startSend(const QString& path, std::uint32_t total, const QString& state, QPoint topLeft);
    void startReceive(QPoint topLeft);
    // The transfer's state line.
    QString stateText() const;
    void setStateText(const QString& text);
    // The transfer ended and the window stays open: its last counters, what ended it, and a
    // button that closes the window instead of cancelling.
    void showEnd(const QString& text);
    void offerClose();

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* Edit8 = nullptr;
    QLabel* Label9 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLineEdit* Edit9 = nullptr;
    QPushButton* Button1 = nullptr;
    QTimer* Timer1 = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* Edit10 = nullptr;
    QTimer* Timer2 = nullptr;

    // Ticks of Timer2 since it started.
    int Form2AutoCloseTicks = 0;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setFixedFields();
    // The fields grow to their texts from their designed sizes, and the window with them; a
    // field shown wider keeps that width until the window is hidden, so it does not jump.
    void arrange();
    int fieldWidth(QLineEdit* edit, int designed);

    std::map<const QLineEdit*, int> grownWidths_;

    // The designed size, which the window has until it is first shown.
    static constexpr int kDesignedWidth = 519;
    static constexpr int kDesignedHeight = 269;
};

} // namespace travik
