// The floor a Qt 6 Widgets program starts from: a main window holding one Chinese label, the
// application's fonts left as Qt chooses them. The start-up bench times it beside Travik.
//   bare_window [width height]   the window at that size instead of its own
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QString::fromUtf8("串口调试助手"), &window));
    if (argc == 3)
        window.resize(QString::fromLocal8Bit(argv[1]).toInt(),
                      QString::fromLocal8Bit(argv[2]).toInt());
    window.show();
    return app.exec();
}
