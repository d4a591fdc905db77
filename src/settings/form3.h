#pragma once

#include "core/settings/workbook.h"

#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableView;

namespace travik {

class ComPort;
class PortPanel;
class SheetModel;
class WorkbookEditorHost;
class WorkbookFiles;

// The workbook editor window: the workbook in memory in six grids on six pages, edited in
// place, and the port's line settings repeated above them: its lists act on the main window's
// lists through the port panel, and show what the port then runs.
// A window of its own that stays above the main window and closes with it.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    // Made over the workbook files, whose workbook it shows and hears of being changed.
    TForm3(WorkbookEditorHost& host, WorkbookFiles& workbooks, PortPanel& portPanel,
           const ComPort& port);
    ~TForm3() override;

    void FormCreate();
    void SetupGrid(QTableView* grid);
    void FormShow();
    void Button1Click();
    void ReadConfig();
    void ComboBox1Change();
    void ComboBox2Change();
    void ComComboBox2Change();
    void ComComboBox3Change();
    void ComComboBox4Change();
    void PageControl1Change();
    void GridSelectCell(const QModelIndex& current);
    // Writes an accepted edit into the cell of the sheet where it was made; a text the cell
    // refuses is reported and the cell keeps its value. True when the cell took it.
    bool CommitCell(int sheet, int column, int row, const QString& editText);
    // The workbook was replaced or rewritten as a whole: every grid shows it afresh.
    void WorkbookChanged();

    static constexpr int kPages = 6;
    int CurrentSheet = 0;
    QTableView* CurrentGrid = nullptr;

    QWidget* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QComboBox* ComComboBox2 = nullptr;
    QComboBox* ComComboBox3 = nullptr;
    QComboBox* ComComboBox4 = nullptr;
    QPushButton* Button1 = nullptr;
    QLineEdit* edCell = nullptr;
    QWidget* Panel2 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    std::array<QWidget*, kPages> Sheets{};
    std::array<QTableView*, kPages> DrawGrids{};
    QStatusBar* StatusBar1 = nullptr;

    QString statusText(int panel) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildPanel1();
    void buildPages();
    void setStatus(int panel, const QString& text);

    WorkbookEditorHost& host_;
    settings::Workbook& workbook_;
    PortPanel& portPanel_;
    const ComPort& port_;
    std::array<SheetModel*, kPages> models_{};
    std::array<QLabel*, 6> panels_{};
};

} // namespace travik
