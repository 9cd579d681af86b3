// Pick list and sheet view over large tables: time from opening to the first rows drawn.
// Run: QT_QPA_PLATFORM=offscreen build/bench/svclib_gui/bench_svclib_gui
// The two sizes are measured in alternate runs, so a busy machine weighs on both alike.
#include "svclib/SvcData.h"
#include "svclib/gui/DialogoConsulta.h"
#include "svclib/gui/DialogoPlanilla.h"
#include "svclib/gui/ModeloConsulta.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>

namespace {

// Times, with Qt widgets, how long a pick list and a sheet dialog take from being built to their
// first frame drawn, and how long filtering and sorting take, over tables filled in a SQLite
// database in a temporary folder. midePickList fills the client tables and times both sizes, and
// midePlanilla then builds the million-row table and times one fresh sheet per run. Each figure is
// the median of an odd number of runs. The figures are only printed and never change the exit
// status.
constexpr int Vueltas = 41;

QString clientes(const QString& tabla) {
    return QStringLiteral("Select Codigo as Código, razon_social as Cliente from %1").arg(tabla);
}

double ms(const std::function<void()>& accion) {
    QElapsedTimer t;
    t.start();
    accion();
    return t.nsecsElapsed() / 1e6;
}

// Takes the element at size/2 of a sorted copy, so it needs a non-empty list. With the odd counts
// used here (41, 15, 11) that is the exact middle value.
double mediana(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Codes are padded to 7 digits, so text order matches number order. For example, i = 42 gives
// 'C0000042', and Codigo < 'C0000100' then picks exactly C0000000 to C0000099, 100 rows. Every
// name reads 'Cliente número 00…', so the 'número 00' filter matches every row of both tables.
// 'número 0099999' matches only i = 99,999, which only the large table holds.
void llenaClientes(int cuantos) {
    auto& c = SvcData::conexion();
    c.Execute(QStringLiteral("DELETE FROM VT_CLIENTES"));
    // One transaction around all 100,000 single-row inserts.
    c.BeginTrans();
    for (int i = 0; i < cuantos; ++i)
        c.Execute(QStringLiteral(
                      "INSERT INTO VT_CLIENTES (Codigo, Razon_Social) VALUES ('C%1', 'Cliente número %1')")
                      .arg(i, 7, 10, QLatin1Char('0')));
    c.CommitTrans();
    c.Execute(
        QStringLiteral("CREATE TABLE CLIENTES_CIEN AS SELECT * FROM VT_CLIENTES WHERE Codigo < 'C0000100'"));
}

void abreYDibuja(const QString& tabla) {
    DialogoConsulta d(clientes(tabla), QStringLiteral("Código"), QStringLiteral("Clientes"));
    d.show();
    d.grab(); // draws the first rows
}

double filtra(const QString& tabla, const QString& texto) {
    DialogoConsulta d(clientes(tabla), QStringLiteral("Código"), {});
    d.show();
    QList<double> t;
    for (int i = 0; i < 15; ++i) {
        // Clears the filter before each run, outside the timer, so every timed filter starts from
        // the full list.
        d.filtro()->setText(QString());
        d.aplicaFiltro();
        t << ms([&] {
            d.filtro()->setText(texto);
            d.aplicaFiltro();
            d.grab();
        });
    }
    return mediana(t);
}

void midePickList(QTextStream& out) {
    llenaClientes(100000);
    const QStringList tablas{QStringLiteral("CLIENTES_CIEN"), QStringLiteral("VT_CLIENTES")};
    QList<double> cien, cienMil;
    for (int i = 0; i < Vueltas; ++i) {
        // The dialog is destroyed when abreYDibuja returns, so its teardown is inside the timed
        // span too.
        cien << ms([&] { abreYDibuja(tablas[0]); });
        cienMil << ms([&] { abreYDibuja(tablas[1]); });
    }
    const QStringList nombres{QStringLiteral("100"), QStringLiteral("100,000")};
    const QList<double> medianas{mediana(cien), mediana(cienMil)};
    for (int i = 0; i < 2; ++i)
        out << QStringLiteral(
                   "pick list, %1 clients: open to first rows drawn %2 ms (median of %3); "
                   "filter 'número 00' %4 ms; filter 'número 0099999' (one row, whole scan) %5 ms\n")
                   .arg(nombres[i])
                   .arg(medianas[i], 0, 'f', 1)
                   .arg(Vueltas)
                   .arg(filtra(tablas[i], QStringLiteral("número 00")), 0, 'f', 1)
                   .arg(filtra(tablas[i], QStringLiteral("número 0099999")), 0, 'f', 1);
    // Printed against the target but not checked.
    out << QStringLiteral("pick list ratio 100,000 / 100 clients: %1x (target <= 3x)\n")
               .arg(medianas[1] / medianas[0], 0, 'f', 2);
}

void llenaMillon() {
    auto& c = SvcData::conexion();
    c.Execute(QStringLiteral("CREATE TABLE PLANILLA_MILLON (Id INTEGER PRIMARY KEY, IdOrden VARCHAR(13), "
                             "Cliente VARCHAR(60), Cantidad NUMERIC(18,4))"));
    // For example, x = 42 gives IdOrden '000300000042X', Cliente 'Cliente 42' and Cantidad (42 ×
    // 7919) % 100000 / 4.0 = 32598 / 4 = 8149.5.
    c.Execute(QStringLiteral(
        "INSERT INTO PLANILLA_MILLON WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
        "FROM n WHERE x < 1000000) SELECT x, printf('0003%08dX', x), 'Cliente ' || (x % 5000), "
        "(x * 7919) % 100000 / 4.0 FROM n"));
}

void midePlanilla(QTextStream& out) {
    llenaMillon();
    QList<double> abrir, ordenar, filtrar;
    for (int i = 0; i < 11; ++i) {
        // Each run builds a fresh sheet. The filter is then applied to that sheet still sorted,
        // since nothing undoes the sort in between.
        DialogoPlanilla* d = nullptr;
        abrir << ms([&] {
            d = new DialogoPlanilla(QStringLiteral("PLANILLA_MILLON"), QStringLiteral("Planilla"));
            d->show();
            d->grab();
        });
        ordenar << ms([&] {
            d->modelo()->ordena(3, Qt::DescendingOrder);
            d->grab();
        });
        filtrar << ms([&] {
            d->filtro()->setText(QStringLiteral("0003000999"));
            d->aplicaFiltro();
            d->grab();
        });
        delete d;
    }
    out << QStringLiteral(
               "sheet, 1,000,000 rows: open to first rows drawn %1 ms; sort by an unindexed column %2 ms; "
               "filter on every column %3 ms (medians of 11)\n")
               .arg(mediana(abrir), 0, 'f', 1)
               .arg(mediana(ordenar), 0, 'f', 1)
               .arg(mediana(filtrar), 0, 'f', 1);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    SvcData::parametros().BaseDatos = dir.filePath(QStringLiteral("bench.db"));
    if (!SvcData::Conectar(true)) return 1;
    QTextStream out(stdout);
    midePickList(out);
    midePlanilla(out);
    SvcData::Desconectar();
    // Returns 0 whenever the connection succeeded, whatever the figures.
    return 0;
}
