// Construction of the main window's controls, as designed (Chinese captions).
#include "app/app_texts.h"
#include "app/device_view_colours.h"
#include "app/elided_label.h"
#include "app/fitting_controls.h"
#include "app/fixed_pitch_font.h"
#include "app/form1.h"
#include "app/lamp.h"
#include "app/status_bar.h"
#include "core/terminal/send_list_texts.h"
#include "platform/qt_text.h"
#include "terminal/receive_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace travik {

namespace {

// Returns only the Chinese half of a LocalizedText, so every control built here starts with its
// Chinese caption whatever the UI language. Captions that depend on the language, such as
// ButtonM200's in showPortState, are set with `in(state_.UiLanguage)` instead.
QString zh(const LocalizedText& text) {
    return qtText(text.zh);
}

// Sets the Qt object name from a Latin-1 C string and hands back the same pointer with its own
// type. Creating, naming and assigning a member therefore fit in one expression, and every object
// name spelled here matches the member it is stored in.
template <class T> T* named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Creates a FittingButton with the Chinese caption. The parent passed in owns it, by the usual Qt
// parent rule.
QPushButton* button(QWidget* parent, const char* name, const LocalizedText& text) {
    return named(new FittingButton(zh(text), parent), name);
}

// A list as wide as `characters` wide characters, whatever its items: filling it never moves
// its neighbours.
QComboBox* combo(QWidget* parent, const char* name, int characters) {
    auto* box = named(new QComboBox(parent), name);
    // The size hint comes from minimumContentsLength plus room for an icon, not from the items.
    // ComboBox3, set to 16 below, stays 16 characters wide however long its CRC labels are.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(characters);
    return box;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const LocalizedText& text) {
    return named(new QCheckBox(zh(text), parent), name);
}

// Unlike button and checkBox, this takes a ready-made QString, so callers choose the text
// themselves, usually with zh(...).
QLabel* label(QWidget* parent, const char* name, const QString& text) {
    return named(new QLabel(text, parent), name);
}

} // namespace

void TForm1::buildReceiveArea(QWidget* parent) {
    // Panel1 stacks three views and shows one at a time. The parent passed in owns it.
    Panel1 = named(new QStackedWidget(parent), "Panel1");
    // The receive area may be made as narrow as the multi-string panel leaves it.
    Panel1->setMinimumWidth(1);

    // Both receive views get copies of this one font, so the text and hex views draw in the same
    // face and size.
    const QFont fixed = fixedPitchFont(13);
    RichEdit1 = named(new ReceiveView(ReceiveView::Mode::Text, fixed, Panel1), "RichEdit1");
    // With the scroll bars always shown, the viewport width never changes when content first grows
    // past the view.
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit2 = named(new ReceiveView(ReceiveView::Mode::Hex, fixed, Panel1), "RichEdit2");
    RichEdit2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The hex view never shows a horizontal bar, only a vertical one.
    RichEdit2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Under CustomContextMenu the views emit customContextMenuRequested instead of showing Qt's
    // standard menu. buildMenus and connectTerminalHandlers connect that signal to PopupMenu1 and
    // its Select All item.
    for (auto* view : {RichEdit1, RichEdit2})
        view->setContextMenuPolicy(Qt::CustomContextMenu);

    // The third page of the stack: read-only, unwrapped and in a 12-size fixed-pitch font. It is
    // not made current here.
    Memo3 = named(new QPlainTextEdit(Panel1), "Memo3");
    Memo3->setReadOnly(true);
    Memo3->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo3->setFont(fixedPitchFont(12));

    // The views lie on top of the device list; bringing one "to the front" makes it current.
    for (QWidget* w : std::initializer_list<QWidget*>{RichEdit1, RichEdit2, Memo3})
        Panel1->addWidget(w);
    // RichEdit1 was added first, so it is index 0. This makes the text view the one shown at
    // start.
    Panel1->setCurrentWidget(RichEdit1);
}

void TForm1::buildButtonRow(QWidget* parent) {
    GroupBox3 = named(new QGroupBox(parent), "GroupBox3");
    // The fixed height keeps the button row at 40 whatever the window height.
    GroupBox3->setFixedHeight(40);
    auto* row = new QHBoxLayout(GroupBox3);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    ButtonM104 = button(GroupBox3, "ButtonM104", texts::ButtonM104);
    ButtonM105 = button(GroupBox3, "ButtonM105", texts::ButtonM105);
    ButtonM109 = button(GroupBox3, "ButtonM109", texts::ButtonM109);
    ButtonM108 = button(GroupBox3, "ButtonM108", texts::ButtonM108);
    ButtonM106 = button(GroupBox3, "ButtonM106", texts::ButtonM106);
    ButtonM102 = button(GroupBox3, "ButtonM102", texts::ButtonM102);
    CheckBoxM300 = checkBox(GroupBox3, "CheckBoxM300", texts::CheckBoxM300);
    CheckBoxM301 = checkBox(GroupBox3, "CheckBoxM301", texts::CheckBoxM301);
    ButtonM110 = button(GroupBox3, "ButtonM110", texts::ButtonM110);
    ButtonM100 = button(GroupBox3, "ButtonM100", texts::ButtonM100);
    ButtonM101 = button(GroupBox3, "ButtonM101", texts::ButtonM101);
    // The order added here sets the left-to-right order of the row, which does not follow the
    // members' numbering.
    for (QWidget* w : std::initializer_list<QWidget*>{
             ButtonM104, ButtonM105, ButtonM109, ButtonM108, ButtonM106, ButtonM102, CheckBoxM300,
             CheckBoxM301, ButtonM110, ButtonM100, ButtonM101})
        row->addWidget(w);
    // The trailing stretch keeps the buttons packed to the left when the window widens.
    row->addStretch(1);
}

// Panel2 across the top: the settings group and the line boxes beside it (560 wide together,
// wider only when the captions need it), then the device group taking the rest.
void TForm1::buildSettingsArea(QWidget* parent) {
    Panel2 = named(new QWidget(parent), "Panel2");
    // A vertically Fixed policy holds the top panel at its hinted height, so extra window height
    // goes to the rest of the window.
    Panel2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* panelLayout = new QHBoxLayout(Panel2);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(4);

    GroupBox1 = named(new QGroupBox(zh(texts::GroupBox1), Panel2), "GroupBox1");
    // A horizontally Fixed group takes its hinted width, expanded to any minimum width.
    // fitToLanguage sets that minimum, so the group is that minimum wide unless its contents need
    // more.
    GroupBox1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    Label1 = label(GroupBox1, "Label1", zh(texts::Label1));
    // The numbers are widths in characters (6, 8, 5, 3 and 16 across the five lists), independent
    // of what the lists later hold.
    ComboBox1 = combo(GroupBox1, "ComboBox1", 6);
    ComLed1 = named(new Lamp(GroupBox1), "ComLed1");
    Label6 = named(new ElidedLabel(GroupBox1), "Label6");
    Label2 = label(GroupBox1, "Label2", zh(texts::Label2));
    ComboBox2 = combo(GroupBox1, "ComboBox2", 8);
    Edit515 = named(new FittingEdit(QStringLiteral("100000000"), GroupBox1), "Edit515");
    Label3 = label(GroupBox1, "Label3", zh(texts::Label3));
    ComComboBox1 = combo(GroupBox1, "ComComboBox1", 5);
    Label4 = label(GroupBox1, "Label4", zh(texts::Label4));
    ComComboBox2 = combo(GroupBox1, "ComComboBox2", 3);
    ButtonM200 = button(GroupBox1, "ButtonM200", texts::ButtonM200);
    ComboBox3 = combo(GroupBox1, "ComboBox3", 16);
    CheckBoxM001 = checkBox(GroupBox1, "CheckBoxM001", texts::CheckBoxM001);
    Edit_Main_Timer =
        named(new FittingEdit(QStringLiteral("9999999"), GroupBox1), "Edit_Main_Timer");
    Label8 = label(GroupBox1, "Label8", zh(texts::Label8));
    CheckBoxM002 = checkBox(GroupBox1, "CheckBoxM002", texts::CheckBoxM002);
    CheckBoxM003 = checkBox(GroupBox1, "CheckBoxM003", texts::CheckBoxM003);
    CheckBox1 = checkBox(GroupBox1, "CheckBox1", texts::CheckBox1);
    Edit_Main = named(new QLineEdit(GroupBox1), "Edit_Main");
    ButtonM201 = button(GroupBox1, "ButtonM201", texts::ButtonM201);

    // Labels and lists in two aligned columns; each row's further controls in a line beside
    // them, the two action buttons at the right edge.
    auto* grid = new QGridLayout(GroupBox1);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    // Builds one horizontal line of widgets and spans it from `column` to the grid's last column.
    // A stretch goes in just before the widget at index stretchBefore; -1 means no stretch. For
    // example, line(1, 2, {Edit515, ButtonM200}, 1) adds Edit515, then a stretch, then ButtonM200,
    // pushing the button to the right edge of column 2.
    auto line = [grid](int row, int column, std::initializer_list<QWidget*> widgets,
                       int stretchBefore = -1) {
        auto* box = new QHBoxLayout;
        box->setSpacing(6);
        int index = 0;
        for (QWidget* w : widgets) {
            // The test reads the index before incrementing it, so stretchBefore counts from 0 as
            // the position of the widget the stretch goes ahead of.
            if (index++ == stretchBefore)
                box->addStretch(1);
            box->addWidget(w);
        }
        // After the loop, index equals the number of widgets. A stretchBefore at or beyond that
        // count puts the stretch after the last widget, and -1 adds none.
        if (stretchBefore >= index)
            box->addStretch(1);
        // The span is 3 - column: a line starting at column 0 covers all three columns, and one
        // starting at column 2 covers one.
        grid->addLayout(box, row, column, 1, 3 - column);
    };
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(ComboBox1, 0, 1);
    line(0, 2, {ComLed1, Label6});
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(ComboBox2, 1, 1);
    line(1, 2, {Edit515, ButtonM200}, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(ComComboBox1, 2, 1);
    line(2, 2, {Label4, ComComboBox2, ComboBox3}, 2);
    // With stretchBefore 3, the stretch lands before CheckBoxM002. CheckBoxM001, Edit_Main_Timer
    // and Label8 stay left, and the last two boxes go right, across the full row.
    line(3, 0, {CheckBoxM001, Edit_Main_Timer, Label8, CheckBoxM002, CheckBoxM003}, 3);
    line(4, 0, {CheckBox1, Edit_Main, ButtonM201});
    // Only column 2 takes extra width, so the label and list columns stay at their hinted widths
    // and aligned from row to row.
    grid->setColumnStretch(2, 1);

    auto* lineBoxes = new QVBoxLayout;
    lineBoxes->setContentsMargins(0, 6, 0, 0);
    // The three line checkboxes are children of Panel2 itself, not of a group, and keep Latin
    // captions in every language.
    DTR1 = named(new QCheckBox(QStringLiteral("DTR"), Panel2), "DTR1");
    RTS1 = named(new QCheckBox(QStringLiteral("RTS"), Panel2), "RTS1");
    Break1 = named(new QCheckBox(QStringLiteral("Break"), Panel2), "Break1");
    lineBoxes->addWidget(DTR1);
    lineBoxes->addWidget(RTS1);
    lineBoxes->addWidget(Break1);
    // The stretch holds the three boxes at the top of the panel's height.
    lineBoxes->addStretch(1);

    // GroupBox4 is created inside buildDeviceArea. That call must come before it is added to the
    // layout below, which dereferences it.
    buildDeviceArea(Panel2);
    panelLayout->addWidget(GroupBox1);
    panelLayout->addLayout(lineBoxes);
    // Stretch factor 1 gives the device group all width left after the fixed settings group and
    // the line boxes.
    panelLayout->addWidget(GroupBox4, 1);
}

void TForm1::buildDeviceArea(QWidget* parent) {
    GroupBox4 = named(new QGroupBox(zh(texts::GroupBox4), parent), "GroupBox4");
    auto* layout = new QHBoxLayout(GroupBox4);
    layout->setContentsMargins(4, 2, 4, 4);
    auto* notice = new QVBoxLayout;
    // Tahoma at 12 pixels for the notice labels. Qt substitutes another family where Tahoma is not
    // installed.
    QFont noticeFont(QStringLiteral("Tahoma"));
    noticeFont.setPixelSize(12);
    // The notice shares the group with the device lines: it shows whole, and the device lines
    // take the rest up to their own width; only a notice too long for the group is cut.
    for (auto [member, name] : {std::pair{&Label11, "Label11"}, std::pair{&Label12, "Label12"},
                                std::pair{&Label13, "Label13"}, std::pair{&Label14, "Label14"}}) {
        *member = named(new ElidedLabel(GroupBox4, ElidedLabel::Room::WholeText), name);
        (*member)->setText(QString::fromLatin1(name));
        (*member)->setFont(noticeFont);
        // Each notice label starts out showing its own object name (for example "Label11") as
        // text. All four stack in one column ahead of the device lines.
        notice->addWidget(*member);
    }
    // The stretch holds the notice labels at the top of the group.
    notice->addStretch(1);
    layout->addLayout(notice);

    // Right-aligned, as wide as designed where the group has the room.
    RichEdit3 = named(new QPlainTextEdit(GroupBox4), "RichEdit3");
    RichEdit3->setReadOnly(true);
    RichEdit3->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichEdit3->setFrameShape(QFrame::NoFrame);
    RichEdit3->setFont(fixedPitchFont(12));
    // The width cap of 682 stops the device view growing past that. Beyond it, extra room in the
    // group is not given to the view.
    RichEdit3->setMaximumWidth(682);
    // The device lines never make the top panel taller than the settings group.
    RichEdit3->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    giveDeviceViewItsColours(*RichEdit3);
    // The cursor is set on the viewport because that is the widget under the mouse over the text.
    // Setting it on the edit itself would show only over the frame and scroll bars.
    RichEdit3->viewport()->setCursor(Qt::PointingHandCursor);
    layout->addWidget(RichEdit3);
}

void TForm1::buildMultiStringPanel() {
    // Unlike the other builders, this one parents its panel straight to the window, and the panel
    // is not placed in any layout here. Inside, the group holds a header, a resizable scroll area
    // and a control grid, top to bottom.
    Panel5 = named(new QWidget(this), "Panel5");
    auto* outer = new QVBoxLayout(Panel5);
    outer->setContentsMargins(0, 0, 0, 0);
    GroupBox2 = named(new QGroupBox(zh(texts::GroupBox2), Panel5), "GroupBox2");
    outer->addWidget(GroupBox2);
    auto* inner = new QVBoxLayout(GroupBox2);

    Panel4 = named(new QWidget(GroupBox2), "Panel4");
    auto* header = new QHBoxLayout(Panel4);
    header->setContentsMargins(2, 0, 2, 0);
    header->setSpacing(6);
    Label7 = label(Panel4, "Label7", zh(texts::Label7));
    Label100 = label(Panel4, "Label100", zh(texts::Label100));
    Label200 = label(Panel4, "Label200", zh(texts::Label200));
    header->addWidget(Label7);
    // Stretch 1 gives the string header all the spare width, while the type and send headers keep
    // their hinted widths.
    header->addWidget(Label100, 1);
    header->addWidget(Label200);
    inner->addWidget(Panel4);

    ScrollBox1 = named(new QScrollArea(GroupBox2), "ScrollBox1");
    // With widgetResizable, the scroll area sizes the widget it holds to fill its viewport,
    // growing it only past the viewport when that widget's minimum needs more.
    ScrollBox1->setWidgetResizable(true);
    // The scroll area takes all spare height in the group; the header and the controls keep their
    // hinted heights.
    inner->addWidget(ScrollBox1, 1);

    Panel3 = named(new QWidget(GroupBox2), "Panel3");
    auto* controls = new QGridLayout(Panel3);
    controls->setContentsMargins(2, 2, 2, 2);
    ButtonM107 = button(Panel3, "ButtonM107", texts::ButtonM107);
    Label9 = label(Panel3, "Label9", zh(texts::Label9));
    Edit_Strings_Timer = named(new QLineEdit(Panel3), "Edit_Strings_Timer");
    Label5 = label(Panel3, "Label5", zh(texts::Label5));
    CheckBox_Strings_002 = checkBox(Panel3, "CheckBox_Strings_002", texts::CheckBox_Strings_002);
    CheckBox_Strings_001 = checkBox(Panel3, "CheckBox_Strings_001", texts::CheckBox_Strings_001);
    CheckBoxM302 = checkBox(Panel3, "CheckBoxM302", texts::CheckBoxM302);
    // Disabled, so the user cannot toggle it. connectTerminalHandlers still checks it, and its
    // toggled signal runs CheckBox_Strings_001Click just as the run box does.
    CheckBoxM302->setEnabled(false);
    controls->addWidget(ButtonM107, 0, 0);
    controls->addWidget(Label9, 0, 1);
    controls->addWidget(Edit_Strings_Timer, 0, 2);
    controls->addWidget(Label5, 0, 3);
    controls->addWidget(CheckBox_Strings_002, 1, 0);
    // The run box spans columns 1 and 2, under the interval label and edit.
    controls->addWidget(CheckBox_Strings_001, 1, 1, 1, 2);
    controls->addWidget(CheckBoxM302, 1, 3);
    inner->addWidget(Panel3);
}

void TForm1::fitToLanguage() {
    // The device group starts where designed, 560 from the left, unless the settings group
    // needs more: the line boxes take their room from the settings group.
    int lineBoxes = 0;
    // The line boxes share one column, so the widest of the three hints sets the column's width.
    for (QWidget* box : std::initializer_list<QWidget*>{DTR1, RTS1, Break1})
        lineBoxes = std::max(lineBoxes, box->sizeHint().width());
    // Panel2's spacing is 4, and there are two gaps: group to boxes, and boxes to device group. If
    // the widest box hints 60, the minimum is 560 - 60 - 8 = 492, so the device group starts at
    // 492 + 4 + 60 + 4 = 560. Panel2 must already have its layout, from buildSettingsArea.
    GroupBox1->setMinimumWidth(560 - lineBoxes - 2 * Panel2->layout()->spacing());
}

void TForm1::buildMenus() {
    auto item = [this](QMenu* menu, const char* name, const char* caption) {
        // Captions are UTF-8 literals, in English, unlike the Chinese controls. An '&' marks the
        // item's mnemonic letter.
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    auto menu = [this](const char* name, const char* caption) {
        QMenu* m = menuBar()->addMenu(QString::fromUtf8(caption));
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };

    File1 = menu("File1", "&File");
    Connect1 = item(File1, "Connect1", "&Connect");
    Disconnect1 = item(File1, "Disconnect1", "&Disconnect");
    // The port starts closed, so only Connect1 is usable. showPortState swaps the two items'
    // enabled states as the port opens and closes.
    Disconnect1->setEnabled(false);
    OpenAnalysisRblFile1 =
        item(File1, "OpenAnalysisRblFile1", "&Open RBL File for Analysis (First Step)");
    ISPMotFromRbl = item(File1, "ISPMotFromRbl", "&ISP Mot/Hex File from RBL (Second Step)");
    OpenSendMotFile1 = item(File1, "OpenSendMotFile1", "ISP Mot/Hex File (Manual Send Directly)");
    Exit1 = item(File1, "Exit1", "&Exit");

    Edit1 = menu("Edit1", "&Edit");
    Save_Receive_TXT = item(Edit1, "Save_Receive_TXT", "Save Receive to TXT");

    Communications1 = menu("Communications1", "&Transfer");
    SendbinFileAfterAnalysisFilemots191 =
        item(Communications1, "SendbinFileAfterAnalysisFilemots191",
             "Send Binary File From Aalysis (*.s19 *.srec *mot *hex)");
    Send1 = item(Communications1, "Send1", "&Send File (YModem)");
    Receive1 = item(Communications1, "Receive1", "&Receive File (YModem)");
    Abort1 = item(Communications1, "Abort1", "&Abort Transfer (Send and Receive)");
    SaveReceiveFile1 =
        item(Communications1, "SaveReceiveFile1", "Save Receive File (Without Message)");

    Setup1 = menu("Setup1", "&Setup");
    SerialListUpdate1 = item(Setup1, "SerialListUpdate1", "USB Serial List Update");
    Config1 = item(Setup1, "Config1", "Config");
    Read1 = item(Setup1, "Read1", "Read");
    new1 = item(Setup1, "new1", "New Config");
    GET1 = item(Setup1, "GET1", "GET");
    BR115200 = item(Setup1, "BR115200", "Command BaudRate (115200 bit/s)");
    BR230400 = item(Setup1, "BR230400", "Command BaudRate (230400 bit/s)");
    BR460800 = item(Setup1, "BR460800", "Command BaudRate (460800 bit/s)");
    BR921600 = item(Setup1, "BR921600", "Command BaudRate (921600 bit/s)");
    BR1000000 = item(Setup1, "BR1000000", "Command BaudRate (1M bit/s)");

    View1 = menu("View1", "&View");
    ApendView1 = item(View1, "ApendView1", "&Apend View");
    ApendView1->setCheckable(true);
    // Append view starts checked.
    ApendView1->setChecked(true);

    // The Project menu gets no items here.
    Project1 = menu("Project1", "&Project");

    Help1 = menu("Help1", "&Help");
    About1 = item(Help1, "About1", "&About ComPort Library");
    AboutSoftware1 = item(Help1, "AboutSoftware1", "About Software");
    Sponsorshipordonation1 = item(Help1, "Sponsorshipordonation1", "Sponsorship or donation");

    // One popup menu, owned by the window, serves both receive views.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    USBSerialListUpdate1 = item(PopupMenu1, "USBSerialListUpdate1", "USB Serial List Update");
    SendMotFile =
        item(PopupMenu1, "SendMotFile", "Send Binary File From Aalysis (*.s19 *.srec *mot *hex)");
    SendFile1 = item(PopupMenu1, "SendFile1", "&Send File (YModem)");
    ReceiveFile1 = item(PopupMenu1, "ReceiveFile1", "&Receive File (YModem)");
    // `at` is in the view's own coordinates, so it is mapped to global ones for popup. popup
    // returns at once, so the Select All target recorded by the other connection on this signal is
    // in place before any item can be chosen, whichever connection runs first.
    for (auto* view : {RichEdit1, RichEdit2})
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint& at) { PopupMenu1->popup(view->mapToGlobal(at)); });

    connect(Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
    // Qt flips a checkable item before telling us; the handler decides from the state before.
    connect(ApendView1, &QAction::triggered, this, [this](bool checked) {
        // For example: the item shows checked, and the user picks it. Qt unchecks it and passes
        // false. This line restores true, and ApendView1Click then reads the state from before the
        // click.
        ApendView1->setChecked(!checked);
        ApendView1Click();
    });
}

void TForm1::buildTimers() {
    // Each timer is owned by the window, has its interval in milliseconds, and is not started
    // here. connectTerminalHandlers starts Timer2, and connectSendListHandlers makes Timer4
    // precise.
    auto timer = [this](const char* name, int interval) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(interval);
        return t;
    };
    Timer2 = timer("Timer2", 100);
    Timer3 = timer("Timer3", 120);
    Timer4 = timer("Timer4", 30);
    Timer5 = timer("Timer5", 10);
    Delay_Save_Timer = timer("Delay_Save_Timer", 10);
}

} // namespace travik
