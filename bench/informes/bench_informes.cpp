// The trace over one month (about 31,000 orders) of a table of 1,000,000: the report's reading
// (every order and its totals) against the same statement stepped straight through SQLite's C
// API on its own connection, alternated, median of the per-pair ratios (bound: 2). Then the
// PDF of that month and of its first three days, with the peak memory of each: drawn page by
// page, the month may need at most 32 MiB more than the three days (bound).
// Run: QT_QPA_PLATFORM=offscreen LC_ALL=es_AR.UTF-8 bench_informes
#include "informes/Informes.h"
#include "svclib/SvcData.h"
#include "svclib/sqlite/FuncionesSQLite.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <sqlite3.h>

namespace {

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
}

double ms(QElapsedTimer& t) {
    return t.nsecsElapsed() / 1e6;
}

double mediana(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The program's side: every order read and added up, as the reports do.
int informe(const Informes::Filtro& f) {
    Informes::Lector l(f);
    Informes::Orden o;
    Informes::Totales t;
    while (l.siguiente(o))
        t.suma(o);
    return t.ordenes() + t.anuladas();
}

// The engine's side: the same statement and values, every column of every row read as text.
int directo(sqlite3* db, const Informes::Sentencia& s) {
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = s.sql.toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(db));
    QList<QByteArray> valores;
    for (const QVariant& v : s.valores)
        valores << v.toString().toUtf8();
    for (int i = 0; i < valores.size(); ++i)
        sqlite3_bind_text(st, i + 1, valores[i].constData(), int(valores[i].size()), SQLITE_STATIC);
    int filas = 0;
    const int columnas = sqlite3_column_count(st);
    std::size_t bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++filas;
        for (int c = 0; c < columnas; ++c) {
            if (sqlite3_column_text(st, c)) bytes += std::size_t(sqlite3_column_bytes(st, c));
        }
    }
    sqlite3_finalize(st);
    return bytes > 0 ? filas : -1;
}

// The peak resident memory since the last reset, in MiB (Linux: /proc/self/status VmHWM).
double picoMiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:")) return l.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    return -1;
}

void reiniciaPico() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("bench.db"));
    SvcData::parametros().BaseDatos = ruta;
    if (!SvcData::Conectar(true)) return 1;
    QTextStream out(stdout);
    QElapsedTimer reloj;
    reloj.start();
    llena();
    out << QStringLiteral("1,000,000 orders written in %1 s\n").arg(ms(reloj) / 1000, 0, 'f', 1) << Qt::flush;

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        qFatal("open");
    registraPlegadoLatino(db);

    Informes::Filtro mes;
    mes.desde = QDate(2025, 3, 1);
    mes.hasta = QDate(2025, 3, 31);
    const Informes::Sentencia s = Informes::sentencia(mes);
    const int filas = informe(mes); // warms the page cache for both sides
    if (directo(db, s) != filas) qFatal("the two sides read different rows");
    QList<double> propio, motor, razones;
    for (int i = 0; i < 7; ++i) {
        reloj.restart();
        informe(mes);
        propio << ms(reloj);
        reloj.restart();
        directo(db, s);
        motor << ms(reloj);
        razones << propio.last() / motor.last();
    }
    sqlite3_close(db);
    const double razon = mediana(razones);
    out << QStringLiteral("trace data, %1 orders of 1,000,000: report %2 ms, engine %3 ms (medians), "
                          "median per-pair ratio %4 (bound 2)\n")
               .arg(filas)
               .arg(mediana(propio), 0, 'f', 1)
               .arg(mediana(motor), 0, 'f', 1)
               .arg(razon, 0, 'f', 2)
        << Qt::flush;

    Informes::Filtro tercio = mes;
    tercio.hasta = QDate(2025, 3, 3);
    QList<double> picos;
    for (const auto& [nombre, f] :
         {std::pair{QStringLiteral("3 days"), tercio}, std::pair{QStringLiteral("month"), mes}}) {
        const QString pdf = dir.filePath(QStringLiteral("traza.pdf"));
        reiniciaPico();
        const double antes = picoMiB();
        reloj.restart();
        Informes::escribePdf(Informes::traza(f), pdf);
        const double t = ms(reloj);
        picos << picoMiB();
        out << QStringLiteral("PDF of the trace, %1: %2 s, %3 MiB file, peak RSS %4 MiB (before %5 MiB)\n")
                   .arg(nombre)
                   .arg(t / 1000, 0, 'f', 1)
                   .arg(QFileInfo(pdf).size() / 1048576.0, 0, 'f', 1)
                   .arg(picoMiB(), 0, 'f', 0)
                   .arg(antes, 0, 'f', 0)
            << Qt::flush;
    }
    SvcData::Desconectar();
    const bool memoriaAcotada = picos[1] <= picos[0] + 32;
    out << QStringLiteral("PDF memory: month %1 MiB against 3 days %2 MiB (bound: at most 32 MiB more)\n")
               .arg(picos[1], 0, 'f', 0)
               .arg(picos[0], 0, 'f', 0);
    return razon <= 2 && memoriaAcotada ? 0 : 1;
}
