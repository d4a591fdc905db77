#pragma once

#include "core/settings/workbook.h"

#include <QAbstractTableModel>
#include <functional>

namespace travik {

// One sheet of the workbook as a grid of the editor: columns A to S and rows 1 to 499, headed
// by their letters and numbers. A page whose sheet the workbook does not have is an empty,
// read-only grid.
class SheetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 19;
    static constexpr int kRows = 499;

    // Writes an accepted edit into (sheet, column, row); false when the cell refused it.
    using Commit = std::function<bool(int sheet, int column, int row, const QString& text)>;

    SheetModel(const settings::Workbook& book, int sheet, Commit commit, QObject* parent);

    int sheet() const { return sheet_; }
    bool hasSheet() const { return std::size_t(sheet_) < book_.sheets.size(); }
    // The cell's text by its kind, as the editor offers it.
    QString editText(const QModelIndex& index) const;
    // The workbook changed as a whole (read, or written from the template).
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    const settings::Cell* cellAt(const QModelIndex& index) const;

    const settings::Workbook& book_;
    int sheet_;
    Commit commit_;
};

} // namespace travik
