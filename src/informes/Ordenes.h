#pragma once

#include "order/datos/OrdenOP.h"
#include "svclib/Numerico.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <optional>

// The production orders as the mill's reports read them: one order at a time (OrdenOP::Lector),
// in milling-day order, so that a report of any length needs the memory of one order and its
// running totals.
namespace Informes {

using Filtro = OrdenOP::Filtro;
using Lector = OrdenOP::Lector;
using Sentencia = OrdenOP::Sentencia;
using Orden = ::Orden;
// The statement that reads the orders of `f`. Exposed for the benchmark, which runs it straight
// on the engine.
inline Sentencia sentencia(const Filtro& f) {
    return OrdenOP::SentenciaDeFiltro(f);
}

// A quantity in kg as read on paper: its own decimals, thousands grouped ("37.500").
QString kilos(Numerico n);
// A share with two decimals in the regional form and " %" ("25,00 %"); "-" when there is none.
QString textoPorcentaje(const std::optional<Numerico>& p);

// A day typed on the command line or in a dialog: the regional short form (dd/MM/yyyy, two- or
// four-digit year) or ISO (yyyy-MM-dd). Invalid when it is neither.
QDate leeDia(const QString& texto);

// Running totals per flour type, per silo and per client.
struct Acumulado {
    QString nombre;
    Numerico cantidad;
    int ordenes = 0;
};
class Totales {
public:
    // Annulled orders are counted apart and add nothing to the totals.
    void suma(const Orden& o);
    int ordenes() const { return m_ordenes; }
    int anuladas() const { return m_anuladas; }
    Numerico harina() const { return m_harina; }
    Numerico trigo() const { return m_trigo; }
    const QMap<QString, Acumulado>& porHarina() const { return m_porHarina; }
    const QMap<QString, Acumulado>& porSilo() const { return m_porSilo; }
    const QMap<QString, Acumulado>& porCliente() const { return m_porCliente; }

private:
    int m_ordenes = 0;
    int m_anuladas = 0;
    Numerico m_harina;
    Numerico m_trigo;
    QMap<QString, Acumulado> m_porHarina;
    QMap<QString, Acumulado> m_porSilo;
    QMap<QString, Acumulado> m_porCliente;
};

} // namespace Informes
