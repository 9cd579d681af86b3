// The yardstick for start-up: a Qt Widgets program that shows one window with one line of text
// (so that, like any real window, it starts the font system) and quits once it is painted, as
// opharina does for this benchmark.
#include "SalidaAlPintar.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    FasesDeInicio::marca("cargado");
    QApplication app(argc, argv);
    FasesDeInicio::marca("aplicacion");
    QMainWindow ventana;
    ventana.setWindowTitle(QStringLiteral("mínimo"));
    ventana.setCentralWidget(new QLabel(QStringLiteral("Ventana mínima")));
    FasesDeInicio::marca("ventana");
    new SalidaAlPintar(&ventana);
    ventana.show();
    FasesDeInicio::marca("mostrada");
    const int estado = app.exec();
    FasesDeInicio::marca("bucle");
    return estado;
}
