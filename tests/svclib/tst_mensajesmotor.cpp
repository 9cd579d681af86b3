// What the operator reads when the database refuses something: Spanish naming the thing, the
// engine's text on the second line and in the log.
#include "support/BaseDePrueba.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/MensajesMotor.h"
#include "svclib/SvcData.h"
#include "svclib/SvcLog.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

// Checks MensajesMotor::paraOperador on fixed engine texts, then a real failure on the engine the
// tests run against, where the message arrives through ErrorEjecucion and the log.
class TstMensajesMotor : public QObject {
    Q_OBJECT
private slots:
    void traduce_data();
    void traduce();
    void fallaRealEnCastellano_data();
    void fallaRealEnCastellano();
};

// Each row pairs a text from SQLite, PostgreSQL or SQL Server through FreeTDS with the first line
// the operator must read once traduce supplies the place, which is capitalised when it opens the
// sentence.
void TstMensajesMotor::traduce_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QString>("castellano");
    QTest::newRow("bloqueada")
        << "database is locked"
        << "La base de datos \"/datos/molino.db\" está bloqueada por otra estación que "
           "está grabando: espere un momento y vuelva a intentar.";
    QTest::newRow("disco lleno")
        << "database or disk is full"
        << "No queda espacio en el disco de la base de datos \"/datos/molino.db\": lo "
           "que se estaba grabando no se guardó. Libere espacio y vuelva a intentar.";
    QTest::newRow("tabla") << "no such table: V_MV_OPHARINAS"
                           << "No existe la tabla o vista \"V_MV_OPHARINAS\" en la base de datos "
                              "\"/datos/molino.db\".";
    // SQL Server names the object between single quotes and ends with a period; only the name
    // between the quotes reaches the message, the same as in the SQLite row above.
    QTest::newRow("tabla de SQL Server") << "[FreeTDS][SQL Server]Invalid object name 'vt_clientes'."
                                         << "No existe la tabla o vista \"vt_clientes\" en la base de datos "
                                            "\"/datos/molino.db\".";
    // A server's lock may be another station's save or a task of the server: it names neither.
    QTest::newRow("espera del servidor vencida")
        << "ERROR:  canceling statement due to lock timeout"
        << "Los datos que se necesitan están bloqueados en la base de datos \"/datos/molino.db\" por otra "
           "conexión (una estación que está grabando o una tarea del servidor): espere un momento y vuelva "
           "a intentar.";
    // This text has no "\nLINE ", so traduce expects all of it, the "(57P01)" line included, after
    // the Spanish line: three lines in all.
    QTest::newRow("sesión terminada por el servidor")
        << "FATAL:  terminating connection due to administrator command\n(57P01)"
        << "Se perdió la conexión con la base de datos \"/datos/molino.db\".";
    QTest::newRow("sin permiso") << "ERROR:  permission denied for table v_mv_opharina"
                                 << "El usuario de la sesión no tiene permiso sobre \"v_mv_opharina\" en la "
                                    "base de datos \"/datos/molino.db\": no se hizo nada.";
    QTest::newRow("comilla sin cerrar en el servidor")
        << "ERROR:  unterminated quoted string at or near \"'ABC\"\nLINE 1: SELECT 'ABC\n               ^"
        << "La sentencia tiene un texto que la base de datos no reconoce: 'ABC";
    QTest::newRow("columna") << "no such column: Turno"
                             << "No existe la columna \"Turno\".";
    QTest::newRow("texto no reconocido")
        << "unrecognized token: \"'ABC\""
        << "La sentencia tiene un texto que la base de datos no reconoce: 'ABC";
    QTest::newRow("sin motivo") << "not an error"
                                << "La base de datos \"/datos/molino.db\" rechazó la sentencia sin dar un "
                                   "motivo: no se grabó nada.";
    QTest::newRow("clave") << "UNIQUE constraint failed: V_MV_OPHarina.IdOrden"
                           << "Ya existe un registro con el mismo valor de \"V_MV_OPHarina.IdOrden\".";
    QTest::newRow("sintaxis") << "near \"FORM\": syntax error"
                              << "La sentencia tiene un error de escritura cerca de \"FORM\".";
    QTest::newRow("dañada")
        << "database disk image is malformed"
        << "El archivo de la base de datos \"/datos/molino.db\" está dañado: no se grabó "
           "nada. Rescate lo que se puede leer con \"opharina --recuperar DAÑADA NUEVA\" o "
           "restaure el respaldo diario más reciente.";
    // The name carries %1 and %2, and they must come out unchanged: the place is never substituted
    // into the engine's name.
    QTest::newRow("un nombre con %1 queda como está") << "no such table: t%1%2"
                                                      << "No existe la tabla o vista \"t%1%2\" en la base de "
                                                         "datos \"/datos/molino.db\".";
    QTest::newRow("desconocido") << "something new went wrong"
                                 << "La base de datos \"/datos/molino.db\" informó un error.";
}

// Expected result: the Spanish line, a newline, then the engine text up to the first "\nLINE ".
// For the unterminated-quote row that second line is ERROR:  unterminated quoted string at or near
// "'ABC", without the statement quote and caret.
void TstMensajesMotor::traduce() {
    QFETCH(QString, motor);
    QFETCH(QString, castellano);
    const QString lugar = QStringLiteral("la base de datos \"/datos/molino.db\"");
    // The server's quote of the statement (from "LINE") stays out of the operator's message.
    QCOMPARE(MensajesMotor::paraOperador(motor, lugar),
             castellano + u'\n' + motor.section(QStringLiteral("\nLINE "), 0, 0));
}

// Each row names a case, a fragment the first line must contain, and a fragment of the engine's
// own text that the second line and the log must both contain.
void TstMensajesMotor::fallaRealEnCastellano_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("primeraLinea");
    QTest::addColumn<QString>("textoMotor");
    // Each engine's own words; the server folds the unquoted name to lower case.
    const bool pg = BaseDePrueba::porPostgres();
    QTest::newRow("tabla que no existe")
        << "tabla"
        << (pg ? "No existe la tabla o vista \"tabla_que_no_esta\""
               : "No existe la tabla o vista \"TABLA_QUE_NO_ESTA\"")
        << (pg ? "relation \"tabla_que_no_esta\" does not exist" : "no such table: TABLA_QUE_NO_ESTA");
    QTest::newRow("comilla sin cerrar") << "token"
                                        << "La sentencia tiene un texto que la base de datos no reconoce"
                                        << (pg ? "unterminated quoted string" : "unrecognized token");
    QTest::newRow("disco lleno") << "lleno"
                                 << "No queda espacio en el disco de la base de datos"
                                 << "database or disk is full";
    QTest::newRow("otra estación graba")
        << "bloqueo"
        << (pg ? "están bloqueados en el servidor de base de datos por otra conexión"
               : "está bloqueada por otra estación")
        << (pg ? "lock timeout" : "database is locked");
}

// Provokes each failure on the session's real connection and checks the two-line message and the
// log; the default statement reads a table that does not exist.
void TstMensajesMotor::fallaRealEnCastellano() {
    QFETCH(QString, caso);
    QFETCH(QString, primeraLinea);
    QFETCH(QString, textoMotor);
    // Over ODBC the file's limits cannot be set, and a server has none a test can set, so those
    // cases are skipped there.
    if (BaseDePrueba::porOdbc() && (caso == QStringLiteral("lleno") || caso == QStringLiteral("bloqueo")))
        QSKIP("the file's limits are set through the embedded driver");
    if (BaseDePrueba::porPostgres() && caso == QStringLiteral("lleno"))
        QSKIP("a server database has no size limit a test can set");
    BaseDePrueba base;
    QVERIFY(base.abierta());
    Conexion& c = SvcData::conexion();
    QString sql = QStringLiteral("SELECT * FROM TABLA_QUE_NO_ESTA");
    QSqlDatabase otra;
    if (caso == QStringLiteral("token")) {
        sql = QStringLiteral("SELECT 'ABC");
    } else if (caso == QStringLiteral("lleno")) {
        // Capping the file at the pages it already has makes the insert of a 200000-byte random
        // blob, written as 400000 hex characters, run out of room.
        auto rs = c.abre(QStringLiteral("PRAGMA page_count"));
        const qint64 paginas = rs.campo(0).toLongLong();
        rs.cierra();
        c.abre(QStringLiteral("PRAGMA max_page_count = %1").arg(paginas)).cierra();
        sql = QStringLiteral("INSERT INTO V_MV_OPHarina (IdOrden, Observaciones) "
                             "VALUES ('000900000001X', hex(randomblob(200000)))");
    } else if (caso == QStringLiteral("bloqueo")) {
        // Another connection holds the file's write lock, or on a server the orders table's.
        const bool pg = BaseDePrueba::porPostgres();
        // A second, independent connection named "otra" on the same database holds the lock while
        // the session tries to write.
        otra = QSqlDatabase::addDatabase(pg ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"),
                                         QStringLiteral("otra"));
        if (pg) {
            otra.setHostName(ServidorDePrueba::carpeta());
            otra.setUserName(QStringLiteral("opharina"));
        }
        otra.setDatabaseName(pg ? base.basePostgres() : base.ruta());
        QVERIFY(otra.open());
        if (pg) {
            // On PostgreSQL the exclusive table lock lasts until the transaction ends; on SQLite
            // BEGIN IMMEDIATE takes the file's write lock at once.
            QVERIFY(QSqlQuery(otra).exec(QStringLiteral("BEGIN")));
            QVERIFY(QSqlQuery(otra).exec(QStringLiteral("LOCK TABLE V_MV_OPHarina IN EXCLUSIVE MODE")));
        } else {
            QVERIFY(QSqlQuery(otra).exec(QStringLiteral("BEGIN IMMEDIATE")));
        }
        // A short wait makes the insert fail on the lock instead of blocking behind the other
        // connection.
        c.setCommandTimeout(1);
        sql = QStringLiteral("INSERT INTO V_MV_OPHarina (IdOrden) VALUES ('000900000001X')");
    }
    // Stays empty if Execute does not throw, which then fails the two-line check and prints an
    // empty message.
    QString descripcion;
    try {
        c.Execute(sql);
    } catch (const ErrorEjecucion& e) {
        descripcion = e.descripcion();
    }
    // The lock is released and the connection removed before any check, since a failing QVERIFY
    // returns at once and would leave both behind; the handle is cleared first because Qt warns
    // when a connection still in use is removed.
    if (otra.isValid()) {
        QSqlQuery(otra).exec(QStringLiteral("ROLLBACK"));
        otra.close();
        otra = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("otra"));
    }
    // Two lines on every engine: PostgreSQL's quote of the statement is left to the log.
    const QStringList lineas = descripcion.split(u'\n');
    QVERIFY2(lineas.size() == 2, qPrintable(descripcion));
    QVERIFY2(!descripcion.contains(QStringLiteral("LINE ")), qPrintable(descripcion));
    QVERIFY2(lineas[0].contains(primeraLinea), qPrintable(descripcion));
    QVERIFY2(lineas[1].contains(textoMotor), qPrintable(descripcion));
    // The engine's own text must also reach the log file, not only the message.
    QFile log(SvcLog::archivo());
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(log.readAll()).contains(textoMotor));
}

QTEST_GUILESS_MAIN(TstMensajesMotor)
#include "tst_mensajesmotor.moc"
