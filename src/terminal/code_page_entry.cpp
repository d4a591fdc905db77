#include "terminal/code_page_entry.h"

#include "core/terminal/inserted_text.h"
#include "core/terminal/status_texts.h"
#include "platform/code_page.h"
#include "platform/qt_text.h"
#include "terminal/terminal_host.h"

#include <QLineEdit>

namespace travik {

CodePageEntry::CodePageEntry(QLineEdit* edit, TerminalHost& host, TextRule rule)
    : QValidator(edit), edit_(edit), host_(host), rule_(std::move(rule)), taken_(edit->text()) {
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { taken_ = text; });
    edit->setValidator(this);
}

QValidator::State CodePageEntry::validate(QString& input, int& /*pos*/) const {
    // The edit checks text the program sets as well, with its modified flag cleared; only the
    // user's own edits set it.
    const bool entered = edit_->isModified();
    if (rule_.holds && !rule_.holds(input)) {
        // A text that broke the rule already (one the program set) is not told again at each
        // edit the user tries on it.
        if (entered && rule_.refused && rule_.holds(taken_))
            QMetaObject::invokeMethod(edit_, rule_.refused, Qt::QueuedConnection);
        return Invalid;
    }
    return !entered || takesCharactersOf(input) ? Acceptable : Invalid;
}

bool CodePageEntry::takesCharactersOf(const QString& input) const {
    const terminal::TextSpan span = terminal::InsertedSpan(
        std::u16string_view(reinterpret_cast<const char16_t*>(taken_.utf16()),
                            std::size_t(taken_.size())),
        std::u16string_view(reinterpret_cast<const char16_t*>(input.utf16()),
                            std::size_t(input.size())));
    const QStringView inserted =
        QStringView(input).sliced(qsizetype(span.begin), qsizetype(span.end - span.begin));
    const int language = host_.uiLanguage();
    if (encodeAnsiExactly(inserted, language))
        return true;
    for (qsizetype at = 0; at < inserted.size();) {
        const qsizetype units = inserted[at].isHighSurrogate() && at + 1 < inserted.size() ? 2 : 1;
        const QStringView character = inserted.sliced(at, units);
        if (!encodeAnsiExactly(character, language)) {
            host_.showStatus(StatusPanel::State,
                             qtText(terminal::unenterableCharacterText(
                                 character.toString().toStdString(), character.toUcs4().value(0),
                                 ansiCodePageName(language), language)));
            return false;
        }
        at += units;
    }
    return true;
}

} // namespace travik
