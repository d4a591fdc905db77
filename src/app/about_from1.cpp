/*
 * Builds the donation window with fixed pixel geometry: a bold heading, the read-only agreement
 * text, and three rows that each pair a caption with a read-only field. The two helpers put a
 * caption at x 11 and its field at x 110. Passing the same top value to both lines up a row.
 */
#include "app/about_from1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace travik {

namespace {

// UTF-8 text, converted with fromUtf8 when the memo is made. Blank lines separate the paragraphs.
constexpr const char* kAgreement =
    "第一条  捐赠与赞助完全出于自愿。Travik 是免费软件，捐赠与否不影响软件的任何功能和使用。\n"
    "\n"
    "第二条  捐赠款项只用于本软件的开发、测试设备的购置和官方网站的维护。\n"
    "\n"
    "第三条  捐赠者不因捐赠而取得本软件的所有权或著作权，开发者也不因接受捐赠而承担额外的技术"
    "支持义务。\n"
    "\n"
    "第四条  捐赠一经完成不予退还；因误操作多付的款项，请经官方网站联系，核实后退还多付部分。\n"
    "\n"
    "第五条  赞助单位可在官方网站的赞助名单中署名；个人捐赠者可以选择匿名。\n"
    "\n"
    "第六条  本协议未尽事宜，由双方友好协商解决。\n"
    "\n"
    "本协议创建于 2024 年 1 月 1 日。\n"
    "版权所有 (C) Travik 开发组，保留所有权利。http://www.travik.example/\n";

// Read-only, so the text can be selected and copied but not edited. A width of 670 from x 110 ends
// at 780, the same right edge as the heading and the memo (11 + 769).
QLineEdit* field(QWidget* parent, const char* name, const char* text, int top) {
    auto* edit = new QLineEdit(QString::fromUtf8(text), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    edit->setGeometry(110, top, 670, 24);
    return edit;
}

QLabel* caption(QWidget* parent, const char* name, const char* text, int top) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(11, top, 95, 24);
    return label;
}

} // namespace

TAboutFrom1::TAboutFrom1(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("TAboutFrom1"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("About"));
    setFont(QFont(QStringLiteral("Segoe UI"), 9));
    resize(791, 555);

    Label4 = new QLabel(QString::fromUtf8("捐赠与赞助协议"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    QFont heading = font();
    heading.setBold(true);
    heading.setPointSize(14);
    Label4->setFont(heading);
    Label4->setGeometry(11, 10, 769, 36);

    // The memo is read-only too. It spans y 56 to 385 (56 + 329), so the rows below start at 410.
    Memo1 = new QPlainTextEdit(QString::fromUtf8(kAgreement), this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    QFont agreement(QString::fromUtf8("宋体"), 10);
    agreement.setBold(true);
    Memo1->setFont(agreement);
    Memo1->setGeometry(11, 56, 769, 329);

    // Rows sit 45 pixels apart (410, 455, 500). Each caption and its field take the same top, so
    // they share a line.
    Label1 = caption(this, "Label1", "开户姓名", 410);
    Edit1 = field(this, "Edit1", "Travik 开发组", 410);
    Label2 = caption(this, "Label2", "网点名称", 455);
    Edit2 = field(this, "Edit2", "见官方网站捐赠页", 455);
    Label3 = caption(this, "Label3", "账号", 500);
    Edit3 = field(this, "Edit3", "http://www.travik.example/donate", 500);
}

} // namespace travik
