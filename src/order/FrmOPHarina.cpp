#include "FrmOPHarina.h"

FrmOPHarina::FrmOPHarina(QWidget* parent)
    : QMainWindow(parent) {
    setObjectName(QStringLiteral("FrmOPHarina"));
    setWindowTitle(QStringLiteral("Carga de Orden de Producción de Harinas"));
    resize(1100, 720);
}
