#include "app/about_from1.h"

namespace travik {

TAboutFrom1::TAboutFrom1(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("TAboutFrom1"));
}

} // namespace travik
