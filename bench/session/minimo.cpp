// The yardstick for start-up: a Qt Widgets program that shows one window and quits.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow ventana;
    ventana.setWindowTitle(QStringLiteral("mínimo"));
    ventana.show();
    QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
