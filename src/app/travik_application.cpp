#include "app/travik_application.h"

#include <QMessageBox>
#include <exception>

namespace travik {

TravikApplication::TravikApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TravikApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showExceptionBox(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showExceptionBox(QString());
    }
    return false;
}

void TravikApplication::showExceptionBox(const QString& text) {
    QMessageBox box(QMessageBox::Critical, applicationName(), text, QMessageBox::Ok,
                    activeWindow());
    box.exec();
}

} // namespace travik
