// The next-order proposal with keys of another shape sorting above the last good one ("9" and
// five digits, as another program may leave), against the same proposal without them. Sides
// alternate; the figure is the median of per-pair ratios; exit status 1 when it is over 2 at
// 10,000 such keys. Run: bench_propuesta [pairs]
#include "../Medida.h"
#include "order/datos/OrdenOP.h"
#include "svclib/SvcData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

QTextStream out(stdout);

void ejecuta(const QString& sql) {
    SvcData::conexion().Execute(sql);
}

// 100,000 orders of branch 0003, the last 000300100000X.
void llenaOrdenes() {
    Transaccion t(SvcData::conexion());
    ejecuta(QStringLiteral("DELETE FROM V_MV_OPHarina"));
    ejecuta(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                           "INSERT INTO V_MV_OPHarina (IdOrden) SELECT '0003' || substr('00000000' || i, -8) "
                           "|| 'X' FROM n"));
    t.commit();
}

void ponAjenas(int n) {
    Transaccion t(SvcData::conexion());
    ejecuta(QStringLiteral("DELETE FROM V_MV_OPHarina WHERE IdOrden >= '9'"));
    if (n > 0)
        ejecuta(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO V_MV_OPHarina (IdOrden) SELECT '9' || substr('00000' || (99999 - i), "
                           "-5) FROM n")
                .arg(n - 1));
    t.commit();
}

// Microseconds per proposal.
double propuesta() {
    return 1000.0 * Medida::msPorVez([] {
               if (OrdenOP::ProximaIdentificacion().id() != QStringLiteral("000300100001X")) {
                   out << "wrong proposal: " << OrdenOP::ProximaIdentificacion().id() << '\n';
                   std::exit(2);
               }
           });
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int pares = Medida::pares(argc, argv, 15);
    QTemporaryDir dir;
    SvcData::parametros().BaseDatos = dir.filePath(QStringLiteral("bench.db"));
    if (!SvcData::Conectar(true)) return 1;
    llenaOrdenes();
    double razonTope = 0;
    for (const int ajenas : {10, 100, 1000, 10000}) {
        QList<double> sin, con, razones;
        for (int p = 0; p < pares; ++p) {
            ponAjenas(0);
            propuesta(); // warm
            sin << propuesta();
            ponAjenas(ajenas);
            propuesta();
            con << propuesta();
            razones << con.last() / sin.last();
        }
        razonTope = Medida::mediana(razones);
        out << QStringLiteral("proposal, %1 keys of another shape above the last order: %2 us; none: %3 us; "
                              "median ratio %4\n")
                   .arg(ajenas)
                   .arg(Medida::mediana(con), 0, 'f', 1)
                   .arg(Medida::mediana(sin), 0, 'f', 1)
                   .arg(razonTope, 0, 'f', 2);
    }
    out << QStringLiteral("bound at 10,000 keys: 2 -> %1\n").arg(razonTope <= 2.0 ? "met" : "OVER");
    out.flush();
    SvcData::Desconectar();
    return razonTope <= 2.0 ? 0 : 1;
}
