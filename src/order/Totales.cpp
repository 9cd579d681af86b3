// Live totals of the destinations (beside the flour quantity) and of the silos, and the extraction rate
// beside the wheat: shown, never blocking a save.
#include "FrmOPHarina.h"
#include "svclib/gui/SvcForm.h"

#include "informes/Informes.h"
#include "svclib/Numerico.h"
#include "svclib/SvcUtil.h"

#include "svclib/gui/GrillaFlex.h"
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

namespace {

const QString kFuera = QStringLiteral("color: #c00000; font-weight: bold;");

QString kilos(Numerico n) {
    const QString exacto = n.aTexto();
    const int punto = exacto.indexOf(u'.');
    return QLocale().toString(n.aDoble(), 'f', punto < 0 ? 0 : int(exacto.size() - punto - 1)) +
           QStringLiteral(" kg");
}

// Totals are recomputed on every keystroke and on every box a load fills: a label is only
// touched when what it shows changes (a style sheet, even an equal one, re-polishes the widget).
void muestra(QLabel* l, const QString& texto, bool fuera) {
    if (l->text() != texto) l->setText(texto);
    const QString estilo = fuera ? kFuera : QString();
    if (l->styleSheet() != estilo) l->setStyleSheet(estilo);
}

} // namespace

QLabel* FrmOPHarina::etiquetaTotal(const QString& nombre) {
    auto* l = new QLabel;
    l->setObjectName(nombre);
    return l;
}

void FrmOPHarina::conectaTotales() {
    // The same band as the day's production report.
    const Informes::Banda banda = Informes::bandaConfigurada();
    m_rendimientoMinimo = banda.minimo;
    m_rendimientoMaximo = banda.maximo;
    for (const char* campo :
         {"Cantidad", "CantidadTrigo", "CantidadSilo1", "CantidadSilo2", "CantidadSilo3", "CantidadSilo4"})
        connect(caja(QString::fromLatin1(campo)), &QLineEdit::textChanged, this,
                &FrmOPHarina::actualizaTotales);
    connect(MSFlexGrid1->model(), &QAbstractItemModel::dataChanged, this, &FrmOPHarina::actualizaTotales);
    connect(MSFlexGrid1->model(), &QAbstractItemModel::modelReset, this, &FrmOPHarina::actualizaTotales);
}

void FrmOPHarina::actualizaTotales() {
    if (m_totalesEnPausa) return; // a load fills every box and cell, then counts once
    const QString textoHarina = txtfields[kCajaCantidad]->text();
    const QString textoTrigo = txtfields[kCajaCantidadTrigo]->text();
    const Numerico harina = SvcForm::LeeNumero(textoHarina);
    const Numerico trigo = SvcForm::LeeNumero(textoTrigo);
    Numerico destinos;
    bool hayDestinos = false;
    for (int fila = 1; fila <= OrdenOP::FilasDestino; ++fila) {
        hayDestinos = hayDestinos || !textoCelda(fila, 2).trimmed().isEmpty();
        destinos += SvcForm::LeeNumero(textoCelda(fila, 2));
    }
    Numerico silos;
    bool haySilos = false;
    for (int n = 1; n <= 4; ++n) {
        const QString t = txtfields[kCajaPrimerSilo + n - 1]->text();
        haySilos = haySilos || !t.trimmed().isEmpty();
        silos += SvcForm::LeeNumero(t);
    }
    muestra(m_lblTotalDestinos, hayDestinos ? QStringLiteral("Destinos: %1").arg(kilos(destinos)) : QString(),
            hayDestinos && destinos != harina);
    muestra(m_lblTotalSilos, haySilos ? QStringLiteral("Silos: %1").arg(kilos(silos)) : QString(),
            haySilos && silos != trigo);
    const bool hayRendimiento = !textoHarina.trimmed().isEmpty() && !trigo.esCero();
    const double rendimiento = hayRendimiento ? 100 * harina.aDoble() / trigo.aDoble() : 0;
    muestra(m_lblRendimiento,
            hayRendimiento ? QStringLiteral("Rendimiento: %1 %").arg(QLocale().toString(rendimiento, 'f', 2))
                           : QString(),
            hayRendimiento && (rendimiento < m_rendimientoMinimo || rendimiento > m_rendimientoMaximo));
}
