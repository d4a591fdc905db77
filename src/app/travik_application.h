#pragma once

#include <QApplication>

namespace travik {

// The application object: an exception escaping any handler is shown in a message box with
// its text (an empty text when it carries none) and the program goes on.
class TravikApplication : public QApplication {
    Q_OBJECT
public:
    TravikApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the exception box; split out so the behaviour can be exercised without a throw
    // through Qt's event machinery.
    static void showExceptionBox(const QString& text);
};

} // namespace travik
