#include "OperadorQt.h"
#include "SvcReporte.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>
#include <QUrl>

namespace {

void guardaCopia(QWidget* padre, const QString& archivoPdf, const QString& titulo) {
    const QString destino =
        QFileDialog::getSaveFileName(padre, QStringLiteral("Guardar PDF"), titulo + QStringLiteral(".pdf"),
                                     QStringLiteral("Archivos PDF (*.pdf)"));
    if (destino.isEmpty() || destino == archivoPdf) return;
    QFile::remove(destino);
    if (!QFile::copy(archivoPdf, destino))
        operador().mensaje(QStringLiteral("No se pudo guardar %1").arg(destino),
                           QStringLiteral("Aviso al operador"), Operador::Icono::Error);
}

} // namespace

// The preview draws the report again on the printer with the code that wrote the PDF; a PDF
// rendered elsewhere goes to the system's viewer.
void SvcGui::muestraReporte(QWidget* padre, const QString& archivoPdf, const QString& titulo) {
    const SvcReporte::Dibujo dibujo = SvcReporte::dibujoDe(archivoPdf);
    if (!dibujo) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(archivoPdf));
        return;
    }
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setPageSize(QPageSize(QPageSize::A4));
    impresora.setDocName(titulo);
    QPrintPreviewDialog vista(&impresora, padre);
    vista.setObjectName(QStringLiteral("SvcReporte"));
    vista.setWindowTitle(titulo);
    QObject::connect(&vista, &QPrintPreviewDialog::paintRequested, &vista,
                     [&dibujo](QPrinter* p) { dibujo(p); });
    if (auto* barra = vista.findChild<QToolBar*>()) {
        barra->addSeparator();
        barra->addAction(QStringLiteral("Guardar PDF..."), &vista,
                         [&] { guardaCopia(&vista, archivoPdf, titulo); });
    }
    vista.resize(900, 900);
    vista.exec();
}
