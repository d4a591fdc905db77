#pragma once

#include "core/settings/workbook.h"

#include <QString>

class QComboBox;
class QWidget;

namespace travik {

class TForm3;

// What the workbook editor needs of the main window: its workbook, its message box, and its
// line-setting lists and port, which the editor's own lists act on.
class WorkbookEditorHost {
public:
    virtual QWidget* mainWindow() = 0;
    virtual int uiLanguage() const = 0;
    virtual settings::Workbook& workbook() = 0;
    // The editor is made or goes away: the main window shows it, and tells it of new workbooks.
    virtual void editorMade(TForm3* editor) = 0;
    virtual void editorGone(TForm3* editor) = 0;
    // A box over the editor.
    virtual void showMessage(const QString& text, QWidget* over) = 0;

    // The main window's lists of ports, rates, parities and stop bits.
    virtual QComboBox* portList() = 0;
    virtual QComboBox* baudList() = 0;
    virtual QComboBox* parityList() = 0;
    virtual QComboBox* stopBitsList() = 0;
    // The rate of the custom-rate edit, which a "Custom" rate stands for.
    virtual QString customBaudText() const = 0;
    // What choosing the item now current in one of those lists does to the port, without a save.
    virtual void applyPortChoice() = 0;
    virtual void applyBaudChoice() = 0;
    virtual void applyParityChoice() = 0;
    virtual void applyStopBitsChoice() = 0;

    // The port's line settings as it has them.
    virtual QString portName() const = 0;
    virtual QString baudText() const = 0;
    virtual QString parityText() const = 0;
    virtual QString stopBitsText() const = 0;
    virtual int dataBits() const = 0;
    virtual QString dataBitsText() const = 0;
    // Sets the data bits; a refusal is reported where the main window reports line settings.
    virtual void setDataBits(int bits) = 0;

protected:
    ~WorkbookEditorHost() = default;
};

} // namespace travik
