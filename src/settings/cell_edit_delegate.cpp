/*
 * Closes a grid cell's editor without writing it when the focus goes to a control outside the
 * grid. A window or popup taking the focus leaves it open.
 */
#include "settings/cell_edit_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>

namespace travik {

CellEditDelegate::CellEditDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view), view_(view) {}

bool CellEditDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        const QWidget* now = QApplication::focusWidget();
        // Focus on the view or on any child of it, such as another cell's editor, counts as
        // staying; the base filter then handles the event.
        const bool stillInGrid = now && (now == view_ || view_->isAncestorOf(now));
        if (!stillInGrid) {
            emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            return false;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace travik
