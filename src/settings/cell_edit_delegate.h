#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace travik {

// The in-place editor of a grid cell. An edit is written when it is accepted: by Enter or Tab,
// or by going on to another cell of the same grid. Escape, a page switch or moving to any
// other control drops it; a window that merely loses the focus keeps the edit open.
class CellEditDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CellEditDelegate(QAbstractItemView* view);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QAbstractItemView* view_;
};

} // namespace travik
