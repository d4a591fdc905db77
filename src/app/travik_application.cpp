/*
 * Every event dispatch runs inside runGuarded, so an exception thrown by any handler ends in a
 * critical message box over the active window instead of leaving notify; that event is then
 * reported as not handled.
 */
#include "app/travik_application.h"

#include "app/message_box.h"
#include "app/travik_style.h"

#include <QMessageBox>
#include <exception>

namespace travik {

TravikApplication::TravikApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // QApplication takes ownership of the style.
    setStyle(new TravikStyle);
}

bool TravikApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    runGuarded([&] {
        handled = QApplication::notify(receiver, event);
        return 0;
    });
    return handled;
}

// what() bytes are read in the local 8-bit encoding; a non-standard exception gets an empty text.
int TravikApplication::runGuarded(const std::function<int()>& body) {
    try {
        return body();
    } catch (const std::exception& error) {
        showExceptionBox(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showExceptionBox(QString());
    }
    return 0;
}

void TravikApplication::showExceptionBox(const QString& text) {
    // exec opens a nested event loop, and its events pass through notify too.
    QMessageBox box(QMessageBox::Critical, applicationName(), elideLongLines(text), QMessageBox::Ok,
                    activeWindow());
    box.exec();
}

} // namespace travik
