#pragma once

#include "settings/workbook_editor_host.h"

namespace travik {

class TForm1;

// The main window as the workbook editor sees it.
class WorkbookEditorWindow final : public WorkbookEditorHost {
public:
    explicit WorkbookEditorWindow(TForm1& form) : form_(form) {}

    QWidget* mainWindow() override;
    int uiLanguage() const override;
    void editorMade(TForm3* editor) override;
    void editorGone(TForm3* editor) override;
    void showMessage(const QString& text, QWidget* over) override;

    // Setup > Config: the editor shown in front, made the first time it is asked for, since most
    // runs never show it; until then it has nothing to show that it would not read then.
    void showEditor();

private:
    TForm1& form_;
};

} // namespace travik
