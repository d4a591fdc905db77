/*
 * Presents one sheet of the workbook to a Qt view as a fixed 19 by 499 grid whose cells are looked
 * up on demand in the workbook it holds by reference, so the model keeps no copy and reload() only
 * resets the views after the workbook changed as a whole. The display role shows a cell's display
 * text, worked out with the whole workbook; the edit role shows its edit text. An edit goes to the
 * Commit callback, and only an accepted one signals dataChanged. A sheet index past the workbook's
 * sheets gives empty, read-only cells.
 */
#include "settings/sheet_model.h"

#include "core/settings/cell_edit.h"
#include "core/settings/cell_text.h"

namespace travik {

SheetModel::SheetModel(const settings::Workbook& book, int sheet, Commit commit, QObject* parent)
    : QAbstractTableModel(parent), book_(book), sheet_(sheet), commit_(std::move(commit)) {}

const settings::Cell* SheetModel::cellAt(const QModelIndex& index) const {
    if (!index.isValid() || !hasSheet())
        return nullptr;
    // find takes the column first, then the row; it gives null for a cell the sheet does not hold.
    return book_.sheets[std::size_t(sheet_)].find(index.column(), index.row());
}

QString SheetModel::editText(const QModelIndex& index) const {
    const settings::Cell* cell = cellAt(index);
    return cell ? QString::fromStdString(settings::CellEditText(*cell)) : QString();
}

void SheetModel::reload() {
    beginResetModel();
    endResetModel();
}

int SheetModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : kRows;
}

int SheetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant SheetModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignTop);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const settings::Cell* cell = cellAt(index);
    // A cell the sheet lacks shows as empty text rather than an invalid value.
    if (!cell)
        return QString();
    return QString::fromStdString(role == Qt::DisplayRole ? settings::CellDisplayText(book_, *cell)
                                                          : settings::CellEditText(*cell));
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::TextAlignmentRole && orientation == Qt::Vertical)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return QString::fromStdString(settings::ColumnLetters(section));
    // Rows are numbered from 1: section 0 is headed "1".
    return QString::number(section + 1);
}

Qt::ItemFlags SheetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (hasSheet())
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool SheetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !hasSheet())
        return false;
    // A refused commit returns false, so the view keeps the cell's old text and no change is
    // signalled.
    if (!commit_(sheet_, index.column(), index.row(), value.toString()))
        return false;
    emit dataChanged(index, index);
    return true;
}

} // namespace travik
