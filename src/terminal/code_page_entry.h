#pragma once

#include <QString>
#include <QValidator>
#include <functional>

class QLineEdit;

namespace travik {

class TerminalHost;

// Keeps out of an edit whose text goes out, and is stored, in the code page of the interface
// language every character that code page cannot hold, where it would become '?': what the
// user types, pastes or drops in is not taken, the edit keeps the text it had, and status
// panel 0 names the character. Text the program sets (from a file or a setting) is taken as it
// is, and so are such characters already in it. Owned by the edit, on which it installs itself.
class CodePageEntry : public QValidator {
public:
    // A further rule on the edit's whole text, for every text; when the user's edit of a text
    // that kept it breaks it, the edit is not taken and `refused` runs once the edit is back to
    // its old text.
    struct TextRule {
        std::function<bool(const QString&)> holds;
        std::function<void()> refused;
    };

    CodePageEntry(QLineEdit* edit, TerminalHost& host, TextRule rule = {});

    State validate(QString& input, int& pos) const override;

private:
    bool takesCharactersOf(const QString& input) const;

    QLineEdit* edit_;
    TerminalHost& host_;
    TextRule rule_;
    // The edit's text as it was last changed: what an edit now being checked started from.
    QString taken_;
};

} // namespace travik
