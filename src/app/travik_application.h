#pragma once

#include <QApplication>
#include <functional>

namespace travik {

// The application object, in TravikStyle: an exception escaping any handler is shown in a
// message box with its text (an empty text when it carries none) and the program goes on.
class TravikApplication : public QApplication {
    Q_OBJECT
public:
    TravikApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs `body` and returns its result; an exception escaping it is shown in the exception
    // box and 0 is returned.
    static int runGuarded(const std::function<int()>& body);

    // Shows the exception box; split out so the behaviour can be exercised without a throw
    // through Qt's event machinery.
    static void showExceptionBox(const QString& text);
};

} // namespace travik
