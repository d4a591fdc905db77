#pragma once

#include <QString>

class QWidget;

namespace travik {

class TForm3;

// What the workbook editor needs of the main window: the window it stands over, its language
// and its message box.
class WorkbookEditorHost {
public:
    virtual QWidget* mainWindow() = 0;
    virtual int uiLanguage() const = 0;
    // The editor is made or goes away: the main window shows it.
    virtual void editorMade(TForm3* editor) = 0;
    virtual void editorGone(TForm3* editor) = 0;
    // A box over the editor.
    virtual void showMessage(const QString& text, QWidget* over) = 0;

protected:
    ~WorkbookEditorHost() = default;
};

} // namespace travik
