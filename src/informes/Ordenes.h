#pragma once

#include "svclib/Numerico.h"
#include "svclib/Recordset.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QSqlQuery>
#include <QString>
#include <array>
#include <memory>
#include <optional>

// The production orders as the mill's reports read them: one order at a time, in milling-day
// order, straight from V_MV_OPHarina (with the clients' names), so that a report of any length
// needs the memory of one order and its running totals.
namespace Informes {

struct Filtro {
    QDate desde;
    QDate hasta;
    QString cliente; // empty: every client
    QString harina;  // empty: every flour type
    bool anuladas = false;
};

struct Silo {
    QString codigo;
    Numerico cantidad;
};

struct Destino {
    QString cliente;
    QString nombre;
    Numerico cantidad;
};

struct Orden {
    QString id;
    QString dia; // the milling day as stored (dd/MM/yyyy)
    QString harina;
    Numerico cantidad;
    QString trigo;
    Numerico cantidadTrigo;
    std::array<Silo, 4> silos;
    QList<Destino> destinos; // only the rows with a client
    bool anulada = false;
};

// The share of `parte` in `total` in %, rounded to two decimals; nullopt when total is zero.
std::optional<Numerico> porcentaje(Numerico parte, Numerico total);
// "000300000039X" -> "0003-00000039-X"; other shapes as they are.
QString identificacion(const QString& id);
// A quantity in kg as read on paper: its own decimals, thousands grouped ("37.500").
QString kilos(Numerico n);
// A share with two decimals in the regional form and " %" ("25,00 %"); "-" when there is none.
QString textoPorcentaje(const std::optional<Numerico>& p);

// A day typed on the command line or in a dialog: the regional short form (dd/MM/yyyy, two- or
// four-digit year) or ISO (yyyy-MM-dd). Invalid when it is neither.
QDate leeDia(const QString& texto);

// The statement that reads the orders of `f`, with a "?" for each value of `valores` (bound in
// that order). Exposed for the benchmark, which runs it straight on the engine.
struct Sentencia {
    QString sql;
    QVariantList valores;
};
Sentencia sentencia(const Filtro& f);

// Reads the orders of a filter one at a time on the browsing connection (every user value
// bound). Throws ErrorEjecucion when the database refuses the statement.
class Lector {
public:
    explicit Lector(const Filtro& f);
    ~Lector();
    // Fills `o` with the next order; false when there are no more.
    bool siguiente(Orden& o);

private:
    std::unique_ptr<Recordset> m_filas;
};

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
