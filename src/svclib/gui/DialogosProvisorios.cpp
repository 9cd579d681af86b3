// First versions of the widget services; the pick list, calendar, report preview and sheet
// view replace these.
#include "OperadorQt.h"

#include <QMessageBox>

void SvcGui::muestraReporte(QWidget* padre, const QString& archivoPdf, const QString& titulo) {
    QMessageBox::information(padre, titulo, archivoPdf);
}
