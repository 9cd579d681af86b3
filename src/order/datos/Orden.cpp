/*
 * Implements the order's own rules on plain values, with no database access. It covers reading and
 * printing the identification and days, the state transitions, trimmed copies, Numerico totals and
 * percentage shares, the extraction rate measured against a band taken from the settings, and the
 * save checks. Each check returns the operator's message as an optional text, where none means it
 * passed; problemaAlGrabar chains them in a fixed order and returns the first message, so that
 * order decides which single problem the operator sees. Numerico overflow becomes an absent result
 * only in the share and rate computations; any other ErrorEjecucion is rethrown.
 */
#include "Orden.h"

#include "session/Configuracion.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/SvcUtil.h"

#include <QLocale>

namespace {

// Dates of orders: a few years back for late entries, a few ahead for planning.
constexpr int kAniosAtras = 20;
// Accepted years run from the current year minus 20 to the current year plus 5, both ends
// included; problemaDeDia prints both bounds in its message.
constexpr int kAniosAdelante = 5;

// The current locale's decimal point, used to print quantities inside messages; '.' when the
// locale gives an empty text.
QChar separadorDecimal() {
    const QString sep = QLocale().decimalPoint();
    return sep.isEmpty() ? QChar(u'.') : sep.front();
}

// A setting read as a number with either ',' or '.' as decimal point, so "72,5" gives 72.5; a
// blank or unreadable setting yields the default.
double porcentajeConfigurado(const QString& clave, double defecto) {
    bool ok = false;
    const double v = Cfg(clave).trimmed().replace(u',', u'.').toDouble(&ok);
    return ok ? v : defecto;
}

} // namespace

// Split by position with no validation: a shorter id leaves the trailing parts empty (QString::mid
// past the end is empty), which problemaAlGrabar then reports as a missing field.
Orden::Identificacion Orden::Identificacion::de(const QString& id) {
    return {id.mid(0, 4), id.mid(4, 8), id.mid(12, 1)};
}

// Exactly 13 characters, the first 12 ASCII digits; the 13th may be any non-blank character, not
// only a letter.
bool Orden::bienFormada(const QString& id) {
    if (id.size() != 13) return false;
    for (int i = 0; i < 12; ++i)
        if (id[i] < u'0' || id[i] > u'9') return false;
    return !id[12].isSpace();
}

QString Orden::identificacionImpresa(const QString& id) {
    if (id.size() != 13) return id;
    return id.left(4) + QLatin1Char('-') + id.mid(4, 8) + QLatin1Char('-') + id.right(1);
}

QString Orden::Dia::formato() {
    return SvcUtil::FormatoFecha();
}

QString Orden::Dia::escribe(const QDate& fecha) {
    return QLocale().toString(fecha, formato());
}

// Tries the stored form first, then the same form with one-digit day and month; each form is tried
// with a four-digit year and then with a two-digit year. Qt reads a two-digit year in the 1900s,
// so 100 years are added to bring it into this century.
QDate Orden::Dia::lee(const QString& texto) {
    const QString largo = formato();
    QString corto = largo;
    corto.replace(QStringLiteral("dd"), QStringLiteral("d"))
        .replace(QStringLiteral("MM"), QStringLiteral("M"));
    const QLocale l;
    for (const QString& f : {largo, corto}) {
        const QDate d = l.toDate(texto, f);
        if (d.isValid()) return d;
        QString dosCifras = f;
        const QDate siglo = l.toDate(texto, dosCifras.replace(QStringLiteral("yyyy"), QStringLiteral("yy")));
        if (siglo.isValid()) return siglo.addYears(2000 - 1900);
    }
    return {};
}

// Anulada is a dead end: every transition from it is refused, and no state leads back to Nueva.
// Guardada to Guardada is the rewrite of a stored order.
bool Orden::puedePasar(Estado desde, Estado hacia) {
    switch (desde) {
    case Estado::Nueva:
        return hacia == Estado::Guardada;
    case Estado::Guardada:
        return hacia == Estado::Guardada || hacia == Estado::Anulada;
    case Estado::Anulada:
        break;
    }
    return false;
}

// Each Dia is rebuilt from its trimmed text because Dia only takes its text at construction;
// quantities and the state are copied unchanged.
Orden Orden::recortada() const {
    Orden o = *this;
    o.id = id.trimmed();
    o.fechaEmision = Dia(fechaEmision.texto().trimmed());
    o.diaMolienda = Dia(diaMolienda.texto().trimmed());
    o.diaMezcla = Dia(diaMezcla.texto().trimmed());
    o.tipoDeHarina = tipoDeHarina.trimmed();
    o.tipoTrigo = tipoTrigo.trimmed();
    o.nroLote = nroLote.trimmed();
    o.observaciones = observaciones.trimmed();
    for (Silo& s : o.silos)
        s.codigo = s.codigo.trimmed();
    for (Destino& d : o.destinos) {
        d.cliente = d.cliente.trimmed();
        d.nombre = d.nombre.trimmed();
    }
    return o;
}

// Whether the text is a number is decided by Numerico::leer's ok flag; a failed read gives none
// rather than zero, so the caller can store NULL.
std::optional<Numerico> Orden::leeCantidad(const QString& texto) {
    bool ok = false;
    const Numerico n = Numerico::leer(texto, &ok);
    if (!ok) return std::nullopt;
    return n;
}

Numerico Orden::totalSilos() const {
    Numerico t;
    for (const Silo& s : silos)
        t += s.cantidad.value_or(Numerico());
    return t;
}

Numerico Orden::totalDestinos() const {
    Numerico t;
    for (const Destino& d : destinos)
        t += d.cantidad.value_or(Numerico());
    return t;
}

// An empty wheat quantity compares as zero, so an order with no wheat and every silo box empty or
// zero balances.
bool Orden::silosCuadran() const {
    return totalSilos() == cantidadTrigo.value_or(Numerico());
}

// The share is parte × 100 / total through Numerico::proporcion, then rounded to two decimals; 250
// of 1000 gives 25.00. A zero total returns none before dividing, and an overflow inside the
// computation also gives none.
std::optional<Numerico> Orden::participacion(Numerico parte, Numerico total) {
    if (total.esCero()) return std::nullopt;
    try {
        return Numerico::proporcion(parte, Numerico::desdeEntero(100), total).redondeado(2);
    } catch (const ErrorEjecucion& e) {
        if (e.numero() != ErrorEjecucion::Desbordamiento) throw;
        return std::nullopt; // beyond any quantity a box holds: there is no share to show
    }
}

// The inverse of participacion, porcentaje × total / 100 with no rounding: 25 % of 1000 is 250.
Numerico Orden::parteDe(Numerico porcentaje, Numerico total) {
    return Numerico::proporcion(porcentaje, total, Numerico::desdeEntero(100));
}

// silo is a 0-based index (0 to 3) and is not checked; an empty silo or wheat box counts as zero,
// so an order without wheat yields none.
std::optional<Numerico> Orden::participacionSilo(int silo) const {
    return participacion(silos[silo].cantidad.value_or(Numerico()), cantidadTrigo.value_or(Numerico()));
}

// Example: 750 of flour proposes 750 × 100 / 75 = 1000 of wheat.
Numerico Orden::trigoPara(Numerico harina) {
    return Numerico::proporcion(harina, Numerico::desdeEntero(100), Numerico::desdeEntero(75));
}

// Compared as double with both limits inclusive: with the default band a rate of exactly 70 or 80
// is inside.
bool Orden::Banda::contiene(Numerico rendimiento) const {
    const double r = rendimiento.aDoble();
    return r >= minimo && r <= maximo;
}

// Each limit falls back to its default on its own, so one unreadable setting leaves the other as
// configured.
Orden::Banda Orden::Banda::configurada() {
    Banda b;
    b.minimo = porcentajeConfigurado(QStringLiteral("RendimientoMinimo"), b.minimo);
    b.maximo = porcentajeConfigurado(QStringLiteral("RendimientoMaximo"), b.maximo);
    return b;
}

// Both early exits (zero wheat, overflow) keep fuera true and leave valor empty. Example: 750 of
// flour from 1000 of wheat gives exactly 75, valor 75.00, inside the default 70–80 band.
Orden::Rendimiento Orden::rendimiento(Numerico harina, Numerico trigo, const Banda& banda) {
    Rendimiento r;
    r.fuera = true; // without wheat, or beyond any number, there is no rate within the band
    if (trigo.esCero()) return r;
    try {
        // The band is held against the rate at four decimals; it is shown with two.
        const Numerico exacto = Numerico::proporcion(harina, Numerico::desdeEntero(100), trigo);
        r.valor = exacto.redondeado(2);
        r.fuera = !banda.contiene(exacto);
    } catch (const ErrorEjecucion& e) {
        if (e.numero() != ErrorEjecucion::Desbordamiento) throw;
    }
    return r;
}

// Empty flour or wheat boxes count as zero; empty wheat therefore yields no rate and fuera true.
Orden::Rendimiento Orden::rendimiento(const Banda& banda) const {
    return rendimiento(cantidad.value_or(Numerico()), cantidadTrigo.value_or(Numerico()), banda);
}

QString Orden::faltaCampo(const QString& campo) {
    return QStringLiteral("Se debe informar el Campo: ") + campo;
}

// The text is trimmed before the blank test and before parsing. An optional day left blank passes;
// any non-blank text must be a valid date whose year falls in the window around the current year,
// and a year outside it adds the bounds to the invalid-date message.
std::optional<QString> Orden::problemaDeDia(const QString& texto, bool requerido) {
    if (texto.trimmed().isEmpty()) {
        if (requerido) return QStringLiteral("Debe informar la fecha!!!");
        return std::nullopt;
    }
    const QString invalida = QStringLiteral("La Fecha Ingresada no es válida!!!");
    const QDate d = Dia::lee(texto.trimmed());
    if (!d.isValid()) return invalida;
    const int anio = QDate::currentDate().year();
    if (d.year() < anio - kAniosAtras || d.year() > anio + kAniosAdelante)
        return invalida + QStringLiteral("\nEl año debe estar entre %1 y %2.")
                              .arg(anio - kAniosAtras)
                              .arg(anio + kAniosAdelante);
    return std::nullopt;
}

std::optional<QString> Orden::problemaDeTipoDeHarina() const {
    if (tipoDeHarina.trimmed().isEmpty())
        return faltaCampo(QStringLiteral("TipoDeHarina")) + QStringLiteral(" (Tipo de Harina a Producir)");
    return std::nullopt;
}

// An absent quantity and a zero quantity get different messages.
std::optional<QString> Orden::problemaDeCantidad() const {
    if (!cantidad)
        return faltaCampo(QStringLiteral("Cantidad")) + QStringLiteral(" (Cantidad de Harina a Producir)");
    if (cantidad->esCero())
        return QStringLiteral("La Cantidad de Harina a Producir debe ser mayor que cero.");
    return std::nullopt;
}

std::optional<QString> Orden::problemaDeSilos() const {
    if (silosCuadran()) return std::nullopt;
    return QStringLiteral("Error en asignación de cantidades!!!");
}

QString Orden::clienteDesconocido(int fila, const QString& codigo) {
    return QStringLiteral("El código ingresado no corresponde a ningún cliente!!!\nDestino %1: código %2.")
        .arg(fila)
        .arg(codigo);
}

// fila is 1-based (1 to 4) and is not range-checked. A client code is looked up only when it is
// not blank; a blank code is accepted when the quantity is absent or zero, so an unused row
// passes.
std::optional<QString> Orden::problemaDeDestino(int fila, const EsCliente& esCliente) const {
    const Destino& d = destinos[fila - 1];
    const QString codigo = d.cliente.trimmed();
    if (!codigo.isEmpty() && !esCliente(codigo)) return clienteDesconocido(fila, codigo);
    if (codigo.isEmpty() && d.cantidad && !d.cantidad->esCero())
        return QStringLiteral("Falta el cliente del destino %1!!!\nLa cantidad %2 no tiene cliente.")
            .arg(fila)
            .arg(d.cantidad->aTexto(separadorDecimal()));
    return std::nullopt;
}

// Stops at the first failure: the id's branch, number and letter and the issue date must be
// non-blank, then come the issue, milling and mixing days, flour type, flour quantity and silo
// balance in the list's order, then destination rows 1 to 4. The list builds every message up
// front, but only the first one present is returned.
std::optional<QString> Orden::problemaAlGrabar(const EsCliente& esCliente) const {
    const Identificacion partes = Identificacion::de(id.trimmed());
    const QList<QPair<QString, QString>> requeridos{{QStringLiteral("SUCURSAL"), partes.sucursal},
                                                    {QStringLiteral("NUMERO"), partes.numero},
                                                    {QStringLiteral("LETRA"), partes.letra},
                                                    {QStringLiteral("FECHA"), fechaEmision.texto()}};
    for (const auto& [campo, texto] : requeridos)
        if (texto.trimmed().isEmpty()) return faltaCampo(campo);
    for (const auto& p : {problemaDeDia(fechaEmision.texto(), true), problemaDeDia(diaMolienda.texto(), true),
                          problemaDeTipoDeHarina(), problemaDeCantidad(),
                          problemaDeDia(diaMezcla.texto(), true), problemaDeSilos()})
        if (p) return p;
    for (int fila = 1; fila <= CantidadDestinos; ++fila)
        if (auto p = problemaDeDestino(fila, esCliente)) return p;
    return std::nullopt;
}
