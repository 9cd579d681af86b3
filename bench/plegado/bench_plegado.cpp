// Text keys under the collation LATINO against the engine's own NOCASE: the same table, index,
// inserts and look-ups on one SQLite connection, alternated in one process. Prints the median of
// the per-pair ratios; exit status 1 when it is over 2.
#include "svclib/SvcData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

namespace {

constexpr int kFilas = 20000;

// Builds the table with codes like the program's (padded lots with accents), then looks every
// code up in another case: milliseconds.
double mide(QSqlDatabase& db, const QString& intercalacion) {
    QSqlQuery q(db);
    q.exec(QStringLiteral("DROP TABLE IF EXISTS t"));
    q.exec(QStringLiteral("CREATE TABLE t (codigo VARCHAR(25) COLLATE %1 PRIMARY KEY, n INTEGER)")
               .arg(intercalacion));
    QElapsedTimer reloj;
    reloj.start();
    q.exec(QStringLiteral("BEGIN"));
    QSqlQuery ins(db);
    ins.prepare(QStringLiteral("INSERT INTO t VALUES (?, ?)"));
    for (int i = 0; i < kFilas; ++i) {
        ins.addBindValue(QStringLiteral("Lote-Ñandú-%1").arg(i, 6, 10, QLatin1Char('0')).leftJustified(25));
        ins.addBindValue(i);
        ins.exec();
    }
    q.exec(QStringLiteral("COMMIT"));
    QSqlQuery sel(db);
    sel.prepare(QStringLiteral("SELECT n FROM t WHERE codigo = ?"));
    for (int i = 0; i < kFilas; ++i) {
        sel.addBindValue(QStringLiteral("LOTE-ÑANDÚ-%1").arg(i, 6, 10, QLatin1Char('0')).leftJustified(25));
        sel.exec();
        sel.next();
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
    double latino = 0, nocase = 0;
    for (int par = 0; par < 7; ++par) {
        const double a = mide(db, QStringLiteral("LATINO"));
        const double b = mide(db, QStringLiteral("NOCASE"));
        latino += a;
        nocase += b;
        razones << a / b;
    }
    std::sort(razones.begin(), razones.end());
    const double mediana = razones[razones.size() / 2];
    out << QStringLiteral(
               "%1 inserts + %1 look-ups: LATINO %2 ms, NOCASE %3 ms (mean of 7); median ratio %4\n")
               .arg(kFilas)
               .arg(latino / 7, 0, 'f', 1)
               .arg(nocase / 7, 0, 'f', 1)
               .arg(mediana, 0, 'f', 2);
    db.close();
    return mediana > 2.0 ? 1 : 0;
}
