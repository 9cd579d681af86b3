// Live totals of the destinations (beside the flour quantity) and of the silos, and the extraction rate
// beside the wheat: shown, never blocking a save.
#include "FrmOPHarina.h"
#include "svclib/gui/SvcForm.h"

#include "datos/Orden.h"
#include "svclib/Numerico.h"
#include "svclib/SvcUtil.h"

#include "svclib/gui/GrillaFlex.h"
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <algorithm>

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
    m_banda = Orden::Banda::configurada();
    for (const char* campo :
         {"Cantidad", "CantidadTrigo", "CantidadSilo1", "CantidadSilo2", "CantidadSilo3", "CantidadSilo4"})
        connect(caja(QString::fromLatin1(campo)), &QLineEdit::textChanged, this,
                &FrmOPHarina::actualizaTotales);
    connect(MSFlexGrid1->model(), &QAbstractItemModel::dataChanged, this, &FrmOPHarina::actualizaTotales);
    connect(MSFlexGrid1->model(), &QAbstractItemModel::modelReset, this, &FrmOPHarina::actualizaTotales);
}

void FrmOPHarina::actualizaTotales() {
    if (m_totalesEnPausa) return; // a load fills every box and cell, then counts once
    const Orden o = cantidadesEnPantalla();
    const bool hayDestinos = std::any_of(o.destinos.begin(), o.destinos.end(),
                                         [](const Orden::Destino& d) { return d.cantidad.has_value(); });
    const bool haySilos = std::any_of(o.silos.begin(), o.silos.end(),
                                      [](const Orden::Silo& s) { return s.cantidad.has_value(); });
    const Numerico harina = o.cantidad.value_or(Numerico());
    muestra(m_lblTotalDestinos,
            hayDestinos ? QStringLiteral("Destinos: %1").arg(kilos(o.totalDestinos())) : QString(),
            hayDestinos && o.totalDestinos() != harina);
    muestra(m_lblTotalSilos, haySilos ? QStringLiteral("Silos: %1").arg(kilos(o.totalSilos())) : QString(),
            haySilos && !o.silosCuadran());
    const Orden::Rendimiento r = o.rendimiento(m_banda);
    const bool hayRendimiento = o.cantidad && r.valor;
    muestra(m_lblRendimiento,
            hayRendimiento
                ? QStringLiteral("Rendimiento: %1 %").arg(QLocale().toString(r.valor->aDoble(), 'f', 2))
                : QString(),
            hayRendimiento && r.fuera);
}
