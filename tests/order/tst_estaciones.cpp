// Several workstations on one database file, each its own process: two saving the same proposed
// number at once, and a workstation killed while saving.
#include "support/BaseDePrueba.h"
#include "svclib/SvcData.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>
#include <csignal>
#include <memory>
#include <vector>

namespace {

const QString kHoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));

// One station process and the lines it has written so far.
class Estacion {
public:
    Estacion(const QString& base, const QString& observaciones) {
        m_proceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_proceso.start(QStringLiteral(ESTACION_DE_PRUEBA), {base, observaciones});
    }
    ~Estacion() {
        if (m_proceso.state() == QProcess::NotRunning) return;
        m_proceso.kill();
        m_proceso.waitForFinished(10000);
    }
    void envia(const char* orden) {
        m_proceso.write(orden);
        m_proceso.write("\n");
        m_proceso.waitForBytesWritten(5000);
    }
    // Waits for a line that starts with `prefijo`; returns its rest, or a null text on timeout.
    QString espera(const QString& prefijo, int ms = 60000) {
        QDeadlineTimer plazo(ms);
        for (;;) {
            while (m_proceso.canReadLine()) {
                const QString linea = QString::fromUtf8(m_proceso.readLine()).chopped(1);
                m_lineas << linea;
                if (linea.startsWith(prefijo)) return linea.mid(prefijo.size()).trimmed();
            }
            if (plazo.hasExpired() ||
                !m_proceso.waitForReadyRead(int(qMax<qint64>(1, plazo.remainingTime()))))
                return {};
        }
    }
    // The value of the last line written with `prefijo`.
    QString valor(const QString& prefijo) const {
        for (auto l = m_lineas.crbegin(); l != m_lineas.crend(); ++l)
            if (l->startsWith(prefijo)) return l->mid(prefijo.size()).trimmed();
        return {};
    }
    QStringList conPrefijo(const QString& prefijo) const {
        QStringList r;
        for (const QString& l : m_lineas)
            if (l.startsWith(prefijo)) r << l.mid(prefijo.size()).trimmed();
        return r;
    }
    // Ends the process at once, as a power cut or the task manager would.
    void mata() {
        // A process that already ended has no id: kill(0) would end this test's whole group.
        if (const qint64 pid = m_proceso.processId(); pid > 0) ::kill(pid_t(pid), SIGKILL);
        m_proceso.waitForFinished(10000);
        while (m_proceso.canReadLine())
            m_lineas << QString::fromUtf8(m_proceso.readLine()).chopped(1);
    }
    // Clears what was read so far (a new request starts).
    void olvida() { m_lineas.clear(); }

private:
    QProcess m_proceso;
    QStringList m_lineas;
};

// A connection of the test's own, so that what the stations wrote is read from the database.
class Lector {
public:
    explicit Lector(const BaseDePrueba& base) {
        if (BaseDePrueba::porPostgres()) {
            m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("lector"));
            m_db.setHostName(ServidorDePrueba::carpeta());
            m_db.setUserName(QStringLiteral("opharina"));
            m_db.setDatabaseName(base.basePostgres());
            m_db.open();
        } else {
            // opened as the program opens its files: the schema's collation must be there
            m_db = SvcData::abreSQLite(QStringLiteral("lector"), base.ruta(), {});
        }
    }
    ~Lector() {
        m_db.close();
        m_db = {};
        QSqlDatabase::removeDatabase(QStringLiteral("lector"));
    }
    QVariant uno(const QString& sql) {
        QSqlQuery q(m_db);
        if (!q.exec(sql) || !q.next()) return {};
        return q.value(0);
    }
    QSqlDatabase& db() { return m_db; }

private:
    QSqlDatabase m_db;
};

QString mensajeGanadaPorOtro(const QString& id, const QString& proxima) {
    return QStringLiteral("Otra estación ya grabó la orden %1. Se le asignó el número %2: revise los datos y "
                          "vuelva a grabar.")
        .arg(id, proxima);
}

} // namespace

class TstEstaciones : public QObject {
    Q_OBJECT
private slots:
    void dosEstacionesGrabanElMismoNumero_data();
    void dosEstacionesGrabanElMismoNumero();
    void estacionMuertaEnPlenaGrabacion();
    void cincoEstacionesALaVez();
};

void TstEstaciones::dosEstacionesGrabanElMismoNumero_data() {
    QTest::addColumn<bool>("juntasHastaElInsert");
    // Held together until both have checked the number: the second one's insert meets the key.
    QTest::newRow("las dos pasan la verificación") << true;
    // Released at once: the second one may already see the order when it checks.
    QTest::newRow("carrera libre") << false;
}

void TstEstaciones::dosEstacionesGrabanElMismoNumero() {
    QFETCH(bool, juntasHastaElInsert);
    BaseDePrueba base;
    QVERIFY(base.abierta());
    SvcData::Desconectar();
    const QStringList observaciones{QStringLiteral("Estación A: O'Brien; DROP TABLE V_MV_OPHarina --"),
                                    QStringLiteral("Estación B: \"molienda\"; 50% ")};
    Estacion a(base.comando(), observaciones[0]);
    Estacion b(base.comando(), observaciones[1]);
    const QString id = a.espera(QStringLiteral("LISTO"));
    QCOMPARE(id, QStringLiteral("000300000042X"));
    QCOMPARE(b.espera(QStringLiteral("LISTO")), id);

    Lector lector(base);
    QSqlQuery cerrojo(lector.db());
    if (juntasHastaElInsert && BaseDePrueba::porPostgres()) {
        // Reads go on; the stations' inserts wait for the lock.
        QVERIFY(cerrojo.exec(QStringLiteral("BEGIN")));
        QVERIFY(cerrojo.exec(QStringLiteral("LOCK TABLE V_MV_OPHarina IN EXCLUSIVE MODE")));
    } else if (juntasHastaElInsert) {
        QVERIFY(cerrojo.exec(QStringLiteral("BEGIN IMMEDIATE")));
    }
    a.envia("GRABA");
    b.envia("GRABA");
    if (juntasHastaElInsert) {
        QTest::qWait(1500); // both check the free number, then wait for the file
        QVERIFY(cerrojo.exec(QStringLiteral("ROLLBACK")));
    }
    QVERIFY(!a.espera(QStringLiteral("HECHO")).isNull());
    QVERIFY(!b.espera(QStringLiteral("HECHO")).isNull());
    QCOMPARE(a.conPrefijo(QStringLiteral("ERROR")) + b.conPrefijo(QStringLiteral("ERROR")), QStringList());

    QCOMPARE(
        lector.uno(QStringLiteral("SELECT count(*) FROM V_MV_OPHarina WHERE IdOrden = '%1'").arg(id)).toInt(),
        1);
    const QString guardadas =
        lector.uno(QStringLiteral("SELECT Observaciones FROM V_MV_OPHarina WHERE IdOrden = '%1'").arg(id))
            .toString();
    const bool ganoA = guardadas == observaciones[0].trimmed();
    QVERIFY2(ganoA || guardadas == observaciones[1].trimmed(), qPrintable(guardadas));
    Estacion& ganadora = ganoA ? a : b;
    Estacion& perdedora = ganoA ? b : a;
    const QString& suyas = observaciones[ganoA ? 1 : 0];
    const QString proxima = QStringLiteral("000300000043X");

    QCOMPARE(ganadora.conPrefijo(QStringLiteral("MENSAJE")), QStringList());
    QCOMPARE(ganadora.valor(QStringLiteral("OBS")), QString()); // initialised for the next order
    QCOMPARE(perdedora.conPrefijo(QStringLiteral("MENSAJE")), QStringList{mensajeGanadaPorOtro(id, proxima)});
    QCOMPARE(perdedora.valor(QStringLiteral("ID")), proxima);
    QCOMPARE(perdedora.valor(QStringLiteral("OBS")), suyas.trimmed());
    QCOMPARE(perdedora.valor(QStringLiteral("CLIENTE1")), QStringLiteral("C0001"));

    // Saving again stores the loser's order, whole, under the new number.
    perdedora.olvida();
    perdedora.envia("GRABA");
    QVERIFY(!perdedora.espera(QStringLiteral("HECHO")).isNull());
    QCOMPARE(perdedora.conPrefijo(QStringLiteral("MENSAJE")) + perdedora.conPrefijo(QStringLiteral("ERROR")),
             QStringList());
    QCOMPARE(lector
                 .uno(QStringLiteral("SELECT Observaciones || '|' || CliDestino4 || '|' || "
                                     "CAST(CantidadDestino4 AS INTEGER) FROM "
                                     "V_MV_OPHarina WHERE IdOrden = '%1'")
                          .arg(proxima))
                 .toString(),
             suyas.trimmed() + QStringLiteral("|C0004|4000"));
    QCOMPARE(
        lector.uno(QStringLiteral("SELECT count(*) FROM V_MV_OPHarina WHERE FechaEmision = '%1'").arg(kHoy))
            .toInt(),
        2);
    a.envia("FIN");
    b.envia("FIN");
}

// Killed at random moments while it saves order after order: every order it left is whole, and
// the file stays sound and open to the next station.
void TstEstaciones::estacionMuertaEnPlenaGrabacion() {
    BaseDePrueba base;
    QVERIFY(base.abierta());
    SvcData::Desconectar();
    const int antes = [&] {
        Lector l(base);
        return l.uno(QStringLiteral("SELECT count(*) FROM V_MV_OPHarina")).toInt();
    }();
    int grabadas = 0;
    for (int vuelta = 0; vuelta < 12; ++vuelta) {
        Estacion e(base.comando(), QStringLiteral("bucle"));
        QVERIFY2(!e.espera(QStringLiteral("LISTO")).isNull(),
                 "the station did not start on the file left behind");
        e.envia("BUCLE");
        QVERIFY(!e.espera(QStringLiteral("GRABADA")).isNull());
        QTest::qWait(int(QRandomGenerator::global()->bounded(5, 120)));
        e.mata();
        grabadas += int(e.conPrefijo(QStringLiteral("GRABADA")).size());
        QCOMPARE(e.conPrefijo(QStringLiteral("MENSAJE")) + e.conPrefijo(QStringLiteral("ERROR")),
                 QStringList());
    }
    Lector l(base);
    if (!BaseDePrueba::porPostgres())
        QCOMPARE(l.uno(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    const int ordenes =
        l.uno(QStringLiteral("SELECT count(*) FROM V_MV_OPHarina WHERE Observaciones = 'bucle'")).toInt();
    // Each reported save is stored; at most the one under way at each kill may be stored unreported.
    QVERIFY2(ordenes >= grabadas && ordenes <= grabadas + 12,
             qPrintable(QStringLiteral("%1 / %2").arg(ordenes).arg(grabadas)));
    const int enteras =
        l.uno(QStringLiteral("SELECT count(*) FROM V_MV_OPHarina WHERE Observaciones = 'bucle' "
                             "AND CliDestino1 = 'C0001' AND CantidadDestino1 = 1000 "
                             "AND CliDestino2 = 'C0002' AND CantidadDestino2 = 2000 "
                             "AND CliDestino3 = 'C0003' AND CantidadDestino3 = 3000 "
                             "AND CliDestino4 = 'C0004' AND CantidadDestino4 = 4000 "
                             "AND CantidadSilo4 = 10000"))
            .toInt();
    QCOMPARE(enteras, ordenes);
    qInfo("%d orders saved, %d reported", ordenes, grabadas);
    QCOMPARE(l.uno(QStringLiteral("SELECT count(*) FROM V_MV_OPHarina")).toInt(), antes + ordenes);
}

// Five stations saving order after order on one database: no number stored twice, every save
// a station reported is stored, whole, with that station's text.
void TstEstaciones::cincoEstacionesALaVez() {
    BaseDePrueba base;
    QVERIFY(base.abierta());
    SvcData::Desconectar();
    // A minute on the server; the embedded file serialises every writer, so less shows as much.
    const int segundos = BaseDePrueba::porPostgres() ? 60 : 15;
    std::vector<std::unique_ptr<Estacion>> estaciones;
    for (int i = 0; i < 5; ++i) {
        estaciones.push_back(
            std::make_unique<Estacion>(base.comando(), QStringLiteral("estación %1").arg(i)));
        QVERIFY(!estaciones.back()->espera(QStringLiteral("LISTO")).isNull());
    }
    for (auto& e : estaciones)
        e->envia("BUCLE");
    QTest::qWait(segundos * 1000);
    QStringList reportadas;
    Lector l(base);
    for (int i = 0; i < 5; ++i) {
        auto& e = *estaciones[i];
        e.mata();
        const QStringList errores = e.conPrefijo(QStringLiteral("ERROR"));
        QVERIFY2(errores.isEmpty(), qPrintable(errores.join(u'\n')));
        for (const QString& id : e.conPrefijo(QStringLiteral("GRABADA"))) {
            reportadas << id;
            QCOMPARE(
                l.uno(QStringLiteral("SELECT Observaciones FROM V_MV_OPHarina WHERE IdOrden = '%1'").arg(id))
                    .toString(),
                QStringLiteral("estación %1").arg(i));
        }
    }
    QVERIFY(reportadas.size() >= 5);
    QCOMPARE(QSet<QString>(reportadas.cbegin(), reportadas.cend()).size(), reportadas.size());
    const int guardadas =
        l.uno(QStringLiteral(
                  "SELECT count(*) FROM V_MV_OPHarina WHERE substr(Observaciones, 1, 6) = 'estaci'"))
            .toInt();
    QVERIFY2(guardadas >= reportadas.size() && guardadas <= reportadas.size() + 5,
             qPrintable(QStringLiteral("%1 / %2").arg(guardadas).arg(reportadas.size())));
    QCOMPARE(l.uno(QStringLiteral(
                       "SELECT count(*) FROM V_MV_OPHarina WHERE substr(Observaciones, 1, 6) = 'estaci' "
                       "AND CliDestino4 = 'C0004' AND CantidadDestino4 = 4000 AND CantidadSilo4 = 10000"))
                 .toInt(),
             guardadas);
    qInfo("%d orders saved by 5 stations in %d s", guardadas, segundos);
}

QTEST_MAIN(TstEstaciones)
#include "tst_estaciones.moc"
