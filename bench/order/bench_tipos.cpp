// The flour-type pick list's query (each value once, a recursive query that seeks the column's
// index from one value to the next) on 1,000,000 orders of 20 types, run through Qt's driver as
// the pick list runs it, against the engine's floor: the same statement text prepared, stepped and
// finalized through SQLite's C API on the same connection. Sides alternate; median of per-pair ratios; exit
// status 1 over 2. For scale it also prints the query on 1,000 orders and the GROUP BY that read
// every order. Run: bench_tipos [pairs]
#include "../Medida.h"
#include "../MotorSQLite.h"
#include "order/datos/OrdenOP.h"
#include "svclib/SvcData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

QTextStream out(stdout);

void ejecuta(const QString& sql) {
    SvcData::conexion().Execute(sql);
}

// `n` orders in `tabla`, flour types "Tipo 00" to "Tipo 19" in turn.
void llena(const QString& tabla, int n) {
    Transaccion t(SvcData::conexion());
    ejecuta(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO %2 (IdOrden, TipoDeHarina) SELECT '0003' || substr('00000000' || i, -8) "
                       "|| 'X', 'Tipo ' || substr('0' || (i % 20), -2) FROM n")
            .arg(n)
            .arg(tabla));
    t.commit();
}

// A second table of orders as the schema builds it (columns, collations, indexes).
void creaTablaChica() {
    QSqlQuery q(SvcData::conexion().db());
    q.exec(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = 'V_MV_OPHarina' AND sql IS NOT NULL"));
    QStringList ddl;
    while (q.next())
        ddl << q.value(0).toString();
    for (QString s : ddl)
        ejecuta(s.replace(QStringLiteral("V_MV_OPHarina"), QStringLiteral("Chica"))
                    .replace(QStringLiteral("IX_OPHarina_"), QStringLiteral("IX_Chica_")));
}

double ms(const QString& sql, int filas) {
    QElapsedTimer reloj;
    reloj.start();
    QSqlQuery q(SvcData::conexion().db());
    q.setForwardOnly(true);
    q.exec(sql);
    int n = 0;
    while (q.next())
        (void)q.value(0).toString(), ++n;
    const double t = double(reloj.nsecsElapsed()) / 1e6;
    if (n != filas) {
        out << "wrong rows: " << n << " of " << sql << '\n';
        std::exit(2);
    }
    return t;
}

// The engine's floor: the same statement text straight on SQLite's C API on the same connection
// (prepared, stepped, finalized, as the program sends it each time), every value read as text.
double piso(const QString& sql, int filas) {
    QElapsedTimer reloj;
    reloj.start();
    const int n = MotorSQLite::lee(MotorSQLite::de(SvcData::conexion().db()), sql);
    const double t = double(reloj.nsecsElapsed()) / 1e6;
    if (n != filas) {
        out << "floor: wrong rows " << n << '\n';
        std::exit(2);
    }
    return t;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int pares = Medida::pares(argc, argv, 15);
    QTemporaryDir dir;
    SvcData::parametros().BaseDatos = dir.filePath(QStringLiteral("bench.db"));
    if (!SvcData::Conectar(true)) return 1;
    ejecuta(QStringLiteral("DELETE FROM V_MV_OPHarina"));
    creaTablaChica();
    llena(QStringLiteral("V_MV_OPHarina"), 1000000);
    llena(QStringLiteral("Chica"), 1000);
    ejecuta(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    const QString titulo = QStringLiteral("Tipo de Harina");
    const QString grande =
        SvcData::conexion().traduce(OrdenOP::ConsultaDeValores(QStringLiteral("TipoDeHarina"), titulo));
    QString chica = grande;
    chica.replace(QStringLiteral("V_MV_OPHarina"), QStringLiteral("Chica"));
    const QString agrupada = SvcData::conexion().traduce(
        QStringLiteral("SELECT TipoDeHarina AS [%1] FROM V_MV_OPHarina GROUP BY TipoDeHarina").arg(titulo));
    ms(grande, 20), piso(grande, 20), ms(chica, 20), ms(agrupada, 20);
    QList<double> g, f, c, a, razones;
    for (int p = 0; p < pares; ++p) {
        // Which side goes first alternates too.
        const auto consulta = [&] { g << Medida::msPorVez([&] { ms(grande, 20); }); };
        const auto elMotor = [&] { f << Medida::msPorVez([&] { piso(grande, 20); }); };
        if (p % 2 == 0) {
            consulta();
            elMotor();
        } else {
            elMotor();
            consulta();
        }
        razones << g.last() / f.last();
        c << Medida::msPorVez([&] { ms(chica, 20); });
        a << ms(agrupada, 20);
    }
    const double razon = Medida::mediana(razones);
    out << QStringLiteral(
               "flour types, 20 values, 1,000,000 orders: pick list query through Qt's driver %1 ms, "
               "the same statement on SQLite's C API %2 ms, median ratio %3 (bound 2); the "
               "query on 1,000 orders %4 ms; every order read (GROUP BY) %5 ms\n")
               .arg(Medida::mediana(g), 0, 'f', 3)
               .arg(Medida::mediana(f), 0, 'f', 3)
               .arg(razon, 0, 'f', 2)
               .arg(Medida::mediana(c), 0, 'f', 3)
               .arg(Medida::mediana(a), 0, 'f', 1);
    out.flush();
    SvcData::Desconectar();
    return razon <= 2.0 ? 0 : 1;
}
