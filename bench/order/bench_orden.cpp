// Numbering, window start-up, save and load of an order on a table of 100 and of 1,000,000
// orders. Run offscreen: QT_QPA_PLATFORM=offscreen LC_ALL=es_AR.UTF-8 bench_orden [orders]
// (a smaller count than the default 1,000,000 is for profiling).
#include "../MotorSQLite.h"
#include "order/FrmOPHarina.h"
#include "order/datos/OrdenOP.h"
#include "svclib/SvcData.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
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

// The floor of a load: the statements the window's load sends (as the session's trace writes them:
// the order's row, then each destination's client name), each prepared and stepped straight through
// SQLite's C API on the same connection, and what they read shown in a minimal window of plain
// widgets, as many line edits as the order window has boxes (the row's fields in order) and a
// four-row table of code, name and quantity.
class VentanaMinima {
public:
    VentanaMinima() {
        for (int i = 0; i < 19; ++i)
            m_cajas << new QLineEdit(&m_w);
        m_grilla = new QTableWidget(4, 3, &m_w);
    }
    Q_NEVER_INLINE void carga(sqlite3* db, const QStringList& sentencias) {
        MotorSQLite::Sentencia fila(db, sentencias[0]);
        QStringList campos;
        fila.lee([&](sqlite3_stmt* st) {
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                campos << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
        });
        for (int i = 0; i < m_cajas.size(); ++i)
            m_cajas[i]->setText(campos.value(i));
        for (int d = 1; d < sentencias.size(); ++d) {
            MotorSQLite::Sentencia nombre(db, sentencias[d]);
            QString razon;
            nombre.lee([&](sqlite3_stmt* st) {
                razon = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            });
            const int f = d - 1;
            const QStringList celdas{campos.value(m_cajas.size() + 2 * f), razon,
                                     campos.value(m_cajas.size() + 2 * f + 1)};
            for (int c = 0; c < 3; ++c)
                m_grilla->setItem(f, c, new QTableWidgetItem(celdas[c]));
        }
    }

private:
    QWidget m_w;
    QList<QLineEdit*> m_cajas;
    QTableWidget* m_grilla;
};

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
    int sentenciasCarga;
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
    Orden c;
    c.fechaEmision = c.diaMolienda = c.diaMezcla = Orden::Dia(QStringLiteral("12/12/2026"));
    c.tipoDeHarina = QStringLiteral("000");
    c.cantidad = Numerico::desdeEntero(30000);
    c.tipoTrigo = QStringLiteral("Candeal");
    c.cantidadTrigo = Numerico::desdeEntero(40000);
    for (auto& s : c.silos)
        s.cantidad = Numerico::desdeEntero(10000);
    c.destinos[0] = {QStringLiteral("C0001"), Numerico::desdeEntero(15000), {}};
    qint64 proximo = n + 1;
    auto orden = [&] {
        Orden o = c;
        o.id = QStringLiteral("0003%1X").arg(proximo++, 8, 10, QLatin1Char('0'));
        return o;
    };
    // The engine's floor for a save: the same two statements in one write transaction, straight
    // through SQLite's C API on the session's connection.
    sqlite3* db = MotorSQLite::de(SvcData::conexion().db());
    auto grabacionDirecta = [&] {
        const Orden o = orden();
        Conexion& con = SvcData::conexion();
        // As the database takes them: the embedded file's codes in their canonical form.
        const QByteArray ins = con.traduce(OrdenOP::SentenciaInsercion(o)).toUtf8();
        const QByteArray des = con.traduce(OrdenOP::SentenciaDestinos(o)).toUtf8();
        MotorSQLite::ejecuta(db, "BEGIN IMMEDIATE");
        MotorSQLite::ejecuta(db, ins.constData());
        MotorSQLite::ejecuta(db, des.constData());
        MotorSQLite::ejecuta(db, "COMMIT");
    };
    // Interleaved so that drift of the shared machine (and of its disk) hits both sides alike.
    QList<double> grabacion, directa;
    for (int i = 0; i < 101; ++i) {
        if (i % 2 == 0) {
            grabacion << tiempo([&] { OrdenOP::GrabaNueva(orden()); });
            directa << tiempo(grabacionDirecta);
        } else {
            directa << tiempo(grabacionDirecta);
            grabacion << tiempo([&] { OrdenOP::GrabaNueva(orden()); });
        }
    }
    r.grabacion = mediana(grabacion);
    r.grabacionDirecta = mediana(directa);
    r.razonGrabacion = medianaDeRazones(grabacion, directa);
    FrmOPHarina w;
    w.caja(QStringLiteral("SUCURSAL"))->setText(QStringLiteral("0003"));
    w.caja(QStringLiteral("NUMERO"))->setText(QStringLiteral("%1").arg(n / 2, 8, 10, QLatin1Char('0')));
    w.caja(QStringLiteral("LETRA"))->setText(QStringLiteral("X"));
    const QStringList sentenciasCarga = MotorSQLite::sentenciasDe([&] { cargaVentana(w); });
    VentanaMinima minima;
    // Interleaved (which side goes first too) so that drift of the shared machine hits both alike.
    QList<double> carga, cargaDirectaMs;
    for (int i = 0; i < 301; ++i) {
        const auto ventana = [&] { carga << tiempo([&] { cargaVentana(w); }); };
        const auto laDirecta = [&] { cargaDirectaMs << tiempo([&] { minima.carga(db, sentenciasCarga); }); };
        if (i % 2 == 0) {
            ventana();
            laDirecta();
        } else {
            laDirecta();
            ventana();
        }
    }
    r.sentenciasCarga = int(sentenciasCarga.size());
    r.carga = mediana(carga);
    r.cargaDirecta = mediana(cargaDirectaMs);
    r.razonCarga = medianaDeRazones(carga, cargaDirectaMs);
    return r;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina)); // as the program does on a C locale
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
    // Only the window: the session (and its check of the file) is opened once, before. A whole start
    // on a file of 1,000,000 orders is bench/session/inicio.sh.
    linea("window construction to focus on LETRA (session already open)", chica.arranque, grande.arranque);
    out << QStringLiteral(
               "save (%1): window %2 ms, its statements on the C API %3 ms, median ratio of pairs %4\n")
               .arg(cuantas)
               .arg(grande.grabacion, 0, 'f', 3)
               .arg(grande.grabacionDirecta, 0, 'f', 3)
               .arg(grande.razonGrabacion, 0, 'f', 2);
    out << QStringLiteral("load (%1): window %2 ms, its %5 statements on the C API shown in a minimal window "
                          "%3 ms, median ratio of pairs %4\n")
               .arg(cuantas)
               .arg(grande.carga, 0, 'f', 3)
               .arg(grande.cargaDirecta, 0, 'f', 3)
               .arg(grande.razonCarga, 0, 'f', 2)
               .arg(grande.sentenciasCarga);
    SvcData::Desconectar();
    // Save and load may cost at most half again the bare statements.
    const bool dentro = grande.razonGrabacion <= 1.5 && grande.razonCarga <= 1.5;
    return dentro ? 0 : 1;
}
