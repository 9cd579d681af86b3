#pragma once

#include "Ordenes.h"

#include <QDate>
#include <QString>
#include <functional>

class QPagedPaintDevice;

// The mill's reports beyond one order: the trace (which wheat, from which silos, went into
// which flour for which client over a range of milling days) and the day's production (flour,
// wheat and extraction rate of one milling day). Each is written as CSV or as an A4 PDF, or
// drawn on any paged device (the print preview's printer), reading one order at a time.
// Failures (the database, a file that cannot be written) throw ErrorEjecucion.
namespace Informes {

// The extraction-rate band (flour / wheat, in %) of the settings, as the window's rate uses it.
using Banda = Orden::Banda;
inline Banda bandaConfigurada() {
    return Banda::configurada();
}

// What a report needs to be drawn again (the preview draws it on the printer).
struct Informe {
    QString titulo;
    QString nombreArchivo; // proposed for a saved copy, without extension
    std::function<void(QPagedPaintDevice*)> dibujo;
    std::function<void(const QString& archivo)> csv;
};

Informe traza(const Filtro& f);
// The milling day `dia`: its orders (annulled ones left out), totals and rates against `banda`.
Informe produccion(const QDate& dia, const Banda& banda = bandaConfigurada());

// The report as an A4 PDF in `archivo`, replaced whole or left as it was. A report that runs for
// more than about a second shows its progress through the operator; one the operator cancels
// raises TareaCancelada and leaves `archivo` as it was (so does `Informe::csv`).
void escribePdf(const Informe& informe, const QString& archivo);

// The report in the print preview (through the operator).
void muestra(const Informe& informe);

// Why a range cannot be reported, or empty.
QString problemaDeRango(const QDate& desde, const QDate& hasta);
// Why a trace's client or flour type cannot be reported (no such code), or empty; *delCliente
// says which of the two it is. Reads the database.
QString problemaDeFiltro(const Filtro& f, bool* delCliente = nullptr);

} // namespace Informes
