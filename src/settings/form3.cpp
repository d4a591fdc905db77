#include "settings/form3.h"

namespace travik {

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("TForm3"));
}

} // namespace travik
