#include "OperadorQt.h"
#include "SvcReporte.h"

#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <QUrl>

namespace {

void guardaCopia(QWidget* padre, const QString& archivoPdf, const QString& nombre) {
    const QString destino =
        QFileDialog::getSaveFileName(padre, QStringLiteral("Guardar PDF"), nombre + QStringLiteral(".pdf"),
                                     QStringLiteral("Archivos PDF (*.pdf)"));
    if (destino.isEmpty() || destino == archivoPdf) return;
    QFile::remove(destino);
    if (!QFile::copy(archivoPdf, destino))
        operador().mensaje(QStringLiteral("No se pudo guardar %1").arg(destino),
                           QStringLiteral("Aviso al operador"), Operador::Icono::Error);
}

// The preview's own print button gets Ctrl+P, shown in its text, so printing needs no mouse.
void atajoDeImpresion(QToolBar* barra) {
    for (QAction* a : barra->actions()) {
        const QString texto = a->text();
        if (texto.compare(QStringLiteral("Imprimir"), Qt::CaseInsensitive) == 0 ||
            texto.compare(QStringLiteral("Print"), Qt::CaseInsensitive) == 0) {
            a->setShortcut(QKeySequence::Print);
            a->setText(texto + QStringLiteral(" (Ctrl+P)"));
            a->setToolTip(a->text());
            return;
        }
    }
}

// At most 900x900, and never larger than the screen it opens on (a 1366x768 laptop).
QSize tamanoVista(QWidget* padre) {
    QScreen* pantalla = padre ? padre->screen() : QGuiApplication::primaryScreen();
    if (!pantalla) return {900, 900};
    const QRect util = pantalla->availableGeometry();
    return {qMin(900, util.width() - 40), qMin(900, util.height() - 60)};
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
    const QString propio = SvcReporte::nombreArchivoDe(archivoPdf);
    const QString nombre = propio.isEmpty() ? titulo : propio;
    impresora.setDocName(nombre); // also the name a print to file proposes
    QPrintPreviewDialog vista(&impresora, padre);
    vista.setObjectName(QStringLiteral("SvcReporte"));
    vista.setWindowTitle(titulo);
    QObject::connect(&vista, &QPrintPreviewDialog::paintRequested, &vista, [&dibujo, &vista](QPrinter* p) {
        try {
            dibujo(p);
        } catch (const TareaCancelada&) {
            // Cancelled while the preview or the printer drew it: the preview closes.
            QMetaObject::invokeMethod(&vista, &QDialog::reject, Qt::QueuedConnection);
        }
    });
    if (auto* barra = vista.findChild<QToolBar*>()) {
        atajoDeImpresion(barra);
        barra->addSeparator();
        QAction* guardar = barra->addAction(QStringLiteral("Guardar PDF... (Ctrl+G)"), &vista,
                                            [&] { guardaCopia(&vista, archivoPdf, nombre); });
        guardar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    }
    vista.resize(tamanoVista(padre));
    vista.exec();
}
