// A station on a server that goes away: its session ended, the server restarted in the middle of
// saves, a server process that stops answering. Every save is either stored whole or reported not
// stored, the operator is told in Spanish, and the next save connects again, without a restart.
// On a server of the test's own, which the run's other tests never see.
#include "order/datos/OrdenOP.h"
#include "support/OperadorGuion.h"
#include "support/OrdenDeMuestra.h"
#include "support/ServidorPropio.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <atomic>
#include <csignal>
#include <thread>

class TstReconexion : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sesionTerminadaSeRecupera();
    void servidorReiniciadoDuranteGrabaciones();
    void servidorQueNoRespondeAgotaLaEspera();
    void confirmacionPerdida_data();
    void confirmacionPerdida();

private:
    std::unique_ptr<ServidorPropio> m_servidor;
    QString m_base;
    int m_numero = 0;
};

namespace {

Orden orden(const QString& id) {
    return OrdenDeMuestra::orden(id, QStringLiteral("reconexión"));
}

qint64 procesoDelServidor() {
    Recordset rs = SvcData::AbreRecordset(QStringLiteral("SELECT pg_backend_pid()"));
    return rs.campo(0).toLongLong();
}

// The operator's words only: the engine's own English stays in the log.
void enCastellano(const ErrorEjecucion& e) {
    for (const char* ingles : {"FATAL", "terminating", "server closed", "connection", "(57P0"})
        QVERIFY2(!e.descripcion().contains(QLatin1String(ingles)), qPrintable(e.descripcion()));
}

} // namespace

void TstReconexion::initTestCase() {
    m_servidor = std::make_unique<ServidorPropio>();
    QVERIFY(m_servidor->iniciado());
}

void TstReconexion::init() {
    m_base = QStringLiteral("molino_%1").arg(++m_numero);
    m_servidor->ejecuta({QStringLiteral("CREATE DATABASE %1").arg(m_base)});
    auto& p = SvcData::parametros();
    p = SvcData::Parametros{};
    p.Motor = QStringLiteral("PostgreSQL");
    p.Servidor = m_servidor->carpeta();
    p.BaseDatos = m_base;
    p.Usuario = m_servidor->admin();
    {
        OperadorGuion op;
        op.esperaMensaje(QString()); // the schema was created
        QCOMPARE(SvcData::CreaBaseServidor(p), 0);
    }
    QVERIFY(SvcData::Conectar(false));
}

void TstReconexion::cleanup() {
    SvcData::Desconectar();
    SvcData::parametros() = SvcData::Parametros{};
}

void TstReconexion::sesionTerminadaSeRecupera() {
    OperadorGuion op;
    const qint64 pid = procesoDelServidor();
    m_servidor->ejecuta({QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid)});
    try {
        OrdenOP::GrabaNueva(orden(QStringLiteral("000100000001X")));
        QFAIL("a save on an ended session was reported saved");
    } catch (const ErrorEjecucion& e) {
        QCOMPARE(e.numero(), ErrorEjecucion::ConexionPerdida);
        QVERIFY2(e.descripcion().contains(QStringLiteral("Se perdió la conexión")),
                 qPrintable(e.descripcion()));
        enCastellano(e);
    }
    // The next save connects again: no "rejected without a reason", no restart.
    QCOMPARE(OrdenOP::GrabaNueva(orden(QStringLiteral("000100000001X"))), 1);
    QVERIFY(procesoDelServidor() != pid);
    QVERIFY(OrdenOP::Existe(QStringLiteral("000100000001X")));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// Saves one after another while the server restarts and sessions are ended at random moments:
// a save that returned is stored whole, one that was reported is not stored at all.
void TstReconexion::servidorReiniciadoDuranteGrabaciones() {
    OperadorGuion op;
    std::atomic<bool> fin{false};
    std::atomic<int> cortes{0};
    std::thread saboteador([&] {
        for (int i = 0; !fin; ++i) {
            std::this_thread::sleep_for(
                std::chrono::milliseconds(QRandomGenerator::global()->bounded(100, 900)));
            if (fin) break;
            if (i % 3 == 2) {
                m_servidor->reinicia();
            } else {
                m_servidor->ejecuta({QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                                    "WHERE application_name = 'opharina' AND datname = '%1'")
                                         .arg(m_base)});
            }
            ++cortes;
        }
    });
    const int antes =
        SvcData::AbreRecordset(QStringLiteral("SELECT COUNT(*) FROM V_MV_OPHarina")).campo(0).toInt();
    QStringList grabadas, noGrabadas;
    QElapsedTimer reloj;
    reloj.start();
    for (int n = 1; reloj.elapsed() < 6000 || cortes < 4; ++n) {
        const QString id = QStringLiteral("0001%1X").arg(n, 8, 10, QLatin1Char('0'));
        try {
            OrdenOP::GrabaNueva(orden(id));
            grabadas << id;
        } catch (const ErrorEjecucion& e) {
            QVERIFY2(e.numero() == ErrorEjecucion::ConexionPerdida ||
                         e.numero() == ErrorEjecucion::TiempoAgotado,
                     qPrintable(e.descripcion()));
            // Never "it may or may not be stored".
            QVERIFY2(!e.descripcion().contains(QStringLiteral("todavía no responde")),
                     qPrintable(e.descripcion()));
            noGrabadas << id;
        }
    }
    fin = true;
    saboteador.join();
    // After the last cut the station saves again by itself.
    const QString ultima = QStringLiteral("000199999999X");
    for (int intento = 0;; ++intento) {
        try {
            OrdenOP::GrabaNueva(orden(ultima));
            break;
        } catch (const ErrorEjecucion& e) {
            QVERIFY2(intento < 40, qPrintable(e.descripcion()));
            QTest::qWait(250);
        }
    }
    QVERIFY2(!noGrabadas.isEmpty(), "no save met a lost connection");
    QSet<QString> enteras;
    for (Recordset rs = SvcData::AbreRecordset(QStringLiteral(
             "SELECT IdOrden FROM V_MV_OPHarina WHERE CliDestino4 = 'C0004' AND CantidadDestino4 = 4000"));
         !rs.Eof(); rs.MoveNext())
        enteras.insert(rs.campo(0).toString().trimmed());
    for (const QString& id : std::as_const(grabadas))
        QVERIFY2(enteras.contains(id), qPrintable(id + QStringLiteral(" reported saved, not stored whole")));
    for (const QString& id : std::as_const(noGrabadas))
        QVERIFY2(!enteras.contains(id), qPrintable(id + QStringLiteral(" reported not saved, but stored")));
    QCOMPARE(SvcData::AbreRecordset(QStringLiteral("SELECT COUNT(*) FROM V_MV_OPHarina")).campo(0).toInt(),
             antes + int(grabadas.size()) + 1);
    qInfo("%lld saved, %lld reported not saved, %d cuts", qint64(grabadas.size()), qint64(noGrabadas.size()),
          int(cortes));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// A server process that stops answering (here: stopped with SIGSTOP) is given up past the command
// time-out, with a message of its own; the next save connects again.
void TstReconexion::servidorQueNoRespondeAgotaLaEspera() {
    OperadorGuion op;
    SvcData::conexion().setCommandTimeout(1);
    const qint64 pid = procesoDelServidor();
    QCOMPARE(::kill(pid_t(pid), SIGSTOP), 0);
    QElapsedTimer reloj;
    reloj.start();
    try {
        OrdenOP::GrabaNueva(orden(QStringLiteral("000100000001X")));
        ::kill(pid_t(pid), SIGCONT);
        QFAIL("a save on a server that does not answer was reported saved");
    } catch (const ErrorEjecucion& e) {
        ::kill(pid_t(pid), SIGCONT);
        QCOMPARE(e.numero(), ErrorEjecucion::TiempoAgotado);
        QVERIFY2(e.descripcion().contains(QStringLiteral("no respondió")), qPrintable(e.descripcion()));
        enCastellano(e);
    }
    const qint64 ms = reloj.elapsed();
    QVERIFY2(ms >= 2000 && ms < 15000, qPrintable(QString::number(ms)));
    QCOMPARE(OrdenOP::GrabaNueva(orden(QStringLiteral("000100000001X"))), 1);
    QVERIFY(procesoDelServidor() != pid);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// A COMMIT whose answer is lost with the connection: the server says afterwards what became of
// the transaction, and the save is stored whole or reported not stored. The COMMIT is held inside
// the server by a deferred trigger that sleeps, while the test ends or stops its process.
void TstReconexion::confirmacionPerdida_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<bool>("grabada");
    QTest::newRow("el servidor confirma después de que se dejó de esperar") << "confirma" << true;
    QTest::newRow("el servidor termina la sesión en medio") << "termina" << false;
    QTest::newRow("el servidor tarda más que la espera") << "tarda" << true;
}

void TstReconexion::confirmacionPerdida() {
    QFETCH(QString, caso);
    QFETCH(bool, grabada);
    m_servidor->ejecuta(
        {QStringLiteral("CREATE FUNCTION dormir() RETURNS trigger LANGUAGE plpgsql AS "
                        "$$BEGIN PERFORM pg_sleep(1.5); RETURN NULL; END$$"),
         QStringLiteral("CREATE CONSTRAINT TRIGGER dormir AFTER INSERT ON V_MV_OPHarina "
                        "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION dormir()")},
        m_base);
    OperadorGuion op;
    Conexion& c = SvcData::conexion();
    // Only the watchdog gives up (after about four seconds): the server itself would cancel a
    // COMMIT held that long.
    c.setCommandTimeout(1);
    c.Execute(QStringLiteral("SET statement_timeout = 0"));
    const qint64 pid = procesoDelServidor();
    std::atomic<bool> listo{false};
    std::thread servidor([&] {
        // The backend is inside the COMMIT, in the trigger's sleep.
        for (int i = 0; i < 600; ++i) {
            const QVariant durmiendo = m_servidor->ejecuta(
                {QStringLiteral(
                     "SELECT count(*) FROM pg_stat_activity WHERE pid = %1 AND query = 'COMMIT' AND "
                     "wait_event = 'PgSleep'")
                     .arg(pid)});
            if (durmiendo.toInt() == 1) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (caso == QStringLiteral("termina")) {
            m_servidor->ejecuta({QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid)});
        } else {
            ::kill(pid_t(pid), SIGSTOP);
            // Resumed once the station gave up on it (its socket is shut), within the station's
            // wait for the outcome or past it.
            std::this_thread::sleep_for(
                std::chrono::milliseconds(caso == QStringLiteral("tarda") ? 17000 : 6000));
            ::kill(pid_t(pid), SIGCONT);
        }
        listo = true;
    });
    const QString id = QStringLiteral("000100000001X");
    bool informada = false;
    try {
        OrdenOP::GrabaNueva(orden(id));
    } catch (const ErrorEjecucion& e) {
        informada = true;
        QCOMPARE(e.numero(), ErrorEjecucion::ConexionPerdida);
        enCastellano(e);
        if (caso == QStringLiteral("tarda"))
            QVERIFY2(e.descripcion().contains(QStringLiteral("todavía no puede decir")),
                     qPrintable(e.descripcion()));
        else
            QVERIFY2(e.descripcion().contains(QStringLiteral("no quedó grabada")),
                     qPrintable(e.descripcion()));
    }
    servidor.join();
    QVERIFY(listo);
    if (caso == QStringLiteral("tarda")) {
        QVERIFY(informada);
        // The next save learns it first: the one in doubt was stored, so the new one is not sent.
        for (int i = 0;
             i < 40 && SvcData::AbreRecordset(QStringLiteral("SELECT count(*) FROM pg_stat_activity "
                                                             "WHERE pid = %1")
                                                  .arg(pid))
                               .campo(0)
                               .toInt() > 0;
             ++i)
            QTest::qWait(100);
        try {
            OrdenOP::GrabaNueva(orden(QStringLiteral("000100000002X")));
            QFAIL("a save went on while the one before was in doubt");
        } catch (const ErrorEjecucion& e) {
            QVERIFY2(e.descripcion().contains(QStringLiteral("SÍ quedó grabada")),
                     qPrintable(e.descripcion()));
        }
        QVERIFY(!OrdenOP::Existe(QStringLiteral("000100000002X")));
    } else {
        QCOMPARE(informada, !grabada);
    }
    QCOMPARE(OrdenOP::Existe(id), grabada);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

QTEST_GUILESS_MAIN(TstReconexion)
#include "tst_reconexion.moc"
