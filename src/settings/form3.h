#pragma once

#include <QWidget>

namespace travik {

// The workbook editor window.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
};

} // namespace travik
