/*
 * Builds two reports, the trace over a range of milling days and one day's production, each both
 * as a drawing on a paged device and as a CSV, plus the checks of a trace's range and filter.
 * traza and produccion only capture their parameters in an Informe's closures; the work runs when
 * dibujo or csv is called. Each pass reads orders one at a time through Lector, reports each one
 * to Progreso, adds it to Totales and lays it out at once, then writes the totals after the last
 * order. Both file paths write through QSaveFile, so a cancel or a thrown failure leaves the
 * target file as it was.
 */
#include "Informes.h"

#include "Hoja.h"
#include "session/Configuracion.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/Operador.h"
#include "svclib/SvcData.h"
#include "svclib/gui/DialogoPlanilla.h"
#include "svclib/gui/SvcReporte.h"

#include <QLocale>
#include <QPdfWriter>
#include <QSaveFile>

namespace Informes {

namespace {

using Estilo = Hoja::Estilo;

QChar separadorDecimal() {
    return QLocale().decimalPoint().at(0);
}

// Excel in a comma-decimal region expects ";" between fields.
QChar separadorCsv() {
    // Keeps the field separator distinct from the decimal mark: with a regional decimal of ',' a
    // value such as 12,5 would otherwise split into two fields, so ';' is used, and ',' everywhere
    // else.
    return separadorDecimal() == u',' ? QLatin1Char(';') : QLatin1Char(',');
}

QString dia(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString empresa() {
    return Cfg(QStringLiteral("NOMBRE")).trimmed();
}

QString porcentajeCsv(const std::optional<Numerico>& p) {
    return p ? p->aTextoFijo(2, separadorDecimal()) : QString();
}

QString numeroCsv(Numerico n) {
    return n.aTexto(separadorDecimal());
}

// A CSV file written whole or not at all, UTF-8 with its mark so that spreadsheets read it.
class Csv {
public:
    explicit Csv(const QString& archivo)
        : m_archivo(archivo) {
        if (!m_f.open(QIODevice::WriteOnly))
            throw ErrorEjecucion(ErrorEjecucion::AccesoArchivo,
                                 QStringLiteral("No se pudo escribir %1: %2").arg(archivo, m_f.errorString()),
                                 QStringLiteral("Informes"));
        // The mark goes in before any row, so it is the first thing in the file; every later write
        // is UTF-8 as well.
        m_f.write("\xEF\xBB\xBF");
    }
    // Each field is quoted or escaped by SvcGui::campoCsv against the same separator that joins
    // them, and rows end in CRLF; an empty list writes a blank line.
    void fila(const QStringList& campos) {
        QStringList t;
        for (const QString& c : campos)
            t << SvcGui::campoCsv(c, m_sep);
        m_f.write((t.join(m_sep) + QStringLiteral("\r\n")).toUtf8());
    }
    // Nothing reaches the target file until commit succeeds; if an exception is thrown before
    // cierra, the QSaveFile is destroyed uncommitted and the earlier file stays as it was.
    void cierra() {
        if (!m_f.commit())
            throw ErrorEjecucion(
                ErrorEjecucion::AccesoArchivo,
                QStringLiteral("No se pudo escribir %1: %2").arg(m_archivo, m_f.errorString()),
                QStringLiteral("Informes"));
    }

private:
    // m_archivo must stay declared before m_f, because m_f's initializer reads it and members are
    // initialized in declaration order.
    QString m_archivo;
    QSaveFile m_f{m_archivo};
    QChar m_sep = separadorCsv();
};

// What the operator sees of a report being written: the milling days done of the range (orders
// come in day order), or the orders read when the range is one day. A cancel raises
// TareaCancelada, which leaves the output unwritten.
class Progreso {
public:
    Progreso(const QString& titulo, const Filtro& f)
        : m_avance(operador().avance(
              f.desde == f.hasta ? QStringLiteral("Órdenes del día %1").arg(dia(f.desde))
                                 : QStringLiteral("Órdenes del %1 al %2").arg(dia(f.desde), dia(f.hasta)),
              titulo))
        , m_desde(f.desde)
        , m_dias(f.desde.daysTo(f.hasta) + 1) {}

    // For a range, progress is the number of days from `desde` to the current order's milling day,
    // clamped to 0..m_dias. For 1 to 10 March (m_dias 10), an order of 4 March gives sigue(3, 10).
    // A one-day range passes the order count with a total of 0. A false from sigue throws
    // TareaCancelada.
    void orden(const Orden& o) {
        ++m_ordenes;
        // The day text is parsed again only when it changes, since orders come in day order; a
        // text that does not parse keeps the last count.
        if (m_dias > 1 && o.diaMolienda.texto() != m_dia) {
            m_dia = o.diaMolienda.texto();
            const QDate d = QDate::fromString(m_dia, QStringLiteral("dd/MM/yyyy"));
            if (d.isValid()) m_diasHechos = std::clamp<qint64>(m_desde.daysTo(d), 0, m_dias);
        }
        if (!(m_dias > 1 ? m_avance->sigue(m_diasHechos, m_dias) : m_avance->sigue(m_ordenes, 0)))
            throw TareaCancelada();
    }

private:
    std::unique_ptr<Avance> m_avance;
    QDate m_desde;
    qint64 m_dias;
    QString m_dia;
    qint64 m_diasHechos = 0;
    qint64 m_ordenes = 0;
};

// Empty or blank client and flour filters are left out of the header line; the annulled choice is
// always stated.
QString parametrosTraza(const Filtro& f) {
    QString p = QStringLiteral("Días de molienda del %1 al %2").arg(dia(f.desde), dia(f.hasta));
    if (!f.cliente.trimmed().isEmpty()) p += QStringLiteral(" · Cliente %1").arg(f.cliente.trimmed());
    if (!f.harina.trimmed().isEmpty()) p += QStringLiteral(" · Harina %1").arg(f.harina.trimmed());
    p += f.anuladas ? QStringLiteral(" · Con anuladas") : QStringLiteral(" · Sin anuladas");
    return p;
}

// Reads silo `n` of the order, so n must be below the order's silo count. A silo with no code
// shows "-", and a missing quantity shows as zero kg.
QString siloEnLinea(const Orden& o, int n) {
    const Orden::Silo& s = o.silos[n];
    const QString codigo = s.codigo.isEmpty() ? QStringLiteral("-") : s.codigo;
    return QStringLiteral("%1: %2 kg (%3)")
        .arg(codigo, kilos(s.cantidad.value_or(Numerico())), textoPorcentaje(o.participacionSilo(n)));
}

// The destinations of an order that name a client.
QList<Orden::Destino> conCliente(const Orden& o) {
    QList<Orden::Destino> d;
    for (const Orden::Destino& destino : o.destinos)
        if (!destino.cliente.isEmpty()) d.append(destino);
    return d;
}

bool anulada(const Orden& o) {
    return o.estado == Orden::Estado::Anulada;
}

Numerico harina(const Orden& o) {
    return o.cantidad.value_or(Numerico());
}

Numerico trigo(const Orden& o) {
    return o.cantidadTrigo.value_or(Numerico());
}

// Each of the three sections first reserves four normal lines, so its title and column heads never
// end up alone at the foot of a page. Silo participation is the silo's wheat over all counted
// wheat. Annulled orders are only reported as a count, because Totales never adds them up.
void totalesTraza(Hoja& h, const Totales& t) {
    const double alto = h.altoLinea();
    h.espacio(8);
    h.reserva(alto * 4);
    h.texto(QStringLiteral("Totales por tipo de harina"), Estilo::Negrita);
    h.linea({{QStringLiteral("Tipo de harina"), 0, 0.5},
             {QStringLiteral("Órdenes"), 0.5, 0.7, Qt::AlignRight},
             {QStringLiteral("Harina (kg)"), 0.7, 1, Qt::AlignRight}},
            Estilo::Negrita);
    for (auto i = t.porHarina().cbegin(); i != t.porHarina().cend(); ++i)
        h.linea({{i.key(), 0, 0.5},
                 {QString::number(i->ordenes), 0.5, 0.7, Qt::AlignRight},
                 {kilos(i->cantidad), 0.7, 1, Qt::AlignRight}});
    h.espacio(8);
    h.reserva(alto * 4);
    h.texto(QStringLiteral("Totales por silo"), Estilo::Negrita);
    h.linea({{QStringLiteral("Silo"), 0, 0.4},
             {QStringLiteral("Órdenes"), 0.4, 0.55, Qt::AlignRight},
             {QStringLiteral("Trigo (kg)"), 0.55, 0.8, Qt::AlignRight},
             {QStringLiteral("Participación"), 0.8, 1, Qt::AlignRight}},
            Estilo::Negrita);
    for (auto i = t.porSilo().cbegin(); i != t.porSilo().cend(); ++i)
        h.linea({{i.key().isEmpty() ? QStringLiteral("(sin silo)") : i.key(), 0, 0.4},
                 {QString::number(i->ordenes), 0.4, 0.55, Qt::AlignRight},
                 {kilos(i->cantidad), 0.55, 0.8, Qt::AlignRight},
                 {textoPorcentaje(Orden::participacion(i->cantidad, t.trigo())), 0.8, 1, Qt::AlignRight}});
    h.espacio(8);
    h.reserva(alto * 4);
    h.texto(QStringLiteral("Totales por cliente"), Estilo::Negrita);
    h.linea({{QStringLiteral("Cliente"), 0, 0.15},
             {QStringLiteral("Nombre"), 0.15, 0.6},
             {QStringLiteral("Órdenes"), 0.6, 0.75, Qt::AlignRight},
             {QStringLiteral("Harina (kg)"), 0.75, 1, Qt::AlignRight}},
            Estilo::Negrita);
    for (auto i = t.porCliente().cbegin(); i != t.porCliente().cend(); ++i)
        h.linea({{i.key(), 0, 0.15},
                 {i->nombre, 0.15, 0.6},
                 {QString::number(i->ordenes), 0.6, 0.75, Qt::AlignRight},
                 {kilos(i->cantidad), 0.75, 1, Qt::AlignRight}});
    h.espacio(8);
    h.regla();
    h.texto(QStringLiteral("Total: %1 órdenes · Harina %2 kg · Trigo %3 kg")
                .arg(t.ordenes())
                .arg(kilos(t.harina()), kilos(t.trigo())),
            Estilo::Negrita);
    if (t.anuladas() > 0)
        h.texto(QStringLiteral("Órdenes anuladas listadas: %1 (fuera de los totales)").arg(t.anuladas()));
}

// Draws one block per order as the orders are read, keeping only Totales across orders, then the
// totals. The page header is given to Hoja once and repeats on every page.
void dibujaTraza(const Filtro& f, QPagedPaintDevice* d) {
    Hoja h(d, {empresa(), QStringLiteral("Trazabilidad de la producción"), parametrosTraza(f)});
    const double alto = h.altoLinea();
    Progreso progreso(QStringLiteral("Trazabilidad de la producción"), f);
    Lector lector(f);
    Orden o;
    Totales t;
    bool alguna = false;
    while (lector.siguiente(o)) {
        progreso.orden(o);
        alguna = true;
        t.suma(o);
        const QList<Orden::Destino> destinos = conCliente(o);
        // An order is never split across two pages.
        h.reserva(alto * (2 + std::max<qsizetype>(1, destinos.size()) + (anulada(o) ? 1 : 0)) + 3);
        h.linea({{QStringLiteral("Orden ") + Orden::identificacionImpresa(o.id), 0, 0.25},
                 {QStringLiteral("Día ") + o.diaMolienda.texto(), 0.25, 0.42},
                 {QStringLiteral("Harina %1: %2 kg").arg(o.tipoDeHarina, kilos(harina(o))), 0.42, 0.72},
                 {QStringLiteral("Trigo %1: %2 kg").arg(o.tipoTrigo, kilos(trigo(o))), 0.72, 1}},
                Estilo::Negrita);
        if (anulada(o)) h.texto(QStringLiteral("ANULADA"), Estilo::Marca);
        QList<Celda> silos{{QStringLiteral("Silos"), 0, 0.08}};
        // Four cells of 0.23 each, starting at 0.08 after the label, end exactly at the right edge
        // (0.08 + 4 × 0.23 = 1).
        for (int n = 0; n < 4; ++n)
            silos.append({siloEnLinea(o, n), 0.08 + n * 0.23, 0.08 + (n + 1) * 0.23});
        h.linea(silos);
        if (destinos.isEmpty())
            h.linea({{QStringLiteral("Clientes"), 0, 0.1}, {QStringLiteral("(sin destinos)"), 0.1, 1}});
        // Only the first client line carries the "Clientes" label, so the list reads as one group.
        for (qsizetype i = 0; i < destinos.size(); ++i) {
            const Orden::Destino& c = destinos[i];
            h.linea(
                {{i == 0 ? QStringLiteral("Clientes") : QString(), 0, 0.1},
                 {c.cliente, 0.1, 0.25},
                 {c.nombre, 0.25, 0.75},
                 {kilos(c.cantidad.value_or(Numerico())) + QStringLiteral(" kg"), 0.75, 1, Qt::AlignRight}});
        }
        h.regla();
    }
    if (!alguna) h.texto(QStringLiteral("No hay órdenes de producción en el período pedido."));
    totalesTraza(h, t);
}

// One row per order followed by a totals block. The header has 31 columns: 6 order fields, 3 per
// silo and 3 per destination for four of each, and the annulled mark. Orders are read in one pass
// like the drawing, so the totals can only come at the end.
void csvTraza(const Filtro& f, const QString& archivo) {
    Csv csv(archivo);
    // The orders' columns headed as the sheet heads them.
    using OrdenOP::TituloDeColumna;
    QStringList titulos;
    for (const char* columna :
         {"IdOrden", "DiaMolienda", "TipoDeHarina", "Cantidad", "TipoTrigo", "CantidadTrigo"})
        titulos << TituloDeColumna(QString::fromLatin1(columna));
    for (int n = 1; n <= 4; ++n)
        titulos << TituloDeColumna(QStringLiteral("Silo%1").arg(n))
                << TituloDeColumna(QStringLiteral("CantidadSilo%1").arg(n))
                << QStringLiteral("Silo %1 (%)").arg(n);
    for (int n = 1; n <= 4; ++n)
        titulos << TituloDeColumna(QStringLiteral("CliDestino%1").arg(n))
                << QStringLiteral("Nombre %1").arg(n)
                << TituloDeColumna(QStringLiteral("CantidadDestino%1").arg(n));
    titulos << QStringLiteral("Anulada");
    csv.fila(titulos);
    Progreso progreso(QStringLiteral("Trazabilidad de la producción"), f);
    Lector lector(f);
    Orden o;
    Totales t;
    while (lector.siguiente(o)) {
        progreso.orden(o);
        t.suma(o);
        QStringList c{Orden::identificacionImpresa(o.id),
                      o.diaMolienda.texto(),
                      o.tipoDeHarina,
                      numeroCsv(harina(o)),
                      o.tipoTrigo,
                      numeroCsv(trigo(o))};
        for (int n = 0; n < Orden::CantidadSilos; ++n)
            c << o.silos[n].codigo << numeroCsv(o.silos[n].cantidad.value_or(Numerico()))
              << porcentajeCsv(o.participacionSilo(n));
        const QList<Orden::Destino> destinos = conCliente(o);
        // Rows are padded to four destinations with empty fields so that every row lines up under
        // the header; only the first four client destinations are written.
        for (int n = 0; n < 4; ++n) {
            if (n < destinos.size())
                c << destinos[n].cliente << destinos[n].nombre
                  << numeroCsv(destinos[n].cantidad.value_or(Numerico()));
            else
                c << QString() << QString() << QString();
        }
        c << (anulada(o) ? QStringLiteral("Anulada") : QString());
        csv.fila(c);
    }
    // The totals after a blank line, each row saying what it adds up.
    csv.fila({});
    // Every totals row has the same six columns, with its kind (Harina, Silo, Cliente, Todas)
    // first, so the block can be filtered as a table.
    csv.fila({QStringLiteral("Total"), QStringLiteral("Clave"), QStringLiteral("Nombre"),
              QStringLiteral("Órdenes"), QStringLiteral("Cantidad (kg)"),
              QStringLiteral("Participación (%)")});
    for (auto i = t.porHarina().cbegin(); i != t.porHarina().cend(); ++i)
        csv.fila({QStringLiteral("Harina"), i.key(), QString(), QString::number(i->ordenes),
                  numeroCsv(i->cantidad), QString()});
    for (auto i = t.porSilo().cbegin(); i != t.porSilo().cend(); ++i)
        csv.fila({QStringLiteral("Silo"), i.key(), QString(), QString::number(i->ordenes),
                  numeroCsv(i->cantidad), porcentajeCsv(Orden::participacion(i->cantidad, t.trigo()))});
    for (auto i = t.porCliente().cbegin(); i != t.porCliente().cend(); ++i)
        csv.fila({QStringLiteral("Cliente"), i.key(), i->nombre, QString::number(i->ordenes),
                  numeroCsv(i->cantidad), QString()});
    csv.fila({QStringLiteral("Todas"), QString(), QString(), QString::number(t.ordenes()),
              numeroCsv(t.harina()), QString()});
    csv.cierra();
}

using Rendimiento = Orden::Rendimiento;

Rendimiento rendimiento(Numerico harina, Numerico trigo, const Banda& banda) {
    return Orden::rendimiento(harina, trigo, banda);
}

QString textoBanda(const Banda& b) {
    return QStringLiteral("Banda de rendimiento: %1 % a %2 %")
        .arg(QLocale().toString(b.minimo, 'f', 2), QLocale().toString(b.maximo, 'f', 2));
}

Filtro filtroDelDia(const QDate& d) {
    Filtro f;
    f.desde = f.hasta = d;
    return f;
}

const QString kFuera = QStringLiteral("FUERA DE BANDA");

// Draws a seven-column table of the day's orders: each order's rate against the band, then the
// day's total rate, computed from the summed flour and wheat rather than by averaging the orders'
// rates. Out-of-band orders are drawn in the Marca style.
void dibujaProduccion(const QDate& d, const Banda& banda, QPagedPaintDevice* dispositivo) {
    Hoja h(dispositivo, {empresa(), QStringLiteral("Producción del día"),
                         QStringLiteral("Día de molienda %1 · %2").arg(dia(d), textoBanda(banda))});
    // Eight column edges make seven columns; `fila` must be given at most seven texts. Columns 2,
    // 4 and 5 (flour kg, wheat kg, rate) are right-aligned.
    const QList<double> x{0, 0.19, 0.3, 0.42, 0.53, 0.65, 0.79, 1};
    auto fila = [&](const QStringList& t, Estilo e) {
        QList<Celda> c;
        for (int i = 0; i < t.size(); ++i)
            c.append({t[i], x[i], x[i + 1], (i == 2 || i == 4 || i == 5) ? Qt::AlignRight : Qt::AlignLeft});
        h.linea(c, e);
    };
    fila({QStringLiteral("Orden"), QStringLiteral("Harina"), QStringLiteral("Harina (kg)"),
          QStringLiteral("Trigo"), QStringLiteral("Trigo (kg)"), QStringLiteral("Rendimiento"), QString()},
         Estilo::Negrita);
    h.regla();
    // Progreso and Lector each take a filter for the single day, so progress counts orders rather
    // than days.
    Progreso progreso(QStringLiteral("Producción del día"), filtroDelDia(d));
    Lector lector(filtroDelDia(d));
    Orden o;
    Totales t;
    while (lector.siguiente(o)) {
        progreso.orden(o);
        t.suma(o);
        const Rendimiento r = o.rendimiento(banda);
        fila({Orden::identificacionImpresa(o.id), o.tipoDeHarina, kilos(harina(o)), o.tipoTrigo,
              kilos(trigo(o)), textoPorcentaje(r.valor), r.fuera ? kFuera : QString()},
             r.fuera ? Estilo::Marca : Estilo::Normal);
    }
    if (t.ordenes() == 0) h.texto(QStringLiteral("No hay órdenes de producción para este día."));
    h.regla();
    // The day's rate is flour over wheat of the counted orders; the out-of-band mark is shown only
    // when there were orders, since an empty day has nothing to rate.
    const Rendimiento r = rendimiento(t.harina(), t.trigo(), banda);
    fila({QStringLiteral("Total del día"), QString(), kilos(t.harina()), QString(), kilos(t.trigo()),
          textoPorcentaje(r.valor), r.fuera && t.ordenes() > 0 ? kFuera : QString()},
         Estilo::Negrita);
    h.texto(QStringLiteral("Órdenes del día: %1").arg(t.ordenes()));
    if (t.ordenes() > 0) {
        h.espacio(8);
        h.texto(QStringLiteral("Harina por tipo"), Estilo::Negrita);
        // Each flour type's kilos go in the kg column under the table's own heading, with the type
        // in the flour column.
        for (auto i = t.porHarina().cbegin(); i != t.porHarina().cend(); ++i)
            fila({QString(), i.key(), kilos(i->cantidad), QString(), QString(), QString(), QString()},
                 Estilo::Normal);
    }
}

// The same rows as the drawing, with numbers in the regional decimal form. In the total row the
// order count sits in the third column and the day in the second.
void csvProduccion(const QDate& d, const Banda& banda, const QString& archivo) {
    Csv csv(archivo);
    csv.fila({QStringLiteral("Orden"), QStringLiteral("Día de molienda"), QStringLiteral("Tipo de harina"),
              QStringLiteral("Harina (kg)"), QStringLiteral("Tipo de trigo"), QStringLiteral("Trigo (kg)"),
              QStringLiteral("Rendimiento (%)"), QStringLiteral("Fuera de banda")});
    Progreso progreso(QStringLiteral("Producción del día"), filtroDelDia(d));
    Lector lector(filtroDelDia(d));
    Orden o;
    Totales t;
    while (lector.siguiente(o)) {
        progreso.orden(o);
        t.suma(o);
        const Rendimiento r = o.rendimiento(banda);
        csv.fila({Orden::identificacionImpresa(o.id), o.diaMolienda.texto(), o.tipoDeHarina,
                  numeroCsv(harina(o)), o.tipoTrigo, numeroCsv(trigo(o)), porcentajeCsv(r.valor),
                  r.fuera ? QStringLiteral("Sí") : QString()});
    }
    const Rendimiento r = rendimiento(t.harina(), t.trigo(), banda);
    csv.fila({QStringLiteral("Total del día"), dia(d), QString::number(t.ordenes()), numeroCsv(t.harina()),
              QString(), numeroCsv(t.trigo()), porcentajeCsv(r.valor),
              r.fuera && t.ordenes() > 0 ? QStringLiteral("Sí") : QString()});
    csv.cierra();
}

} // namespace

// The checks run in order, so only the first problem found is reported; a range of one day (hasta
// == desde) is accepted.
QString problemaDeRango(const QDate& desde, const QDate& hasta) {
    if (!desde.isValid()) return QStringLiteral("El día inicial no es una fecha válida.");
    if (!hasta.isValid()) return QStringLiteral("El día final no es una fecha válida.");
    if (hasta < desde)
        return QStringLiteral("El rango está invertido: el día final (%1) es anterior al inicial (%2).")
            .arg(dia(hasta), dia(desde));
    return {};
}

// *delCliente is set to true before the client check and to false before the flour check, so
// whichever message is returned, it names the right field; on an empty return it is false. Blank
// codes are not checked. Passing a null pointer is allowed.
QString problemaDeFiltro(const Filtro& f, bool* delCliente) {
    const QString cliente = f.cliente.trimmed();
    if (delCliente) *delCliente = true;
    if (!cliente.isEmpty() &&
        !SvcData::ExisteValor(QStringLiteral("VT_CLIENTES"), cliente, QStringLiteral("Codigo")))
        return QStringLiteral("El cliente %1 no existe: ningún cliente tiene ese código.").arg(cliente);
    const QString harina = f.harina.trimmed();
    if (delCliente) *delCliente = false;
    if (!harina.isEmpty() && !OrdenOP::ExisteTipoDeHarina(harina))
        return QStringLiteral("El tipo de harina %1 no existe: ninguna orden lo produce.").arg(harina);
    return {};
}

// The filter is copied into both closures, so the Informe can be drawn again later, for example by
// the preview, after the caller's filter is gone. ISO dates in the file name make saved copies
// sort by date.
Informe traza(const Filtro& f) {
    Informe i;
    i.titulo = QStringLiteral("Trazabilidad de la producción");
    i.nombreArchivo = QStringLiteral("Trazabilidad %1 a %2")
                          .arg(f.desde.toString(QStringLiteral("yyyy-MM-dd")),
                               f.hasta.toString(QStringLiteral("yyyy-MM-dd")));
    i.dibujo = [f](QPagedPaintDevice* d) { dibujaTraza(f, d); };
    i.csv = [f](const QString& archivo) { csvTraza(f, archivo); };
    return i;
}

Informe produccion(const QDate& d, const Banda& banda) {
    Informe i;
    i.titulo = QStringLiteral("Producción del día");
    i.nombreArchivo = QStringLiteral("Producción %1").arg(d.toString(QStringLiteral("yyyy-MM-dd")));
    i.dibujo = [d, banda](QPagedPaintDevice* p) { dibujaProduccion(d, banda, p); };
    i.csv = [d, banda](const QString& archivo) { csvProduccion(d, banda, archivo); };
    return i;
}

// Only the drawing is handed over; the preview draws it again on whatever device it needs.
void muestra(const Informe& informe) {
    SvcReporte::Muestra(informe.titulo, informe.nombreArchivo, informe.dibujo);
}

void escribePdf(const Informe& informe, const QString& archivo) {
    QSaveFile f(archivo);
    if (!f.open(QIODevice::WriteOnly))
        throw ErrorEjecucion(ErrorEjecucion::AccesoArchivo,
                             QStringLiteral("No se pudo escribir %1: %2").arg(archivo, f.errorString()),
                             QStringLiteral("Informes"));
    {
        QPdfWriter pdf(&f);
        SvcReporte::PreparaPdf(pdf, informe.titulo);
        informe.dibujo(&pdf);
    }
    if (!f.commit())
        throw ErrorEjecucion(ErrorEjecucion::AccesoArchivo,
                             QStringLiteral("No se pudo escribir %1: %2").arg(archivo, f.errorString()),
                             QStringLiteral("Informes"));
}

} // namespace Informes
