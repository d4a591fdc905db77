#include "terminal/receive_view.h"

namespace travik {

ReceiveView::ReceiveView(QWidget* parent) : QAbstractScrollArea(parent) {}

} // namespace travik
