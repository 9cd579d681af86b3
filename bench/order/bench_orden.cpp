// Numbering, window start-up, save and load of an order on a table of 100 and of 1,000,000
// orders. Run offscreen: QT_QPA_PLATFORM=offscreen LC_ALL=es_AR.UTF-8 bench_orden
#include "order/FrmOPHarina.h"
#include "order/datos/OrdenOP.h"
#include "svclib/SvcData.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Fills the table with `n` orders of branch 0003 in one statement.
void llena(qint64 n) {
    Conexion& c = SvcData::conexion();
    c.Execute(QStringLiteral("DELETE FROM V_MV_OPHarina"));
    Transaccion t(c);
    c.Execute(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO V_MV_OPHarina (IdOrden, FechaEmision, TipoDeHarina, Cantidad, CliDestino1, "
            "CantidadDestino1) SELECT '0003' || substr('00000000' || i, -8) || 'X', '01/12/2026', '000', "
            "30000, 'C0001', 15000 FROM n")
            .arg(n));
    t.commit();
}

template <class F> double mediana(int veces, F&& f) {
    QList<double> ms;
    for (int i = 0; i < veces; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        ms << t.nsecsElapsed() / 1e6;
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

struct Cifras {
    double propuesta, arranque, grabacion, grabacionDirecta, carga, cargaDirecta;
};

Cifras mide(qint64 n) {
    llena(n);
    Cifras r{};
    r.propuesta = mediana(50, [] {
        const auto p = OrdenOP::ProximaIdentificacion();
        (void)OrdenOP::NumeroDisponible(p.numero);
        (void)OrdenOP::Existe(p.id());
    });
    r.arranque = mediana(10, [] {
        FrmOPHarina w;
        w.show();
        QApplication::processEvents();
    });
    OrdenOP::Cabecera c;
    c.FechaEmision = c.DiaMolienda = c.DiaMezcla = QStringLiteral("12/12/2026");
    c.TipoDeHarina = QStringLiteral("000");
    c.Cantidad = QStringLiteral("30000");
    c.TipoTrigo = QStringLiteral("Candeal");
    c.CantidadTrigo = QStringLiteral("40000");
    for (auto& s : c.CantidadSilo)
        s = QStringLiteral("10000");
    const QList<OrdenOP::Destino> d{{QStringLiteral("C0001"), QStringLiteral("15000")}, {}, {}, {}};
    qint64 proximo = n + 1;
    auto id = [&] { return QStringLiteral("0003%1X").arg(proximo++, 8, 10, QLatin1Char('0')); };
    r.grabacion = mediana(30, [&] { OrdenOP::GrabaNueva(id(), c, d); });
    r.grabacionDirecta = mediana(30, [&] {
        const QString i = id();
        const QString ins = OrdenOP::SentenciaInsercion(i, c);
        const QString des = OrdenOP::SentenciaDestinos(i, d);
        Conexion& con = SvcData::conexion();
        con.db().transaction();
        con.db().exec(ins);
        con.db().exec(des);
        con.db().commit();
    });
    FrmOPHarina w;
    w.caja(QStringLiteral("SUCURSAL"))->setText(QStringLiteral("0003"));
    w.caja(QStringLiteral("NUMERO"))->setText(QStringLiteral("%1").arg(n / 2, 8, 10, QLatin1Char('0')));
    w.caja(QStringLiteral("LETRA"))->setText(QStringLiteral("X"));
    r.carga = mediana(30, [&] { w.AsignarDatos(); });
    const QString idCarga = QStringLiteral("0003%1X").arg(n / 2, 8, 10, QLatin1Char('0'));
    r.cargaDirecta = mediana(30, [&] {
        QSqlQuery q(SvcData::conexion().db());
        q.exec(QStringLiteral("select * from v_mv_OPHarina where idorden = '%1'").arg(idCarga));
        q.next();
        for (int i = 1; i <= 4; ++i) {
            QSqlQuery k(SvcData::conexion().db());
            k.exec(QStringLiteral("SELECT razon_social FROM vt_clientes WHERE codigo = 'C0001'"));
            k.next();
        }
    });
    return r;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    SvcData::parametros().BaseDatos = dir.filePath(QStringLiteral("bench.db"));
    if (!SvcData::Conectar(true)) return 1;
    QTextStream out(stdout);
    const Cifras chica = mide(100);
    const Cifras grande = mide(1000000);
    auto linea = [&](const char* que, double a, double b) {
        out << QStringLiteral("%1: 100 -> %2 ms, 1,000,000 -> %3 ms, ratio %4\n")
                   .arg(QString::fromLatin1(que))
                   .arg(a, 0, 'f', 3)
                   .arg(b, 0, 'f', 3)
                   .arg(b / a, 0, 'f', 2);
    };
    linea("proposal + identification check", chica.propuesta, grande.propuesta);
    linea("window start-up to focus on LETRA", chica.arranque, grande.arranque);
    out << QStringLiteral("save (1,000,000): window %1 ms, direct %2 ms, ratio %3\n")
               .arg(grande.grabacion, 0, 'f', 3)
               .arg(grande.grabacionDirecta, 0, 'f', 3)
               .arg(grande.grabacion / grande.grabacionDirecta, 0, 'f', 2);
    out << QStringLiteral("load (1,000,000): window %1 ms, direct %2 ms, ratio %3\n")
               .arg(grande.carga, 0, 'f', 3)
               .arg(grande.cargaDirecta, 0, 'f', 3)
               .arg(grande.carga / grande.cargaDirecta, 0, 'f', 2);
    SvcData::Desconectar();
    return 0;
}
