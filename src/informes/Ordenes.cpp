/*
 * Shared helpers for the reports: text forms of kilos and shares, a day read from typed text, and
 * Totales, which each report feeds one order at a time through suma. Annulled orders are only
 * counted. The other orders add to overall flour and wheat and to per-flour-type, per-silo and
 * per-client entries in sorted maps, which the reports then walk in key order.
 */
#include "Ordenes.h"

#include <QLocale>

namespace Informes {

QString kilos(Numerico n) {
    const QString exacto = n.aTexto();
    const int punto = exacto.indexOf(u'.');
    // The exact text sets the number of decimals shown: "37500.5" has one digit after the point,
    // so it prints as "37.500,5" in a comma-decimal region; an integer shows none.
    return QLocale().toString(n.aDoble(), 'f', punto < 0 ? 0 : int(exacto.size() - punto - 1));
}

QString textoPorcentaje(const std::optional<Numerico>& p) {
    if (!p) return QStringLiteral("-");
    return p->aTextoFijo(2, QLocale().decimalPoint().at(0)) + QStringLiteral(" %");
}

QDate leeDia(const QString& texto) {
    const QString t = texto.trimmed();
    QDate d = QDate::fromString(t, Qt::ISODate);
    if (d.isValid()) return d;
    for (const char* formato : {"d/M/yyyy", "d-M-yyyy", "d.M.yyyy"}) {
        d = QDate::fromString(t, QString::fromLatin1(formato));
        if (d.isValid()) return d;
    }
    for (const char* formato : {"d/M/yy", "d-M-yy", "d.M.yy"}) {
        d = QDate::fromString(t, QString::fromLatin1(formato));
        // Qt reads a two-digit year as 19yy, so years before 2000 are moved forward a century:
        // "5/3/24" becomes 5 March 2024.
        if (d.isValid()) return d.year() < 2000 ? d.addYears(100) : d;
    }
    return {};
}

void Totales::suma(const Orden& o) {
    // An annulled order milled nothing: it is listed when asked for, never added up.
    if (o.estado == Orden::Estado::Anulada) {
        ++m_anuladas;
        return;
    }
    ++m_ordenes;
    const Numerico harina = o.cantidad.value_or(Numerico());
    m_harina += harina;
    m_trigo += o.cantidadTrigo.value_or(Numerico());
    Acumulado& h = m_porHarina[o.tipoDeHarina];
    h.cantidad += harina;
    ++h.ordenes;
    for (const Orden::Silo& s : o.silos) {
        // Every order names its four silos: it drew from those with a quantity only.
        const Numerico cantidad = s.cantidad.value_or(Numerico());
        if (cantidad.esCero()) continue;
        Acumulado& a = m_porSilo[s.codigo];
        a.cantidad += cantidad;
        ++a.ordenes;
    }
    QStringList vistos;
    for (const Orden::Destino& d : o.destinos) {
        if (d.cliente.isEmpty()) continue;
        // Client codes are matched case-insensitively. The quantity of every destination is added,
        // but an order that names one client twice counts once for it; the name kept is the last
        // one seen.
        const QString clave = d.cliente.toUpper();
        Acumulado& a = m_porCliente[clave];
        a.nombre = d.nombre;
        a.cantidad += d.cantidad.value_or(Numerico());
        if (!vistos.contains(clave)) ++a.ordenes;
        vistos << clave;
    }
}

} // namespace Informes
