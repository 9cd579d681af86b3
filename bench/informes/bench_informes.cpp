// The trace over one month (30,380 orders) of a table of 1,000,000, against the engine's floor:
//  - its data: the report's reading (every order and its totals) against the same statement
//    stepped through SQLite's C API on its own connection (bound: 2);
//  - its PDF: the program's (`Informes::escribePdf`) against the same statement stepped through
//    the C API and the same lines drawn by a minimal QPainter program on a QPdfWriter of the same
//    page and fonts (`PisoPdf` below; bound: 3), and the bytes per page of the two files
//    (bound: 2);
//  - the day's production PDF against its own floor of the same kind (bound: 3);
//  - the PDF's memory: the month may need at most 32 MiB more than its first three days.
// Each comparison alternates the two sides (which goes first too); the figure is the median of
// the per-pair ratios. Exit status 1 over a bound.
// Run: QT_QPA_PLATFORM=offscreen LC_ALL=es_AR.UTF-8 bench_informes [pairs]
#include "../Medida.h"
#include "../MotorSQLite.h"
#include "informes/Informes.h"
#include "svclib/SvcData.h"
#include "svclib/sqlite/FuncionesSQLite.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMap>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextStream>

#include <array>
#include <cmath>

namespace {

QTextStream out(stdout);

// 1,000,000 orders, 1,000 a milling day from 01/01/2024, two clients each, one in 50 annulled.
void llena() {
    Conexion& c = SvcData::conexion();
    c.Execute(QStringLiteral("DELETE FROM V_MV_OPHarina"));
    Transaccion t(c);
    c.Execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999) "
        "INSERT INTO V_MV_OPHarina (IdOrden, FechaEmision, DiaMolienda, TipoDeHarina, Cantidad, DiaMezcla, "
        "TipoTrigo, CantidadTrigo, Silo1, Silo2, Silo3, Silo4, CantidadSilo1, CantidadSilo2, CantidadSilo3, "
        "CantidadSilo4, CliDestino1, CantidadDestino1, CliDestino2, CantidadDestino2, anulado) "
        "SELECT '0003' || substr('00000000' || i, -8) || 'X', d, d, CASE i % 3 WHEN 0 THEN '000' WHEN 1 THEN "
        "'0000' ELSE 'Integral' END, 30000, d, 'Candeal', 40000, '1', '2', '3', '4', 10000, 10000, 15000, "
        "5000, "
        "'C00' || substr('0' || (1 + i % 20), -2), 20000, 'C00' || substr('0' || (1 + (i + 7) % 20), -2), "
        "10000, "
        "CASE WHEN i % 50 = 0 THEN 1 ELSE 0 END "
        "FROM (SELECT i, strftime('%d/%m/%Y', '2024-01-01', '+' || (i / 1000) || ' days') AS d FROM n)"));
    t.commit();
    c.Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

// Runs `f` once and returns the wall-clock time it took in milliseconds, read from the timer's
// nanosecond count.
template <class F> double ms(F&& f) {
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// The program's side of the data: every order read and added up, as the reports do.
int informe(const Informes::Filtro& f) {
    // Every row the report's reader yields is added into the totals, so the count returned covers
    // both kept and annulled orders; main compares it with the row count the C API reads for the
    // same statement.
    Informes::Lector l(f);
    Informes::Orden o;
    Informes::Totales t;
    while (l.siguiente(o))
        t.suma(o);
    return t.ordenes() + t.anuladas();
}

// The peak resident memory since the last reset, in MiB (Linux: /proc/self/status VmHWM).
double picoMiB() {
    // Returns -1 when the status file cannot be opened or has no VmHWM line, which happens on any
    // system without Linux's /proc.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:")) return l.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    return -1;
}

void reiniciaPico() {
    // Writing "5" to clear_refs makes Linux reset the peak resident size to the current one, so
    // the next VmHWM read covers only what follows; the reset is skipped silently if the file
    // cannot be opened.
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// Pages of a PDF written by Qt: its page objects.
int paginasDe(const QString& pdf) {
    // Returns 0 for an unreadable file; compara clamps page counts to at least 1 before dividing
    // by them.
    QFile f(pdf);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray b = f.readAll();
    int n = 0;
    // Each "/Type /Page" match counts unless the byte after its 11 characters is 's', which leaves
    // out the "/Type /Pages" node of the page tree.
    for (qsizetype i = b.indexOf("/Type /Page"); i >= 0; i = b.indexOf("/Type /Page", i + 1))
        if (b.mid(i + 11, 1) != "s") ++n;
    return n;
}

// The floor of a report on paper: its lines drawn by a minimal QPainter program. The same page
// (A4, 15 mm margins, 300 dpi), the same fonts and pen per style, the same positions and line
// heights, a header and footer on each page; each cell drawn once at its baseline, one font
// object per style set only when the style changes, a right-aligned cell placed by its width.
class PisoPdf {
public:
    // The order matters: the values index m_fuentes and m_medidas, and the constructor loops from
    // Normal to Pequeno over all five.
    enum Estilo { Normal, Negrita, Titulo, Marca, Pequeno };

    // The printed-at stamp is taken once here, so every page's footer shows the same time.
    PisoPdf(QPdfWriter& pdf, const QStringList& encabezado)
        : m_pdf(pdf)
        , m_encabezado(encabezado)
        , m_impreso(QStringLiteral("Impreso el ") +
                    QLocale().toString(QDateTime::currentDateTime(), QStringLiteral("dd/MM/yyyy HH:mm"))) {
        // The paint rectangle is the A4 page less the writer's margins, in points: with 15 mm
        // margins it is 180 mm, about 510 points, wide; cell fractions and the footer position are
        // measured against it.
        const QRectF util = pdf.pageLayout().paintRectPoints();
        m_ancho = util.width();
        m_alto = util.height();
        for (int e = Normal; e <= Pequeno; ++e) {
            QFont f(QStringLiteral("DejaVu Sans"));
            f.setStyleStrategy(QFont::PreferNoShaping);
            f.setPixelSize(e == Titulo ? 14 : (e == Pequeno ? 7 : 9));
            f.setBold(e == Titulo || e == Negrita);
            m_fuentes[e] = f;
            // Metrics are taken on the writer as paint device, so the widths used for right
            // alignment and centring match what the painter draws on it.
            m_medidas[e] = QFontMetricsF(f, &pdf);
        }
        // The painter must be active before pagina draws the first header.
        m_p.begin(&pdf);
        pagina();
    }

    struct Celda {
        QString texto;
        double desde, hasta;
        bool derecha = false;
    };

    // Line heights in points: 20 for a title, 10 for small print, 12.5 for the other styles.
    static double alto(Estilo e) { return e == Titulo ? 20 : (e == Pequeno ? 10 : 12.5); }

    void linea(const QList<Celda>& celdas, Estilo e = Normal) {
        // Reserving first moves a line that would cross the footer area to a new page instead of
        // splitting it.
        reserva(alto(e));
        estilo(e);
        const QFontMetricsF& m = m_medidas[e];
        // The text box (ascent plus descent) is centred in the line height, then the ascent is
        // added to reach the baseline: with ascent 7 and descent 2 in a 12.5-point line the
        // baseline sits 1.75 + 7 = 8.75 points below m_y.
        const double base = m_y + (alto(e) - m.ascent() - m.descent()) / 2 + m.ascent();
        for (const Celda& c : celdas) {
            // Cell bounds are fractions of the usable width; a right-aligned cell ends 3 points
            // short of its right bound, e.g. hasta 0.8 on 510 points puts the text's end at 405
            // points.
            const double x =
                c.derecha ? c.hasta * m_ancho - 3 - m.horizontalAdvance(c.texto) : c.desde * m_ancho;
            m_p.drawText(QPointF(x, base), c.texto);
        }
        m_y += alto(e);
    }
    // One left-aligned cell spanning the whole width.
    void texto(const QString& t, Estilo e = Normal) { linea({{t, 0, 1}}, e); }
    void centrado(const QString& t, Estilo e) {
        reserva(alto(e));
        estilo(e);
        const QFontMetricsF& m = m_medidas[e];
        m_p.drawText(QPointF((m_ancho - m.horizontalAdvance(t)) / 2,
                             m_y + (alto(e) - m.ascent() - m.descent()) / 2 + m.ascent()),
                     t);
        m_y += alto(e);
    }
    void regla() {
        reserva(3);
        m_p.setPen(m_linea);
        // The rule's pen replaces the style's, so forgetting the cached style makes the next
        // estilo call set font and pen again.
        m_estilo = -1;
        m_p.drawLine(QPointF(0, m_y + 1.5), QPointF(m_ancho, m_y + 1.5));
        m_y += 3;
    }
    void espacio(double puntos) {
        m_y += puntos;
        // Unlike reserva, this breaks the page after moving; the bottom 14 points of each page are
        // kept for the footer.
        if (m_y > m_alto - 14) pagina();
    }
    void reserva(double puntos) {
        if (m_y + puntos > m_alto - 14) pagina();
    }

private:
    void estilo(int e) {
        // Font and pen are set only when the style changes; Marca draws in dark red, every other
        // style in black.
        if (e == m_estilo) return;
        m_p.setFont(m_fuentes[e]);
        m_p.setPen(e == Marca ? QColor(0xc0, 0, 0) : QColor(Qt::black));
        m_estilo = e;
    }
    void pagina() {
        // The writer already holds its first page, so only the second and later calls add one;
        // m_pagina is then the number of the page being started.
        if (m_pagina++ > 0) m_pdf.newPage();
        m_p.resetTransform();
        // After the reset, one unit is one point at the writer's resolution (300 dpi gives a scale
        // of 300/72, about 4.17), which all the class's coordinates assume.
        m_p.scale(m_pdf.logicalDpiX() / 72.0, m_pdf.logicalDpiY() / 72.0);
        m_y = 0;
        // The header list needs at least three entries; an empty first entry draws no line.
        if (!m_encabezado[0].isEmpty()) texto(m_encabezado[0], Negrita);
        centrado(m_encabezado[1], Titulo);
        texto(m_encabezado[2]);
        estilo(Pequeno);
        const QFontMetricsF& m = m_medidas[Pequeno];
        const QString numero = QStringLiteral("Página %1").arg(m_pagina);
        // Page number at the bottom right and the printed-at stamp at the bottom left, both on the
        // baseline that puts their descenders at the page's lower edge.
        m_p.drawText(QPointF(m_ancho - m.horizontalAdvance(numero), m_alto - m.descent()), numero);
        m_p.drawText(QPointF(0, m_alto - m.descent()), m_impreso);
        regla();
        espacio(4);
    }

    QPdfWriter& m_pdf;
    QPainter m_p;
    QStringList m_encabezado;
    QString m_impreso;
    std::array<QFont, 5> m_fuentes;
    // QFontMetricsF has no default constructor, so the array starts with metrics of a default font
    // that the constructor replaces.
    std::array<QFontMetricsF, 5> m_medidas{QFontMetricsF(QFont()), QFontMetricsF(QFont()),
                                           QFontMetricsF(QFont()), QFontMetricsF(QFont()),
                                           QFontMetricsF(QFont())};
    QPen m_linea{Qt::black, 0.5};
    double m_ancho = 0, m_alto = 0, m_y = 0;
    int m_pagina = 0;
    int m_estilo = -1;
};

// Columns of Informes::sentencia's statement, as the floor reads them.
QString texto(sqlite3_stmt* st, int c) {
    // A NULL column gives an empty string; the text pointer is fetched before its byte count, and
    // the value is trimmed.
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(st, c)).trimmed() : QString();
}

QString kilos(double v) {
    // Under the es_AR default locale set in main, whole kilograms print without decimals and any
    // other value with four: 30000 gives "30.000" and 2.5 gives "2,5000".
    return QLocale().toString(v, 'f', v == std::floor(v) ? 0 : 4);
}

QString parte(double p, double total) {
    // A zero total prints "-" rather than dividing; otherwise 30000 of 40000 gives "75,00 %".
    return total == 0 ? QStringLiteral("-")
                      : QLocale().toString(100.0 * p / total, 'f', 2) + QStringLiteral(" %");
}

QString id(const QString& i) {
    // Only 13-character ids are split 4-8-1: "000300000042X" becomes "0003-00000042-X"; any other
    // length is shown as it is.
    return i.size() != 13 ? i : i.left(4) + u'-' + i.mid(4, 8) + u'-' + i.right(1);
}

// Per-key accumulator for the trace's totals; only client totals fill in a name.
struct Suma {
    QString nombre;
    double cantidad = 0;
    int ordenes = 0;
};

QString encabezadoTraza(const Informes::Filtro& f) {
    return QStringLiteral("Días de molienda del %1 al %2 · Sin anuladas")
        .arg(f.desde.toString(QStringLiteral("dd/MM/yyyy")), f.hasta.toString(QStringLiteral("dd/MM/yyyy")));
}

// A floor's PDF: its file and writer, set up as the reports set theirs (A4, 15 mm, 300 dpi).
struct PdfDelPiso {
    QFile archivo;
    // The file is declared first, so it exists when the writer is given its address and outlives
    // the writer on destruction.
    QPdfWriter pdf{&archivo};
    PdfDelPiso(const QString& ruta, const QString& titulo)
        : archivo(ruta) {
        // A file that cannot be opened ends the run at once.
        if (!archivo.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(ruta));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        pdf.setResolution(300);
        pdf.setTitle(titulo);
    }
};

// The report's statement for `f`, prepared and bound through the C API.
struct ConsultaDelPiso : MotorSQLite::Sentencia {
    ConsultaDelPiso(sqlite3* db, const Informes::Sentencia& s)
        : Sentencia(db, s.sql) {
        // The filter's values are bound to the statement once, at construction.
        liga(s.valores);
    }
};

// The trace's floor: the statement stepped through the C API, each order drawn as the report's
// lines, then the totals.
int pisoTraza(sqlite3* db, const Informes::Filtro& f, const QString& archivo) {
    ConsultaDelPiso st(db, Informes::sentencia(f));
    PdfDelPiso salida(archivo, QStringLiteral("Trazabilidad de la producción"));
    int ordenes = 0;
    {
        // The painter lives in this inner block, so it finishes the PDF before the writer and its
        // file are destroyed at the end of the function.
        PisoPdf h(salida.pdf,
                  {QString(), QStringLiteral("Trazabilidad de la producción"), encabezadoTraza(f)});
        const double alto = PisoPdf::alto(PisoPdf::Normal);
        QMap<QString, Suma> harinas, silos, clientes;
        double harina = 0, trigo = 0;
        st.lee([&](sqlite3_stmt* r) {
            ++ordenes;
            // Columns as read here: 0 id, 1 day, 2 flour type, 3 flour quantity, 4 wheat type, 5
            // wheat quantity, 6 + 2n and 7 + 2n silo n's code and quantity, 14 + 3n to 16 + 3n
            // destination n's client code, name and quantity.
            const double cantidad = sqlite3_column_double(r, 3), cantidadTrigo = sqlite3_column_double(r, 5);
            QList<std::array<QString, 3>> destinos;
            for (int n = 0; n < 4; ++n)
                if (const QString c = texto(r, 14 + 3 * n); !c.isEmpty())
                    destinos.append({c, texto(r, 15 + 3 * n), kilos(sqlite3_column_double(r, 16 + 3 * n))});
            // Room for the order line, the silo line, at least one client line and a rule, so an
            // order is never split across pages: with two destinations 12.5 × 4 + 3 = 53 points.
            h.reserva(alto * (2 + std::max<qsizetype>(1, destinos.size())) + 3);
            h.linea({{QStringLiteral("Orden ") + id(texto(r, 0)), 0, 0.25},
                     {QStringLiteral("Día ") + texto(r, 1), 0.25, 0.42},
                     {QStringLiteral("Harina %1: %2 kg").arg(texto(r, 2), kilos(cantidad)), 0.42, 0.72},
                     {QStringLiteral("Trigo %1: %2 kg").arg(texto(r, 4), kilos(cantidadTrigo)), 0.72, 1}},
                    PisoPdf::Negrita);
            // The label takes 0 to 0.08 of the width, and each of the four silos 0.23 after it,
            // the last ending at 1.
            QList<PisoPdf::Celda> fila{{QStringLiteral("Silos"), 0, 0.08}};
            for (int n = 0; n < 4; ++n) {
                const double q = sqlite3_column_double(r, 7 + 2 * n);
                const QString codigo = texto(r, 6 + 2 * n);
                fila.append({QStringLiteral("%1: %2 kg (%3)").arg(codigo, kilos(q), parte(q, cantidadTrigo)),
                             0.08 + n * 0.23, 0.08 + (n + 1) * 0.23});
                // All four silos are printed, but only those with a non-zero quantity enter the
                // silo totals.
                if (q != 0) {
                    silos[codigo].cantidad += q;
                    ++silos[codigo].ordenes;
                }
            }
            h.linea(fila);
            for (qsizetype i = 0; i < destinos.size(); ++i) {
                h.linea({{i == 0 ? QStringLiteral("Clientes") : QString(), 0, 0.1},
                         {destinos[i][0], 0.1, 0.25},
                         {destinos[i][1], 0.25, 0.75},
                         {destinos[i][2] + QStringLiteral(" kg"), 0.75, 1, true}});
                // Client totals are keyed by code, and the name last read for a code is the one
                // kept; the quantity is re-read from its column rather than taken from the
                // formatted text.
                Suma& c = clientes[destinos[i][0]];
                c.nombre = destinos[i][1];
                c.cantidad += sqlite3_column_double(r, 16 + 3 * int(i));
                ++c.ordenes;
            }
            h.regla();
            harinas[texto(r, 2)].cantidad += cantidad;
            ++harinas[texto(r, 2)].ordenes;
            harina += cantidad;
            trigo += cantidadTrigo;
        });
        // Each block reserves four lines so its title and column header do not end a page alone;
        // QMap iterates in key order, so rows come sorted by key.
        const auto bloque = [&](const QString& titulo, const QMap<QString, Suma>& m) {
            h.espacio(8);
            h.reserva(alto * 4);
            h.texto(titulo, PisoPdf::Negrita);
            h.linea({{QStringLiteral("Clave"), 0, 0.4},
                     {QStringLiteral("Órdenes"), 0.4, 0.55, true},
                     {QStringLiteral("Cantidad (kg)"), 0.55, 0.8, true}},
                    PisoPdf::Negrita);
            for (auto i = m.cbegin(); i != m.cend(); ++i)
                h.linea({{i.key() + u' ' + i->nombre, 0, 0.4},
                         {QString::number(i->ordenes), 0.4, 0.55, true},
                         {kilos(i->cantidad), 0.55, 0.8, true}});
        };
        bloque(QStringLiteral("Totales por tipo de harina"), harinas);
        bloque(QStringLiteral("Totales por silo"), silos);
        bloque(QStringLiteral("Totales por cliente"), clientes);
        h.espacio(8);
        h.regla();
        h.texto(QStringLiteral("Total: %1 órdenes · Harina %2 kg · Trigo %3 kg")
                    .arg(ordenes)
                    .arg(kilos(harina), kilos(trigo)),
                PisoPdf::Negrita);
    }
    // The caller compares this count with the report's own and stops the run when they differ.
    return ordenes;
}

// The day's production floor: one line per order with its rate, then the day's total.
int pisoProduccion(sqlite3* db, const QDate& dia, const QString& archivo) {
    Informes::Filtro f;
    // A one-day filter: the same day at both ends.
    f.desde = f.hasta = dia;
    ConsultaDelPiso st(db, Informes::sentencia(f));
    PdfDelPiso salida(archivo, QStringLiteral("Producción del día"));
    int ordenes = 0;
    {
        PisoPdf h(salida.pdf, {QString(), QStringLiteral("Producción del día"),
                               QStringLiteral("Día de molienda %1 · Banda de rendimiento: 70,00 % a 80,00 %")
                                   .arg(dia.toString(QStringLiteral("dd/MM/yyyy")))});
        // Boundaries of the seven columns; cells 2, 4 and 5 (the two quantities and the rate) are
        // right-aligned, and a row may have at most seven cells.
        const QList<double> x{0, 0.19, 0.3, 0.42, 0.53, 0.65, 0.79, 1};
        auto fila = [&](const QStringList& t, PisoPdf::Estilo e) {
            QList<PisoPdf::Celda> c;
            for (int i = 0; i < t.size(); ++i)
                c.append({t[i], x[i], x[i + 1], i == 2 || i == 4 || i == 5});
            h.linea(c, e);
        };
        fila({QStringLiteral("Orden"), QStringLiteral("Harina"), QStringLiteral("Harina (kg)"),
              QStringLiteral("Trigo"), QStringLiteral("Trigo (kg)"), QStringLiteral("Rendimiento"),
              QString()},
             PisoPdf::Negrita);
        h.regla();
        double harina = 0, trigo = 0;
        st.lee([&](sqlite3_stmt* r) {
            ++ordenes;
            const double q = sqlite3_column_double(r, 3), t = sqlite3_column_double(r, 5);
            // A zero wheat quantity counts as out of band without dividing; every filled row has
            // 30000 of 40000 kg, 75 %, so none is marked on this data.
            const bool fuera = t == 0 || 100 * q / t < 70 || 100 * q / t > 80;
            fila({id(texto(r, 0)), texto(r, 2), kilos(q), texto(r, 4), kilos(t), parte(q, t),
                  fuera ? QStringLiteral("FUERA DE BANDA") : QString()},
                 fuera ? PisoPdf::Marca : PisoPdf::Normal);
            harina += q;
            trigo += t;
        });
        h.regla();
        fila({QStringLiteral("Total del día"), QString(), kilos(harina), QString(), kilos(trigo),
              parte(harina, trigo), QString()},
             PisoPdf::Negrita);
        h.texto(QStringLiteral("Órdenes del día: %1").arg(ordenes));
    }
    return ordenes;
}

struct Par {
    double programa, piso, razon, bytesPagina;
    int paginasPrograma, paginasPiso;
};

// The program's PDF and the floor's, alternated; medians, the median of the per-pair ratios of
// time and the ratio of bytes per page.
template <class P, class F> Par compara(int pares, const QString& carpeta, P&& programa, F&& piso) {
    // Both files are removed before each pair so every run writes a new file; the files of the
    // last pair stay for the page and size figures.
    const QString a = carpeta + QStringLiteral("/programa.pdf"), b = carpeta + QStringLiteral("/piso.pdf");
    QList<double> tp, tf, r;
    for (int i = 0; i < pares; ++i) {
        QFile::remove(a);
        QFile::remove(b);
        double x, y;
        // Even pairs run the program first and odd pairs the floor first, so going first or second
        // weighs on both sides alike.
        if (i % 2 == 0) {
            x = ms([&] { programa(a); });
            y = ms([&] { piso(b); });
        } else {
            y = ms([&] { piso(b); });
            x = ms([&] { programa(a); });
        }
        tp << x;
        tf << y;
        r << x / y;
    }
    Par p{Medida::mediana(tp), Medida::mediana(tf), Medida::mediana(r), 0, paginasDe(a), paginasDe(b)};
    // The ratio of bytes per page: the program's file size over its pages divided by the floor's;
    // pages are clamped to 1, so an empty count divides by 1.
    p.bytesPagina = (double(QFileInfo(a).size()) / std::max(1, p.paginasPrograma)) /
                    (double(QFileInfo(b).size()) / std::max(1, p.paginasPiso));
    out << QStringLiteral("  program %1 ms, %2 pages, %3 MiB (%4 KiB a page); floor %5 ms, %6 pages, %7 MiB "
                          "(%8 KiB a page)\n")
               .arg(p.programa, 0, 'f', 0)
               .arg(p.paginasPrograma)
               .arg(QFileInfo(a).size() / 1048576.0, 0, 'f', 1)
               .arg(QFileInfo(a).size() / 1024.0 / std::max(1, p.paginasPrograma), 0, 'f', 2)
               .arg(p.piso, 0, 'f', 0)
               .arg(p.paginasPiso)
               .arg(QFileInfo(b).size() / 1048576.0, 0, 'f', 1)
               .arg(QFileInfo(b).size() / 1024.0 / std::max(1, p.paginasPiso), 0, 'f', 2)
        << Qt::flush;
    return p;
}

} // namespace

int main(int argc, char** argv) {
    // Set before the application is built so that Qt uses the offscreen platform without a
    // display, replacing any value given.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Both sides format numbers with this locale, so the program's figures and the floor's print
    // the same text.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    const int pares = Medida::pares(argc, argv, 5);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("bench.db"));
    SvcData::parametros().BaseDatos = ruta;
    if (!SvcData::Conectar(true)) return 1;
    const double llenado = ms(llena);
    out << QStringLiteral("1,000,000 orders written in %1 s\n").arg(llenado / 1000, 0, 'f', 1) << Qt::flush;

    sqlite3* db = nullptr;
    // The floor reads through its own read-only connection, apart from the session's.
    if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        qFatal("open");
    registraPlegadoLatino(db);

    Informes::Filtro mes;
    // March 2025 begins 366 + 31 + 28 = 425 days after 01/01/2024, so it holds filled rows 425,000
    // to 455,999: 31,000 orders, 620 of them annulled.
    mes.desde = QDate(2025, 3, 1);
    mes.hasta = QDate(2025, 3, 31);
    const Informes::Sentencia s = Informes::sentencia(mes);
    const int filas = informe(mes); // warms the page cache for both sides
    // Before any timing, both sides must read the same number of rows for the same statement and
    // values.
    if (MotorSQLite::lee(db, s.sql, s.valores) != filas) qFatal("the two sides read different rows");
    QList<double> propio, motor, razones;
    // At least 7 pairs are run for the data even when fewer are asked for.
    for (int i = 0; i < std::max(7, pares); ++i) {
        double a, b;
        if (i % 2 == 0) {
            a = ms([&] { informe(mes); });
            b = ms([&] { MotorSQLite::lee(db, s.sql, s.valores); });
        } else {
            b = ms([&] { MotorSQLite::lee(db, s.sql, s.valores); });
            a = ms([&] { informe(mes); });
        }
        propio << a;
        motor << b;
        razones << a / b;
    }
    const double razonDatos = Medida::mediana(razones);
    out << QStringLiteral("trace data, %1 orders of 1,000,000: report %2 ms, engine %3 ms (medians), "
                          "median per-pair ratio %4 (bound 2)\n")
               .arg(filas)
               .arg(Medida::mediana(propio), 0, 'f', 1)
               .arg(Medida::mediana(motor), 0, 'f', 1)
               .arg(razonDatos, 0, 'f', 2)
        << Qt::flush;

    out << QStringLiteral("PDF of the month's trace (%1 orders), %2 pairs:\n").arg(filas).arg(pares)
        << Qt::flush;
    const Par traza = compara(
        pares, dir.path(), [&](const QString& a) { Informes::escribePdf(Informes::traza(mes), a); },
        [&](const QString& b) {
            // Unlike the production floor, the trace floor's count is checked on every run.
            if (pisoTraza(db, mes, b) != filas) qFatal("the floor read other rows");
        });
    out << QStringLiteral(
               "  median per-pair ratio %1 (bound 3); bytes per page %2 of the floor's (bound 2)\n")
               .arg(traza.razon, 0, 'f', 2)
               .arg(traza.bytesPagina, 0, 'f', 2)
        << Qt::flush;

    // 4 March 2025 is day 428 of the fill, so it holds orders 428,000 to 428,999: 1,000, 20 of
    // them annulled.
    const QDate dia(2025, 3, 4);
    out << QStringLiteral("PDF of the day's production (%1), %2 pairs:\n")
               .arg(dia.toString(QStringLiteral("dd/MM/yyyy")))
               .arg(std::max(pares, 7))
        << Qt::flush;
    const Par produccion = compara(
        std::max(pares, 7), dir.path(),
        [&](const QString& a) { Informes::escribePdf(Informes::produccion(dia, Informes::Banda{}), a); },
        [&](const QString& b) { pisoProduccion(db, dia, b); });
    out << QStringLiteral(
               "  median per-pair ratio %1 (bound 3); bytes per page %2 of the floor's (bound 2)\n")
               .arg(produccion.razon, 0, 'f', 2)
               .arg(produccion.bytesPagina, 0, 'f', 2)
        << Qt::flush;
    // The C-API connection is closed before the memory figures are taken.
    sqlite3_close(db);

    Informes::Filtro tercio = mes;
    // The first three days of March hold 3,000 of the month's rows.
    tercio.hasta = QDate(2025, 3, 3);
    QList<double> picos;
    // The three days run first and the month second, so picos[0] and picos[1] are their peaks in
    // that order.
    for (const auto& [nombre, f] :
         {std::pair{QStringLiteral("3 days"), tercio}, std::pair{QStringLiteral("month"), mes}}) {
        const QString pdf = dir.filePath(QStringLiteral("traza.pdf"));
        QFile::remove(pdf);
        // After the reset, the first read is about the resident size at that moment, and the
        // second is the peak reached while writing this PDF.
        reiniciaPico();
        const double antes = picoMiB();
        const double t = ms([&] { Informes::escribePdf(Informes::traza(f), pdf); });
        picos << picoMiB();
        out << QStringLiteral("PDF of the trace, %1: %2 s, %3 MiB file, peak RSS %4 MiB (before %5 MiB)\n")
                   .arg(nombre)
                   .arg(t / 1000, 0, 'f', 1)
                   .arg(QFileInfo(pdf).size() / 1048576.0, 0, 'f', 1)
                   .arg(picos.last(), 0, 'f', 0)
                   .arg(antes, 0, 'f', 0)
            << Qt::flush;
    }
    SvcData::Desconectar();
    // The month may peak at most 32 MiB above the three days, bounding how memory grows with the
    // report's length.
    const bool memoriaAcotada = picos[1] <= picos[0] + 32;
    out << QStringLiteral("PDF memory: month %1 MiB against 3 days %2 MiB (bound: at most 32 MiB more)\n")
               .arg(picos[1], 0, 'f', 0)
               .arg(picos[0], 0, 'f', 0);
    // The exit status is 1 when any of the six figures is over its bound, 0 otherwise.
    const bool dentro = razonDatos <= 2 && traza.razon <= 3 && traza.bytesPagina <= 2 &&
                        produccion.razon <= 3 && produccion.bytesPagina <= 2 && memoriaAcotada;
    if (!dentro) out << "a figure is over its bound\n";
    return dentro ? 0 : 1;
}
