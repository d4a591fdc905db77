// The terminal's modules, each made over those it works with, its controls as designed, and the
// binding of their signals to the handlers.
#include "app/form1.h"
#include "app/lamp.h"
#include "app/status_bar.h"
#include "core/terminal/crc_kind.h"
#include "core/terminal/line_settings.h"
#include "core/terminal/terminal_texts.h"
#include "discovery/device_discovery.h"
#include "platform/qt_text.h"
#include "settings/settings_file.h"
#include "terminal/main_string.h"
#include "terminal/port_listener.h"
#include "terminal/port_session.h"
#include "terminal/receive_view.h"
#include "terminal/send_list.h"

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
    // Owned by the combo box it filters, so it goes when the box goes. `popup` is true only for
    // the filter on the open list's view.
    SwallowKeys(QObject* parent, bool popup) : QObject(parent), popup_(popup) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only key presses, key releases and shortcut overrides are intercepted. All other events
        // take QObject's default path, which does not stop them.
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease &&
            type != QEvent::ShortcutOverride)
            return QObject::eventFilter(watched, event);
        // All three intercepted types are QKeyEvents, so the cast holds. For example, Escape in
        // the closed box is eaten, while Escape in the open list passes on and closes it.
        const bool closesPopup =
            popup_ && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel);
        // Returning true stops the event, so the box, its line edit or its list never sees the
        // key.
        return !closesPopup;
    }

private:
    bool popup_;
};

// Takes any range of items viewable as std::string_view and adds one item per entry, in order.
void fillTexts(QComboBox* combo, auto texts) {
    for (std::string_view text : texts)
        combo->addItem(qtText(text));
}

} // namespace

void TForm1::connectTerminalHandlers() {
    // The modules are made in dependency order: each later one takes references to earlier ones,
    // so moving a construction earlier would dereference an empty pointer.
    portSession_ =
        std::make_unique<PortSession>(*comPort1_, *ComboBox1, static_cast<PortSessionView&>(*this));
    // A lost line ends the send list's cycle, then a transfer (which registers itself when it
    // is made, after the terminal).
    portSession_->whenLost([this] { sendList_->stopOnLostLine(); });
    sendPipeline_ = std::make_unique<SendPipeline>(
        CrcControls{.kindList = ComboBox3, .appendBox = CheckBoxM301}, *portSession_, *comPort1_,
        static_cast<TerminalHost&>(*this), *settingsFile_);
    reception_ = std::make_unique<Reception>(ReceptionControls{.viewStack = Panel1,
                                                               .textView = RichEdit1,
                                                               .hexView = RichEdit2,
                                                               .hexViewBox = CheckBoxM300},
                                             static_cast<ReceptionHost&>(*this), *sendPipeline_,
                                             *settingsFile_);
    mainString_ = std::make_unique<MainString>(MainStringControls{.text = Edit_Main,
                                                                  .period = Edit_Main_Timer,
                                                                  .timedSendBox = CheckBoxM001,
                                                                  .hexBox = CheckBoxM002,
                                                                  .crlfBox = CheckBoxM003,
                                                                  .breakHeaderBox = CheckBox1,
                                                                  .breakBox = Break1,
                                                                  .timer = &MmTimer,
                                                                  .tickTarget = this,
                                                                  .tickEvent = MsgMainSendTick},
                                               static_cast<TerminalHost&>(*this), *settingsFile_,
                                               *portSession_, *sendPipeline_, *reception_);
    portPanel_ = std::make_unique<PortPanel>(PortPanelControls{.portList = ComboBox1,
                                                               .baudList = ComboBox2,
                                                               .customBaud = Edit515,
                                                               .parityList = ComComboBox1,
                                                               .stopBitsList = ComComboBox2,
                                                               .deviceLine = Label6,
                                                               .dtrBox = DTR1,
                                                               .rtsBox = RTS1,
                                                               .breakBox = Break1},
                                             static_cast<PortPanelHost&>(*this), *settingsFile_,
                                             *comPort1_, *portSession_, *discovery_);
    portListener_ = std::make_unique<PortListener>(*comPort1_, *portSession_, *portPanel_,
                                                   *reception_, static_cast<TerminalHost&>(*this));
    // Designed contents, set before any handler is bound so that none runs for them.
    for (QComboBox* list : {ComboBox1, ComboBox2}) {
        // Editable with a read-only line edit and NoInsert: the box shows its text in a line edit,
        // yet nothing can be typed into it or added to its items.
        list->setEditable(true);
        list->lineEdit()->setReadOnly(true);
        list->setInsertPolicy(QComboBox::NoInsert);
        // One filter watches both the box and its line edit. A second one, with the popup flag,
        // watches the list view so Escape can still close it.
        auto* swallow = new SwallowKeys(list, false);
        list->installEventFilter(swallow);
        list->lineEdit()->installEventFilter(swallow);
        list->view()->installEventFilter(new SwallowKeys(list, true));
    }
    for (const terminal::CrcKindRow& kind : terminal::crcKindRows())
        ComboBox3->addItem(qtText(kind.label));
    // The first CRC kind in crcKindRows order is preselected.
    ComboBox3->setCurrentIndex(0);
    fillTexts(ComComboBox1, terminal::kParityTexts);
    fillTexts(ComComboBox2, terminal::kStopBitsTexts);
    // The text is set before textChanged is connected below. textChanged also fires for text set
    // from code, so the later order would run Edit515Change at start-up.
    Edit515->setText(qtText(kCustomBaudDefault));
    Edit_Main_Timer->setText(qtText(kMainTimerDefault));
    Edit_Strings_Timer->setText(QStringLiteral("150"));
    CheckBoxM003->setChecked(true);
    CheckBoxM302->setChecked(true);
    // The lamp starts disabled, and showPortState enables it once a port opens.
    ComLed1->setEnabled(false);
    for (ReceiveView* view : {RichEdit1, RichEdit2})
        view->setUiLanguage(state_.UiLanguage);
    // With ClickFocus, the hex view takes focus only when clicked, never by Tab.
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
    // toggled fires for setChecked from code as well as for clicks. That is why the designed
    // checks above come before these connections.
    connect(CheckBoxM001, &QCheckBox::toggled, this, &TForm1::CheckBoxM001Click);
    connect(CheckBoxM002, &QCheckBox::toggled, this, &TForm1::CheckBoxM002Click);
    connect(CheckBoxM003, &QCheckBox::toggled, this, &TForm1::CheckBoxM003Click);
    connect(Edit_Main, &QLineEdit::textChanged, this, &TForm1::Edit_MainChange);
    // A character typed into either receive view is sent through the main string.
    for (ReceiveView* view : {RichEdit1, RichEdit2})
        connect(view, &ReceiveView::characterTyped, this, &TForm1::SendTypedChar);
    // Ctrl+A types its byte like every control character: the views' menu selects all of the
    // view it was opened on.
    PopupMenu1->addSeparator();
    QAction* selectAll = PopupMenu1->addAction(QStringLiteral("Select All"));
    selectAll->setObjectName(QStringLiteral("SelectAll1"));
    // Each time a view asks for the menu, it is stored in the action's data. The connection uses
    // selectAll as its context, so it ends if the action is deleted.
    for (ReceiveView* view : {RichEdit1, RichEdit2})
        connect(view, &QWidget::customContextMenuRequested, selectAll,
                [selectAll, view] { selectAll->setData(QVariant::fromValue<QObject*>(view)); });
    connect(selectAll, &QAction::triggered, this, [selectAll] {
        // If no view has been recorded, or the stored object is not a ReceiveView, qobject_cast
        // gives null and nothing is selected.
        if (auto* view = qobject_cast<ReceiveView*>(selectAll->data().value<QObject*>()))
            view->selectAll();
    });

    // Timer2 starts only once every handler is bound, so reception_->showNewBytes runs every 100
    // ms from here on.
    Timer2->start();
}

} // namespace travik
