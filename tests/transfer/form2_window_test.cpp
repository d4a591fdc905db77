// The progress window: refresh from the transfer's counters, closing after a completed send,
// and the cancel that ends the transfer.
#include "platform/qt_text.h"
#include "transfer/form2.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using travik::TForm2;
using travik::transfer::TransferProgress;

// Timer1, the 30 ms refresh, already runs on a new window, while Timer2, the 300 ms closing timer,
// waits for a completed send to start it.
TEST(Form2Window, DesignedFieldsAndTimers) {
    TForm2 form;
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("文件传输 "));
    // As designed, or wider where the faces there are need it.
    EXPECT_GE(form.width(), 519);
    EXPECT_EQ(form.height(), 269);
    EXPECT_EQ(form.Label1->text(), QString::fromUtf8("正在发送:"));
    EXPECT_EQ(form.Button1->text(), QString::fromUtf8("取消传输"));
    EXPECT_EQ(form.Edit10->text(), "Edit10");
    EXPECT_EQ(form.ProgressBar1->maximum(), 100);
    EXPECT_TRUE(form.Timer1->isActive());
    EXPECT_EQ(form.Timer1->interval(), 30);
    EXPECT_FALSE(form.Timer2->isActive());
    EXPECT_EQ(form.Timer2->interval(), 300);
}

TEST(Form2Window, AStatusWidensItsFieldAndTheWindowUntilTheWindowIsHidden) {
    TForm2 form;
    form.show();
    const QSize before = form.size();
    const QString longText =
        QString::fromLatin1("Transmission is complete, sending the second end command...");
    form.Edit10->setText(longText);
    // The field grows past the advance width of its text in its own font, so the whole status
    // stays readable without scrolling.
    EXPECT_GT(form.Edit10->width(), form.Edit10->fontMetrics().horizontalAdvance(longText));
    EXPECT_GT(form.width(), before.width());
    // Edit9 keeps its right edge level with Edit4's, so the widened column stays aligned.
    EXPECT_EQ(form.Edit9->geometry().right(), form.Edit4->geometry().right());
    EXPECT_TRUE(form.Edit10->toolTip().isEmpty());
    // With no tooltip and the cursor at 0, the field shows its text from the start.
    EXPECT_EQ(form.Edit10->cursorPosition(), 0);

    const int grown = form.width();
    form.Edit10->setText(QString::fromUtf8("正在传输数据..."));
    EXPECT_EQ(form.width(), grown) << "a shorter text does not make the window jump";
    form.hide();
    form.show();
    EXPECT_EQ(form.size(), before) << "the next showing starts from its own texts";

    // A name from the far end that looks like markup shows as it is.
    const QString markup = QString::fromLatin1("<b>received</b> <img src=x> ") + longText;
    form.Edit1->setText(markup);
    QTextDocument shown;
    // The tooltip is rich text; reading it back through a QTextDocument shows that the markup in
    // the name was escaped, not rendered.
    shown.setHtml(form.Edit1->toolTip());
    EXPECT_EQ(shown.toPlainText(), markup);
    EXPECT_EQ(form.size(), before) << "a path never widens the window";
}

TEST(Form2Window, ACompletedSendClosesTheWindowOnTheSixthTickOfTheClosingTimer) {
    TForm2 form;
    TransferProgress p;
    p.FileSending = true;
    p.FileSendTotal = 5000;
    p.YModemSentBytes = 5000;
    p.YModemBlockCount = 5;
    p.TransferDone = true;
    form.progress = [&] { return p; };
    int closings = 0;
    form.closing = [&] { ++closings; };
    form.show();

    form.Timer1Timer();
    // 5000 bytes show as 4 K, which is 5000 / 1024 with the remainder dropped; 5000 of 5000 fills
    // the bar to 100.
    EXPECT_EQ(form.Edit9->text(), "4 K / 4 K");
    EXPECT_EQ(form.ProgressBar1->value(), 100);
    // A done transfer hands over from the refresh timer to the closing timer.
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_TRUE(form.Timer2->isActive());
    for (int tick = 1; tick <= 5; ++tick)
        form.Timer2Timer();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(closings, 0);
    // The sixth tick, about 1.8 s at 300 ms a tick, hides the window, calls closing once, stops
    // Timer2 and empties the bar.
    form.Timer2Timer();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(form.Timer2->isActive());
    EXPECT_EQ(form.ProgressBar1->value(), 0);
}

TEST(Form2Window, TheCancelButtonClosesTheWindowAndEndsTheTransfer) {
    TForm2 form;
    int closings = 0;
    form.closing = [&] { ++closings; };
    form.show();
    // A part-filled bar shows that cancelling resets it to 0.
    form.ProgressBar1->setValue(40);
    form.Button1->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(form.Timer1->isActive()) << "the refresh stops until the next transfer";
    EXPECT_EQ(form.ProgressBar1->value(), 0);
}

} // namespace
