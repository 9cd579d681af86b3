// The check a start runs before writing when the previous session did not end cleanly
// (ArchivoEmbebido::revisa, PRAGMA quick_check through Qt's driver on the session's connection), on
// 10,000 and 1,000,000 orders, against the floor: the same PRAGMA on the same file straight through
// SQLite's C API. The two sides alternate and the median of the per-pair ratios is reported. A
// clean start runs no check (bench/esquema/arranque.sh). Run: bench_integridad [pairs]
#include "svclib/ArchivoEmbebido.h"
#include "svclib/SvcData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

#include <algorithm>

namespace {

void llena(qint64 n) {
    Conexion& c = SvcData::conexion();
    c.Execute(QStringLiteral("DELETE FROM V_MV_OPHarina"));
    Transaccion t(c);
    c.Execute(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO V_MV_OPHarina (IdOrden, FechaEmision, DiaMolienda, TipoDeHarina, Cantidad, "
            "DiaMezcla, TipoTrigo, CantidadTrigo, CantidadSilo1, CantidadSilo2, "
            "CliDestino1, CantidadDestino1, CliDestino2, CantidadDestino2, CliDestino3, CantidadDestino3, "
            "CliDestino4, CantidadDestino4, Observaciones) SELECT '0003' || substr('00000000' || i, -8) || "
            "'X', '01/12/2026', '01/12/2026', '000', 30000, '01/12/2026', 'T01', 40000, 20000, 20000, "
            "'C0001', 15000, 'C0002', 7500, 'C0003', 5000, 'C0004', 2500, 'orden ' || i FROM n")
            .arg(n));
    t.commit();
    c.Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

double programa() {
    QElapsedTimer t;
    t.start();
    const auto revision = ArchivoEmbebido::revisa(SvcData::conexion().db(), false);
    const double ms = t.nsecsElapsed() / 1e6;
    if (revision.estado != ArchivoEmbebido::Estado::Intacta) qFatal("la base de prueba no está intacta");
    return ms;
}

// The same PRAGMA, prepared and stepped on a connection of its own.
double motor(sqlite3* db) {
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check(10)", -1, &st, nullptr) != SQLITE_OK) qFatal("prepare");
    int filas = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        ++filas;
    sqlite3_finalize(st);
    const double ms = t.nsecsElapsed() / 1e6;
    if (filas != 1) qFatal("la base de prueba no está intacta");
    return ms;
}

double mediana(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void mide(QTextStream& out, const QString& ruta, qint64 ordenes, int pares) {
    llena(ordenes);
    sqlite3* db = nullptr;
    // Read-write, as the session's: on a read-only connection SQLite checks no CHECK constraint.
    if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        qFatal("open");
    programa(); // both sides start with the file in the system's cache
    motor(db);
    QList<double> p, m, r;
    for (int i = 0; i < pares; ++i) {
        const bool primeroPrograma = i % 2 == 0;
        const double a = primeroPrograma ? programa() : motor(db);
        const double b = primeroPrograma ? motor(db) : programa();
        p << (primeroPrograma ? a : b);
        m << (primeroPrograma ? b : a);
        r << p.last() / m.last();
    }
    sqlite3_close(db);
    const QFileInfo info(ruta);
    out << QStringLiteral("%1 orders (%2 MB): program %3 ms, sqlite3 C API %4 ms, median ratio %5\n")
               .arg(ordenes)
               .arg(info.size() / 1e6, 0, 'f', 0)
               .arg(mediana(p), 0, 'f', 1)
               .arg(mediana(m), 0, 'f', 1)
               .arg(mediana(r), 0, 'f', 2);
    out.flush();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int pares = argc > 1 ? std::max(1, atoi(argv[1])) : 11;
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("molino.db"));
    SvcData::parametros().BaseDatos = ruta;
    if (!SvcData::Conectar(true)) return 1;
    QTextStream out(stdout);
    mide(out, ruta, 10000, pares);
    mide(out, ruta, 1000000, pares);
    SvcData::Desconectar();
    return 0;
}
