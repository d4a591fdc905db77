// The terminal's controls as designed, and the binding of their signals to the handlers.
#include "app/form1.h"
#include "app/lamp.h"
#include "app/status_bar.h"
#include "core/terminal/crc_kind.h"
#include "core/terminal/line_settings.h"
#include "core/terminal/receive_buffer.h"
#include "core/terminal/terminal_texts.h"
#include "platform/qt_text.h"
#include "terminal/main_string.h"
#include "terminal/port_session.h"
#include "terminal/receive_view.h"
#include "terminal/send_list.h"
#include "transfer/file_transfer.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace travik {

namespace {

using namespace terminal::texts;

// The port and baud lists are picked with the mouse only: keys neither type nor step, in the
// box or in its open list. An open list picks its item on Return before the key press itself
// arrives (as a shortcut override), so those are held back too; Escape still closes it.
class SwallowKeys : public QObject {
public:
    SwallowKeys(QObject* parent, bool popup) : QObject(parent), popup_(popup) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease &&
            type != QEvent::ShortcutOverride)
            return QObject::eventFilter(watched, event);
        const bool closesPopup =
            popup_ && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel);
        return !closesPopup;
    }

private:
    bool popup_;
};

void fillTexts(QComboBox* combo, auto texts) {
    for (std::string_view text : texts)
        combo->addItem(qtText(text));
}

} // namespace

void TForm1::connectTerminalHandlers() {
    portSession_ = std::make_unique<PortSession>(*comPort1_, static_cast<PortSessionView&>(*this));
    // A lost line ends the send list's cycle, then a transfer.
    portSession_->whenLost([this] { sendList_->PortLost(); });
    portSession_->whenLost([this] { YModemPortLost(); });
    sendPipeline_ = std::make_unique<SendPipeline>(
        *portSession_, *comPort1_, static_cast<TerminalHost&>(*this),
        SendTally{state_.BytesSent, state_.StringsSent, state_.LastCrc});
    mainString_ = std::make_unique<MainString>(
        MainStringControls{.Edit_Main = Edit_Main,
                           .Edit_Main_Timer = Edit_Main_Timer,
                           .CheckBoxM001 = CheckBoxM001,
                           .CheckBoxM002 = CheckBoxM002,
                           .CheckBoxM003 = CheckBoxM003,
                           .CheckBox1 = CheckBox1,
                           .CheckBoxM301 = CheckBoxM301,
                           .ComboBox3 = ComboBox3,
                           .Break1 = Break1,
                           .MmTimer = &MmTimer,
                           .tickTarget = this,
                           .tickEvent = MsgMainSendTick},
        MainStringState{state_.CrcType, state_.MainStringAsc, state_.MainStringHex,
                        state_.MainSendLimit, state_.SendStartTime, state_.SendEndTime,
                        state_.SendElapsed},
        static_cast<TerminalHost&>(*this), *sendPipeline_);
    portPanel_ = std::make_unique<PortPanel>(
        PortPanelControls{.ComboBox1 = ComboBox1,
                          .ComboBox2 = ComboBox2,
                          .Edit515 = Edit515,
                          .ComComboBox1 = ComComboBox1,
                          .ComComboBox2 = ComComboBox2,
                          .Label6 = Label6,
                          .DTR1 = DTR1,
                          .RTS1 = RTS1,
                          .Break1 = Break1},
        PortPanelState{state_.ChipTypeByComNumber, state_.CurrentPortName, state_.CurrentBaudText,
                       state_.PortListReady, state_.BaudListReady},
        static_cast<PortPanelHost&>(*this), *comPort1_, *portSession_, portDiscovery());
    reception_ = std::make_unique<Reception>(
        ReceptionControls{.Panel1 = Panel1,
                          .RichEdit1 = RichEdit1,
                          .RichEdit2 = RichEdit2,
                          .CheckBoxM300 = CheckBoxM300},
        ReceptionState{state_.RxBuffer, state_.ViewSuspended, state_.BytesSent, state_.StringsSent,
                       state_.Housekeeping.ViewRestoreCountdown},
        static_cast<ReceptionHost&>(*this));
    // Designed contents, set before any handler is bound so that none runs for them.
    for (QComboBox* list : {ComboBox1, ComboBox2}) {
        list->setEditable(true);
        list->lineEdit()->setReadOnly(true);
        list->setInsertPolicy(QComboBox::NoInsert);
        auto* swallow = new SwallowKeys(list, false);
        list->installEventFilter(swallow);
        list->lineEdit()->installEventFilter(swallow);
        list->view()->installEventFilter(new SwallowKeys(list, true));
    }
    for (const terminal::CrcKindRow& kind : terminal::crcKindRows())
        ComboBox3->addItem(qtText(kind.label));
    ComboBox3->setCurrentIndex(0);
    fillTexts(ComComboBox1, terminal::kParityTexts);
    fillTexts(ComComboBox2, terminal::kStopBitsTexts);
    Edit515->setText(qtText(kCustomBaudDefault));
    Edit_Main_Timer->setText(qtText(kMainTimerDefault));
    Edit_Strings_Timer->setText(QStringLiteral("150"));
    CheckBoxM003->setChecked(true);
    CheckBoxM302->setChecked(true);
    ComLed1->setEnabled(false);
    for (ReceiveView* view : {RichEdit1, RichEdit2})
        view->setUiLanguage(state_.UiLanguage);
    RichEdit2->setFocusPolicy(Qt::ClickFocus);

    CheckBoxM301->setToolTip(qtText(kCrcBoxHint));
    ButtonM200->setToolTip(qtText(kOpenCloseHint));
    DTR1->setToolTip(qtText(kDtrHint));
    RTS1->setToolTip(qtText(kRtsHint));
    Break1->setToolTip(qtText(kBreakHint));
    CheckBoxM300->setToolTip(qtText(kHexViewHint));
    ButtonM102->setToolTip(qtText(kClearAllHint));
    ButtonM106->setToolTip(qtText(kSaveReceiveHint));
    CheckBoxM002->setToolTip(qtText(kMainHexHint));
    CheckBoxM003->setToolTip(qtText(kMainCrLfHint));
    CheckBox1->setToolTip(qtText(kPackageHint));
    ButtonM201->setToolTip(qtText(kSendOnceHint));
    Edit_Main_Timer->setToolTip(qtText(kMainTimerHint));

    // CRC kinds.
    connect(ComboBox3, &QComboBox::activated, this, &TForm1::ComboBox3Change);
    connect(CheckBoxM301, &QCheckBox::toggled, this, &TForm1::CheckBoxM301Click);

    // Port connection.
    connect(ButtonM200, &QPushButton::clicked, this, &TForm1::ButtonM200Click);
    connect(ComboBox1, &QComboBox::activated, this, &TForm1::ComboBox1Change);
    connect(ComboBox2, &QComboBox::activated, this, &TForm1::ComboBox2Change);
    connect(Edit515, &QLineEdit::textChanged, this, &TForm1::Edit515Change);
    connect(ComComboBox1, &QComboBox::activated, this, &TForm1::ComComboBox1Change);
    connect(ComComboBox2, &QComboBox::activated, this, &TForm1::ComComboBox2Change);
    connect(Connect1, &QAction::triggered, this, &TForm1::Connect1Click);
    connect(Disconnect1, &QAction::triggered, this, &TForm1::Disconnect1Click);
    connect(DTR1, &QCheckBox::toggled, this, &TForm1::DTR1Click);
    connect(RTS1, &QCheckBox::toggled, this, &TForm1::RTS1Click);
    connect(Break1, &QCheckBox::toggled, this, &TForm1::Break1Click);

    // Reception and views.
    connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
    connect(ButtonM102, &QPushButton::clicked, this, &TForm1::ButtonM102Click);
    connect(StatusBar1, &StatusBar::doubleClicked, this, &TForm1::StatusBar1DblClick);
    connect(CheckBoxM300, &QCheckBox::toggled, this, &TForm1::CheckBoxM300Click);
    connect(ButtonM106, &QPushButton::clicked, this, &TForm1::ButtonM106Click);
    connect(Save_Receive_TXT, &QAction::triggered, this, &TForm1::Save_Receive_TXTClick);

    // Main string.
    connect(ButtonM201, &QPushButton::clicked, this, &TForm1::ButtonM201Click);
    connect(CheckBoxM001, &QCheckBox::toggled, this, &TForm1::CheckBoxM001Click);
    connect(CheckBoxM002, &QCheckBox::toggled, this, &TForm1::CheckBoxM002Click);
    connect(CheckBoxM003, &QCheckBox::toggled, this, &TForm1::CheckBoxM003Click);
    connect(Edit_Main, &QLineEdit::textChanged, this, &TForm1::Edit_MainChange);
    for (ReceiveView* view : {RichEdit1, RichEdit2})
        connect(view, &ReceiveView::characterTyped, this, &TForm1::SendTypedChar);
    // Ctrl+A types its byte like every control character: the views' menu selects all of the
    // view it was opened on.
    PopupMenu1->addSeparator();
    QAction* selectAll = PopupMenu1->addAction(QStringLiteral("Select All"));
    selectAll->setObjectName(QStringLiteral("SelectAll1"));
    for (ReceiveView* view : {RichEdit1, RichEdit2})
        connect(view, &QWidget::customContextMenuRequested, selectAll,
                [selectAll, view] { selectAll->setData(QVariant::fromValue<QObject*>(view)); });
    connect(selectAll, &QAction::triggered, this, [selectAll] {
        if (auto* view = qobject_cast<ReceiveView*>(selectAll->data().value<QObject*>()))
            view->selectAll();
    });

    Timer2->start();
}

} // namespace travik
