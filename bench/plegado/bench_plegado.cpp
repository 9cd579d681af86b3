// Codes in the embedded file's canonical form against the engine's floor. The program writes a
// code (padded, accented, in any case) through its canonical form and looks it up through the
// statement its dialect writes for a parameter (`codigo = mayusculas(rtrim(?))`); the floor is the
// same table under SQLite's NOCASE with the same rows written and read by plain bound statements,
// their values already in that form. Same connection, alternated in one process, seven pairs;
// prints the median of the per-pair ratios; exit status 1 when it is over 2.
#include "svclib/Dialecto.h"
#include "svclib/SvcData.h"
#include "svclib/sqlite/FormaCanonica.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

namespace {

constexpr int kFilas = 20000;

QString escrito(int i) {
    return QStringLiteral("Lote-ñandú-%1").arg(i, 6, 10, QLatin1Char('0')).leftJustified(25);
}

QString buscado(int i) {
    return QStringLiteral("LOTE-ÑANDÚ-%1").arg(i, 6, 10, QLatin1Char('0')).leftJustified(25);
}

// Milliseconds for the inserts and the look-ups; `programa` takes the program's path.
double mide(QSqlDatabase& db, bool programa) {
    QSqlQuery q(db);
    q.exec(QStringLiteral("DROP TABLE IF EXISTS t"));
    q.exec(QStringLiteral("CREATE TABLE t (codigo VARCHAR(25) COLLATE NOCASE PRIMARY KEY, n INTEGER)"));
    // The floor's values are made before its clock starts: it only writes and reads.
    QStringList filas;
    QStringList claves;
    for (int i = 0; i < kFilas; ++i) {
        filas << (programa ? escrito(i) : FormaCanonica::canonica(escrito(i)));
        claves << (programa ? buscado(i) : FormaCanonica::canonica(buscado(i)));
    }
    QElapsedTimer reloj;
    reloj.start();
    q.exec(QStringLiteral("BEGIN"));
    QSqlQuery ins(db);
    ins.prepare(QStringLiteral("INSERT INTO t VALUES (?, ?)"));
    for (int i = 0; i < kFilas; ++i) {
        ins.addBindValue(programa ? FormaCanonica::canonica(filas[i]) : filas[i]);
        ins.addBindValue(i);
        ins.exec();
    }
    q.exec(QStringLiteral("COMMIT"));
    QSqlQuery sel(db);
    sel.prepare(programa ? traduceSQL(QStringLiteral("SELECT n FROM t WHERE codigo = ?"), Motor::SQLite)
                         : QStringLiteral("SELECT n FROM t WHERE codigo = ?"));
    for (int i = 0; i < kFilas; ++i) {
        sel.addBindValue(claves[i]);
        sel.exec();
        if (!sel.next() || sel.value(0).toInt() != i) qFatal("código %d no encontrado", i);
    }
    return reloj.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    QSqlDatabase db = SvcData::abreSQLite(QStringLiteral("bench"), dir.filePath(QStringLiteral("b.db")), {});
    QList<double> razones;
    double programa = 0, motor = 0;
    for (int par = 0; par < 7; ++par) {
        const bool primero = par % 2 == 0;
        const double a = mide(db, primero);
        const double b = mide(db, !primero);
        const double p = primero ? a : b;
        const double m = primero ? b : a;
        programa += p;
        motor += m;
        razones << p / m;
    }
    std::sort(razones.begin(), razones.end());
    const double mediana = razones[razones.size() / 2];
    out << QStringLiteral("%1 inserts + %1 look-ups: canonical form %2 ms, engine's NOCASE %3 ms (mean of 7); "
                          "median ratio %4\n")
               .arg(kFilas)
               .arg(programa / 7, 0, 'f', 1)
               .arg(motor / 7, 0, 'f', 1)
               .arg(mediana, 0, 'f', 2);
    db.close();
    return mediana > 2.0 ? 1 : 0;
}
