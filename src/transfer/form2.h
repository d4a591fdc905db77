#pragma once

#include <QWidget>

namespace travik {

// The transfer progress window.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
};

} // namespace travik
