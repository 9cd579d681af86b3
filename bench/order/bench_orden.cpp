// Numbering, window start-up, save and load of an order on a table of 100 and of 1,000,000
// orders. Run offscreen: QT_QPA_PLATFORM=offscreen LC_ALL=es_AR.UTF-8 bench_orden [orders]
// (a smaller count than the default 1,000,000 is for profiling).
#include "order/FrmOPHarina.h"
#include "order/datos/OrdenOP.h"
#include "svclib/SvcData.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>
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
            "CantidadDestino1, CliDestino2, CantidadDestino2, CliDestino3, CantidadDestino3, CliDestino4, "
            "CantidadDestino4) SELECT '0003' || substr('00000000' || i, -8) || 'X', '01/12/2026', '000', "
            "30000, 'C0001', 15000, 'C0002', 7500, 'C0003', 5000, 'C0004', 2500 FROM n")
            .arg(n));
    t.commit();
}

// The window's load of an order, out of line so that a profiler tells it from the direct side.
Q_NEVER_INLINE void cargaVentana(FrmOPHarina& w) {
    w.AsignarDatos();
}

// What the window's load needs, run straight on the connection: every field of the row as text
// and the four client names.
Q_NEVER_INLINE void cargaDirecta(const QString& idOrden) {
    QSqlQuery q(SvcData::conexion().db());
    q.exec(QStringLiteral("select * from v_mv_OPHarina where idorden = '%1'").arg(idOrden));
    q.next();
    QStringList campos;
    const QSqlRecord registro = q.record();
    for (int i = 0; i < registro.count(); ++i)
        campos << q.value(i).toString();
    for (int i = 1; i <= 4; ++i) {
        QSqlQuery k(SvcData::conexion().db());
        k.exec(QStringLiteral("SELECT razon_social FROM vt_clientes WHERE codigo = '%1'")
                   .arg(campos[registro.indexOf(QStringLiteral("CliDestino%1").arg(i))]));
        k.next();
        campos << k.value(0).toString();
    }
}

template <class F> double tiempo(F&& f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

double mediana(QList<double> ms) {
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

template <class F> double mediana(int veces, F&& f) {
    QList<double> ms;
    for (int i = 0; i < veces; ++i)
        ms << tiempo(f);
    return mediana(ms);
}

// The median of the ratios of pairs run one after the other.
double medianaDeRazones(const QList<double>& a, const QList<double>& b) {
    QList<double> r;
    for (qsizetype i = 0; i < a.size(); ++i)
        r << a[i] / b[i];
    return mediana(r);
}

struct Cifras {
    double propuesta, arranque, grabacion, grabacionDirecta, razonGrabacion, carga, cargaDirecta, razonCarga;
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
    auto grabacionDirecta = [&] {
        const QString i = id();
        Conexion& con = SvcData::conexion();
        // As the database takes them: the embedded file's codes in their canonical form.
        const QString ins = con.traduce(OrdenOP::SentenciaInsercion(i, c));
        const QString des = con.traduce(OrdenOP::SentenciaDestinos(i, d));
        con.db().transaction();
        QSqlQuery(ins, con.db());
        QSqlQuery(des, con.db());
        con.db().commit();
    };
    // Interleaved so that drift of the shared machine (and of its disk) hits both sides alike.
    QList<double> grabacion, directa;
    for (int i = 0; i < 101; ++i) {
        grabacion << tiempo([&] { OrdenOP::GrabaNueva(id(), c, d); });
        directa << tiempo(grabacionDirecta);
    }
    r.grabacion = mediana(grabacion);
    r.grabacionDirecta = mediana(directa);
    r.razonGrabacion = medianaDeRazones(grabacion, directa);
    FrmOPHarina w;
    w.caja(QStringLiteral("SUCURSAL"))->setText(QStringLiteral("0003"));
    w.caja(QStringLiteral("NUMERO"))->setText(QStringLiteral("%1").arg(n / 2, 8, 10, QLatin1Char('0')));
    w.caja(QStringLiteral("LETRA"))->setText(QStringLiteral("X"));
    const QString idCarga = QStringLiteral("0003%1X").arg(n / 2, 8, 10, QLatin1Char('0'));
    // Interleaved so that drift of the shared machine hits both sides alike.
    QList<double> carga, cargaDirectaMs;
    for (int i = 0; i < 301; ++i) {
        carga << tiempo([&] { cargaVentana(w); });
        cargaDirectaMs << tiempo([&] { cargaDirecta(idCarga); });
    }
    r.carga = mediana(carga);
    r.cargaDirecta = mediana(cargaDirectaMs);
    r.razonCarga = medianaDeRazones(carga, cargaDirectaMs);
    return r;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const qint64 ordenes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1000000;
    if (ordenes < 100) return 2;
    QTemporaryDir dir;
    SvcData::parametros().BaseDatos = dir.filePath(QStringLiteral("bench.db"));
    if (!SvcData::Conectar(true)) return 1;
    QTextStream out(stdout);
    const Cifras chica = mide(100);
    const Cifras grande = mide(ordenes);
    const QString cuantas = QLocale(QLocale::English).toString(ordenes);
    auto linea = [&](const char* que, double a, double b) {
        out << QStringLiteral("%1: 100 -> %2 ms, %3 -> %4 ms, ratio %5\n")
                   .arg(QString::fromLatin1(que))
                   .arg(a, 0, 'f', 3)
                   .arg(cuantas)
                   .arg(b, 0, 'f', 3)
                   .arg(b / a, 0, 'f', 2);
    };
    linea("proposal + identification check", chica.propuesta, grande.propuesta);
    linea("window start-up to focus on LETRA", chica.arranque, grande.arranque);
    out << QStringLiteral("save (%1): window %2 ms, direct %3 ms, median ratio of pairs %4\n")
               .arg(cuantas)
               .arg(grande.grabacion, 0, 'f', 3)
               .arg(grande.grabacionDirecta, 0, 'f', 3)
               .arg(grande.razonGrabacion, 0, 'f', 2);
    out << QStringLiteral("load (%1): window %2 ms, direct %3 ms, median ratio of pairs %4\n")
               .arg(cuantas)
               .arg(grande.carga, 0, 'f', 3)
               .arg(grande.cargaDirecta, 0, 'f', 3)
               .arg(grande.razonCarga, 0, 'f', 2);
    SvcData::Desconectar();
    // Save and load may cost at most half again the bare statements.
    const bool dentro = grande.razonGrabacion <= 1.5 && grande.razonCarga <= 1.5;
    return dentro ? 0 : 1;
}
