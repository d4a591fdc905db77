// The interface language: Chinese as designed, or the English captions and fonts.
#include "app/app_texts.h"
#include "app/form1.h"
#include "core/common/localized_text.h"
#include "platform/qt_text.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace travik {

// With Chinese the designed captions and fonts stay as they are, and only ButtonM110 is set to a
// fixed width of 66. Any other language switches the fonts and captions to English.
void TForm1::applyLanguage() {
    if (state_.Chinese()) {
        ButtonM110->setFixedWidth(66);
        return;
    }

    // Copies the widget's current font and changes only the family and the point size, so other
    // font attributes such as weight are kept.
    auto tahoma = [](QWidget* w, int points) {
        QFont font = w->font();
        font.setFamily(QStringLiteral("Tahoma"));
        font.setPointSize(points);
        w->setFont(font);
    };
    // The form gets its font first. Children that have not set their own font inherit it, and the
    // widgets listed below then get an explicit size.
    tahoma(this, 9);
    for (QWidget* w : std::initializer_list<QWidget*>{
             ButtonM100, ButtonM101, ButtonM102, ButtonM104, ButtonM105, ButtonM106, ButtonM107,
             ButtonM200, ButtonM201, CheckBoxM002, CheckBoxM003, CheckBoxM301, GroupBox1, GroupBox2,
             CheckBox_Strings_001, CheckBox_Strings_002})
        tahoma(w, 9);
    // These labels get 8 points, one point smaller than the rest.
    for (QWidget* w :
         std::initializer_list<QWidget*>{Label1, Label2, Label3, Label4, Label5, Label8})
        tahoma(w, 8);

    // Every caption below looks up its English text using this language index.
    const int en = kEnglishLanguage;
    ButtonM104->setText(qtText(texts::ButtonM104, en));
    ButtonM105->setText(qtText(texts::ButtonM105, en));
    ButtonM109->setText(qtText(texts::ButtonM109, en));
    ButtonM108->setText(qtText(texts::ButtonM108, en));
    ButtonM106->setText(qtText(texts::ButtonM106, en));
    ButtonM102->setText(qtText(texts::ButtonM102, en));
    CheckBoxM300->setText(qtText(texts::CheckBoxM300, en));
    CheckBoxM301->setText(qtText(texts::CheckBoxM301, en));
    // ButtonM110 keeps no fixed width in English, unlike the Chinese case above, so its width can
    // follow the longer English caption.
    ButtonM110->setText(qtText(texts::ButtonM110, en));
    ButtonM100->setText(qtText(texts::ButtonM100, en));
    ButtonM101->setText(qtText(texts::ButtonM101, en));
    GroupBox1->setTitle(qtText(texts::GroupBox1, en));
    Label1->setText(qtText(texts::Label1, en));
    Label2->setText(qtText(texts::Label2, en));
    Label3->setText(qtText(texts::Label3, en));
    Label4->setText(qtText(texts::Label4, en));
    ButtonM200->setText(qtText(texts::ButtonM200, en));
    CheckBoxM001->setText(qtText(texts::CheckBoxM001, en));
    Label8->setText(qtText(texts::Label8, en));
    CheckBoxM002->setText(qtText(texts::CheckBoxM002, en));
    CheckBoxM003->setText(qtText(texts::CheckBoxM003, en));
    CheckBox1->setText(qtText(texts::CheckBox1, en));
    ButtonM201->setText(qtText(texts::ButtonM201, en));
    GroupBox4->setTitle(qtText(texts::GroupBox4, en));
    GroupBox2->setTitle(qtText(texts::GroupBox2, en));
    Label7->setText(qtText(texts::Label7, en));
    Label100->setText(qtText(texts::Label100, en));
    Label200->setText(qtText(texts::Label200, en));
    ButtonM107->setText(qtText(texts::ButtonM107, en));
    Label9->setText(qtText(texts::Label9, en));
    Label5->setText(qtText(texts::Label5, en));
    CheckBox_Strings_002->setText(qtText(texts::CheckBox_Strings_002, en));
    CheckBox_Strings_001->setText(qtText(texts::CheckBox_Strings_001, en));
    CheckBoxM302->setText(qtText(texts::CheckBoxM302, en));
}

} // namespace travik
