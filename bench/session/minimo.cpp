// The yardstick for start-up: a Qt Widgets program that shows one window with one line of text
// (so that, like any real window, it starts the font system) and quits.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow ventana;
    ventana.setWindowTitle(QStringLiteral("mínimo"));
    ventana.setCentralWidget(new QLabel(QStringLiteral("Ventana mínima")));
    ventana.show();
    QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
