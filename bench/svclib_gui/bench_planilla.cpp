// The sheet of 1,000,000 orders (V_MV_OPHarina, every one of its 27 columns filled):
// - memory: maximum resident size after scrolling to the last row and back to the first, against
//   the sheet just opened; exit status 1 when it grew by more than 50 MB;
// - first screen after a sort (unindexed number and text columns) and after a filter, against the
//   same query with its LIMIT run straight on SQLite (the model's own statement, the rows read
//   as values); sides alternate, median of per-pair ratios; exit status 1 over 1.5.
// Run offscreen: QT_QPA_PLATFORM=offscreen bench_planilla [pairs]
#include "../Medida.h"
#include "../MotorSQLite.h"
#include "svclib/SvcData.h"
#include "svclib/gui/DialogoPlanilla.h"
#include "svclib/gui/ModeloConsulta.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <sys/resource.h>

namespace {

QTextStream out(stdout);

double maximoResidenteMB() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_maxrss) / 1024.0;
}

void llena() {
    auto& c = SvcData::conexion();
    Transaccion t(c);
    c.Execute(QStringLiteral("DELETE FROM V_MV_OPHarina"));
    c.Execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
        "INSERT INTO V_MV_OPHarina SELECT '0003' || substr('00000000' || i, -8) || 'X', "
        "printf('%02d/%02d/2026', 1 + i % 28, 1 + i % 12), printf('%02d/%02d/2026', 1 + i % 27, 1 + i % 12), "
        "'Tipo ' || (i % 20), (i * 7919) % 100000 / 4.0, printf('%02d/%02d/2026', 1 + i % 26, 1 + i % 12), "
        "'Trigo ' || (i % 7), 40000 + i % 1000, '0001', '0002', '0003', '0004', 10000, 10000, 10000, 10000, "
        "'0003' || substr('00000000' || i, -8) || 'X', 'Observación de la orden ' || ((i * 31) % 1000003), "
        "'C0001', 15000, 'C0002', 7500, 'C0003', 5000, 'C0004', 2500, 0 FROM n"));
    t.commit();
}

double ms(const std::function<void()>& f) {
    QElapsedTimer reloj;
    reloj.start();
    f();
    return double(reloj.nsecsElapsed()) / 1e6;
}

// The floor: the model's statement with its LIMIT, straight through SQLite's C API on the same
// connection, every value read as text.
void piso(const QString& sql) {
    if (MotorSQLite::lee(MotorSQLite::de(SvcData::conexionConsultas().db()),
                         sql + QStringLiteral(" LIMIT %1").arg(ModeloConsulta::FilasPorPagina)) == 0) {
        out << "floor read no rows: " << sql << '\n';
        std::exit(2);
    }
}

bool memoria(DialogoPlanilla& d) {
    const double abierta = maximoResidenteMB();
    QTableView* t = d.tabla();
    ModeloConsulta* m = d.modelo();
    QElapsedTimer reloj;
    reloj.start();
    while (m->canFetchMore()) {
        t->scrollToBottom();
        QApplication::processEvents();
    }
    t->scrollToBottom();
    QApplication::processEvents();
    const int filas = m->rowCount();
    const QString ultima = m->index(filas - 1, 0).data().toString();
    t->scrollToTop();
    QApplication::processEvents();
    const QString primera = m->index(0, 0).data().toString();
    const double alFinal = maximoResidenteMB();
    out << QStringLiteral("sheet of %1 rows scrolled to the end (%2) and back (%3) in %4 s: maximum resident "
                          "%5 MB just opened, %6 MB after, +%7 MB (bound 50)\n")
               .arg(filas)
               .arg(ultima, primera)
               .arg(double(reloj.elapsed()) / 1000.0, 0, 'f', 1)
               .arg(abierta, 0, 'f', 1)
               .arg(alFinal, 0, 'f', 1)
               .arg(alFinal - abierta, 0, 'f', 1);
    return filas == 1000000 && alFinal - abierta <= 50.0;
}

// First screen after `accion` (drawn) against the model's statement with its LIMIT on the engine.
// The caller has just run the action once, so the model's statement is the one it builds.
bool primeraPantalla(DialogoPlanilla& d, const char* que, int pares, const std::function<void()>& accion,
                     const std::function<void()>& deshace) {
    const QString sql = d.modelo()->sentencia(); // what the action builds: it has just run
    QList<double> modelo, motor, razones;
    for (int p = 0; p < pares; ++p) {
        deshace();
        QApplication::processEvents();
        const auto ladoModelo = [&] {
            modelo << ms([&] {
                accion();
                d.grab();
            });
        };
        const auto ladoMotor = [&] { motor << ms([&] { piso(sql); }); };
        if (p % 2 == 0) {
            ladoModelo();
            ladoMotor();
        } else {
            ladoMotor();
            ladoModelo();
        }
        razones << modelo.last() / motor.last();
    }
    const double r = Medida::mediana(razones);
    out << QStringLiteral("first screen after %1: sheet %2 ms, same query with LIMIT on SQLite %3 ms, median "
                          "ratio %4 (bound 1.5)\n")
               .arg(QLatin1String(que))
               .arg(Medida::mediana(modelo), 0, 'f', 1)
               .arg(Medida::mediana(motor), 0, 'f', 1)
               .arg(r, 0, 'f', 2);
    return r <= 1.5;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int pares = Medida::pares(argc, argv, 7);
    QTemporaryDir dir;
    SvcData::parametros().BaseDatos = dir.filePath(QStringLiteral("bench.db"));
    if (!SvcData::Conectar(true)) return 1;
    llena();
    SvcData::conexion().Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    bool bien = true;
    {
        DialogoPlanilla d(QStringLiteral("V_MV_OPHarina"), QStringLiteral("Planilla"));
        d.show();
        d.grab();
        QApplication::processEvents();
        bien = memoria(d) && bien;
    }
    DialogoPlanilla d(QStringLiteral("V_MV_OPHarina"), QStringLiteral("Planilla"));
    d.show();
    d.grab();
    ModeloConsulta* m = d.modelo();
    const auto sinOrden = [&] { m->ordena(-1, Qt::AscendingOrder); };
    for (const char* columna : {"Cantidad", "Observaciones"}) {
        const int c = m->columna(QString::fromLatin1(columna));
        // The statement the sort builds, for the engine's side.
        m->ordena(c, Qt::DescendingOrder);
        const QString nombre = QStringLiteral("a sort by %1 (unindexed)").arg(QLatin1String(columna));
        bien = primeraPantalla(
                   d, nombre.toLatin1().constData(), pares, [&] { m->ordena(c, Qt::DescendingOrder); },
                   sinOrden) &&
               bien;
    }
    sinOrden();
    const auto sinFiltro = [&] { m->filtra(QString()); };
    m->filtra(QStringLiteral("0003000999"));
    bien = primeraPantalla(
               d, "a filter on every column (10 rows match)", pares,
               [&] { m->filtra(QStringLiteral("0003000999")); }, sinFiltro) &&
           bien;
    out.flush();
    return bien ? 0 : 1;
}
