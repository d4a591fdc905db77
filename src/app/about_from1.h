#pragma once

#include <QWidget>

namespace travik {

// The donation window.
class TAboutFrom1 : public QWidget {
    Q_OBJECT
public:
    explicit TAboutFrom1(QWidget* parent = nullptr);
};

} // namespace travik
