#pragma once

#include <QAbstractScrollArea>

namespace travik {

// The receive views' widget.
class ReceiveView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ReceiveView(QWidget* parent);
};

} // namespace travik
