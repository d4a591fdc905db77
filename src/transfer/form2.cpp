#include "transfer/form2.h"

namespace travik {

TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("TForm2"));
}

} // namespace travik
