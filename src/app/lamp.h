#pragma once

#include <QWidget>

namespace travik {

// The port lamp: a round red light, lit while the port is open.
class Lamp : public QWidget {
    Q_OBJECT
public:
    explicit Lamp(QWidget* parent);

    bool isLit() const { return lit_; }
    void setLit(bool lit);

    QSize sizeHint() const override { return {18, 18}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool lit_ = false;
};

} // namespace travik
