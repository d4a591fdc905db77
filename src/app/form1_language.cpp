// The interface language: Chinese as designed, or the English captions and fonts.
#include "app/app_texts.h"
#include "app/form1.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace travik {

void TForm1::applyLanguage() {
    if (state_.Chinese()) {
        ButtonM110->setFixedWidth(66);
        return;
    }

    auto tahoma = [](QWidget* w, int points) {
        QFont font = w->font();
        font.setFamily(QStringLiteral("Tahoma"));
        font.setPointSize(points);
        w->setFont(font);
    };
    tahoma(this, 9);
    for (QWidget* w : std::initializer_list<QWidget*>{
             ButtonM100, ButtonM101, ButtonM102, ButtonM104, ButtonM105, ButtonM106, ButtonM107,
             ButtonM200, ButtonM201, CheckBoxM002, CheckBoxM003, CheckBoxM301, GroupBox1, GroupBox2,
             CheckBox_Strings_001, CheckBox_Strings_002})
        tahoma(w, 9);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Label1, Label2, Label3, Label4, Label5, Label8})
        tahoma(w, 8);

    const int en = 1033;
    ButtonM104->setText(texts::ButtonM104.in(en));
    ButtonM105->setText(texts::ButtonM105.in(en));
    ButtonM109->setText(texts::ButtonM109.in(en));
    ButtonM108->setText(texts::ButtonM108.in(en));
    ButtonM106->setText(texts::ButtonM106.in(en));
    ButtonM102->setText(texts::ButtonM102.in(en));
    CheckBoxM300->setText(texts::CheckBoxM300.in(en));
    CheckBoxM301->setText(texts::CheckBoxM301.in(en));
    ButtonM110->setText(texts::ButtonM110.in(en));
    ButtonM100->setText(texts::ButtonM100.in(en));
    ButtonM101->setText(texts::ButtonM101.in(en));
    GroupBox1->setTitle(texts::GroupBox1.in(en));
    Label1->setText(texts::Label1.in(en));
    Label2->setText(texts::Label2.in(en));
    Label3->setText(texts::Label3.in(en));
    Label4->setText(texts::Label4.in(en));
    ButtonM200->setText(texts::ButtonM200.in(en));
    CheckBoxM001->setText(texts::CheckBoxM001.in(en));
    Label8->setText(texts::Label8.in(en));
    CheckBoxM002->setText(texts::CheckBoxM002.in(en));
    CheckBoxM003->setText(texts::CheckBoxM003.in(en));
    CheckBox1->setText(texts::CheckBox1.in(en));
    ButtonM201->setText(texts::ButtonM201.in(en));
    GroupBox4->setTitle(texts::GroupBox4.in(en));
    GroupBox2->setTitle(texts::GroupBox2.in(en));
    Label7->setText(texts::Label7.in(en));
    Label100->setText(texts::Label100.in(en));
    Label200->setText(texts::Label200.in(en));
    ButtonM107->setText(texts::ButtonM107.in(en));
    Label9->setText(texts::Label9.in(en));
    Label5->setText(texts::Label5.in(en));
    CheckBox_Strings_002->setText(texts::CheckBox_Strings_002.in(en));
    CheckBox_Strings_001->setText(texts::CheckBox_Strings_001.in(en));
    CheckBoxM302->setText(texts::CheckBoxM302.in(en));
}

} // namespace travik
