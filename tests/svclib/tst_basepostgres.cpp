// The PostgreSQL server path: creating the schema in an empty database, refusing the others,
// what the schema promises (case-insensitive codes, LIKE, lengths, exact sums, duplicates), typed
// text that never runs as SQL whatever the server's string settings, two stations on one order,
// and what the operator reads when the command text names the wrong thing.
#include "order/datos/OrdenOP.h"
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"
#include "support/OrdenDeMuestra.h"
#include "support/OtraConexion.h"
#include "svclib/BasePostgres.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/SvcData.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTest>

// Qt Test runs each private slot in the order declared, and each *_data slot fills the table of
// rows that the slot of the same name, without the suffix, runs once per row.
class TstBasePostgres : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void creaSoloEnBaseVacia_data();
    void creaSoloEnBaseVacia();
    void noArrancaEnBaseVaciaNiAjena_data();
    void noArrancaEnBaseVaciaNiAjena();
    void esquemaComoElDelServidor();
    void claveBloqueadaHastaElFinDeLaTransaccion();
    void textoHostilNoEsSQL_data();
    void textoHostilNoEsSQL();
    void sesionVuelveALeerLiteralesEstandar();
    void unaSentenciaPorEjecucion();
    void modificarEsperaALaAnulacionEnCurso();
    void servidorConPuerto_data();
    void servidorConPuerto();
    void nombresEquivocadosTienenSuMensaje_data();
    void nombresEquivocadosTienenSuMensaje();
};

namespace {
// Builds PostgreSQL connection parameters for the named database on the test server, taking the
// server from ServidorDePrueba::carpeta() and a fixed user; every other field keeps its Parametros
// default.
SvcData::Parametros parametros(const QString& base) {
    SvcData::Parametros p;
    p.Motor = QStringLiteral("PostgreSQL");
    p.Servidor = ServidorDePrueba::carpeta();
    p.BaseDatos = base;
    p.Usuario = QStringLiteral("opharina");
    return p;
}

// What each kind of database holds before the program sees it.
void prepara(const QString& base, const QString& clase) {
    // Only "ajena" changes the fresh database, giving it one unrelated table with a row, so it is
    // neither empty nor ours; "vacia" and "nuestra" leave it as created, and "nuestra" gets its
    // schema inside the test itself.
    if (clase == QStringLiteral("ajena"))
        ServidorDePrueba::ejecuta(
            {QStringLiteral("CREATE TABLE recetas (id INTEGER PRIMARY KEY, nombre TEXT)"),
             QStringLiteral("INSERT INTO recetas VALUES (1, 'pan')")},
            base);
}

// Counts the tables in the public schema, so a test can see whether a call created or dropped any.
int tablas(const QString& base) {
    return ServidorDePrueba::ejecuta({QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                                     "WHERE table_schema = 'public'")},
                                     base)
        .toInt();
}
} // namespace

// If this fails, Qt Test runs none of the other slots, so none of them ever runs against another
// engine.
void TstBasePostgres::initTestCase() {
    QVERIFY2(BaseDePrueba::porPostgres(), "runs only on the test run's PostgreSQL server");
}

// Each row gives the kind of database, the return code expected from CreaBaseServidor (0 only for
// the empty one) and a fragment its single message must contain.
void TstBasePostgres::creaSoloEnBaseVacia_data() {
    QTest::addColumn<QString>("clase");
    QTest::addColumn<int>("resultado");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("vacía") << "vacia" << 0 << "Se creó el esquema";
    QTest::newRow("con el esquema") << "nuestra" << 1 << "ya tiene el esquema";
    QTest::newRow("de otro programa") << "ajena" << 1 << "no está vacía";
}

void TstBasePostgres::creaSoloEnBaseVacia() {
    QFETCH(QString, clase);
    QFETCH(int, resultado);
    QFETCH(QString, mensaje);
    const QString base = ServidorDePrueba::baseVacia();
    prepara(base, clase);
    // The schema is made first under an OperadorGuion of its own, so that message is not counted
    // by the one checked below. Every client's phone is then marked, so a second creation that
    // rewrote the rows would show.
    if (clase == QStringLiteral("nuestra")) {
        OperadorGuion antes;
        QCOMPARE(SvcData::CreaBaseServidor(parametros(base)), 0);
        ServidorDePrueba::ejecuta({QStringLiteral("UPDATE vt_clientes SET telefono = 'marca'")}, base);
    }
    // Measured after all the preparation, so the later comparison sees only what the call under
    // test did.
    const int tablasAntes = tablas(base);
    OperadorGuion op;
    QCOMPARE(SvcData::CreaBaseServidor(parametros(base)), resultado);
    QCOMPARE(op.mensajes.size(), 1);
    QVERIFY2(op.mensajes[0].texto.contains(mensaje), qPrintable(op.mensajes[0].texto));
    if (clase == QStringLiteral("vacia")) {
        // A new schema comes with its clients loaded: 20 rows in vt_clientes.
        QCOMPARE(
            ServidorDePrueba::ejecuta({QStringLiteral("SELECT COUNT(*) FROM vt_clientes")}, base).toInt(),
            20);
    } else {
        QCOMPARE(tablas(base), tablasAntes); // untouched
        // No client may have lost the 'marca' phone, so the existing rows were not rewritten.
        if (clase == QStringLiteral("nuestra"))
            QCOMPARE(ServidorDePrueba::ejecuta(
                         {QStringLiteral("SELECT COUNT(*) FROM vt_clientes WHERE telefono <> 'marca'")}, base)
                         .toInt(),
                     0);
    }
    ServidorDePrueba::borra(base);
}

void TstBasePostgres::noArrancaEnBaseVaciaNiAjena_data() {
    QTest::addColumn<QString>("clase");
    QTest::newRow("vacía") << "vacia";
    QTest::newRow("de otro programa") << "ajena";
}

// Startup must refuse both kinds without creating anything, and its only message points the
// operator to the creation command.
void TstBasePostgres::noArrancaEnBaseVaciaNiAjena() {
    QFETCH(QString, clase);
    const QString base = ServidorDePrueba::baseVacia();
    prepara(base, clase);
    const int tablasAntes = tablas(base);
    OperadorGuion op;
    // SvcData::parametros() is shared state that Conectar reads, so it is set here and reset to
    // defaults at the end, where later tests no longer inherit it.
    SvcData::parametros() = parametros(base);
    QVERIFY(!SvcData::Conectar(false));
    QVERIFY(!SvcData::Conectado());
    QCOMPARE(op.mensajes.size(), 1);
    QVERIFY2(op.mensajes[0].texto.contains(QStringLiteral("opharina --crear-base")),
             qPrintable(op.mensajes[0].texto));
    QCOMPARE(tablas(base), tablasAntes);
    SvcData::parametros() = SvcData::Parametros{};
    ServidorDePrueba::borra(base);
}

// Runs against the test database opened by BaseDePrueba. 'c0001' finds the stored C0001, and LIKE
// with either case matches the same rows. The bracketed table name is accepted.
void TstBasePostgres::esquemaComoElDelServidor() {
    BaseDePrueba db;
    QVERIFY(db.abierta());
    auto& c = SvcData::conexion();
    auto cuenta = [&](const QString& sql) { return SvcData::AbreRecordset(sql).campo(0).toInt(); };
    QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM VT_CLIENTES WHERE Codigo = 'c0001'")), 1);
    const int conMayuscula =
        cuenta(QStringLiteral("SELECT COUNT(*) FROM VT_CLIENTES WHERE Codigo LIKE 'C000%'"));
    QVERIFY(conMayuscula > 0);
    QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM [VT_CLIENTES] WHERE Codigo LIKE 'c000%'")),
             conMayuscula);
    // Declared lengths must match: 15 for a client code and 4 for TC in the V_RemitosPendientes
    // view.
    QCOMPARE(c.tamanoColumna(QStringLiteral("VT_CLIENTES"), QStringLiteral("codigo")), 15);
    QCOMPARE(c.tamanoColumna(QStringLiteral("V_RemitosPendientes"), QStringLiteral("TC")), 4);
    try {
        // Sixteen characters, one more than the column's 15, must fail as a general database error
        // rather than being cut short.
        c.Execute(QStringLiteral(
            "INSERT INTO VT_CLIENTES (Codigo, Razon_Social) VALUES ('1234567890123456', 'x')"));
        QFAIL("a code longer than its column was stored");
    } catch (const ErrorEjecucion& e) {
        QCOMPARE(e.numero(), int(ErrorEjecucion::ErrorBaseDatos));
    }
    try {
        // C0001 already exists, so this insert must report ClaveDuplicada, not a generic error.
        c.Execute(QStringLiteral("INSERT INTO VT_CLIENTES (Codigo, Razon_Social) VALUES ('C0001', 'x')"));
        QFAIL("a duplicate code was stored");
    } catch (const ErrorEjecucion& e) {
        QCOMPARE(e.numero(), int(ErrorEjecucion::ClaveDuplicada));
    }
    // Stored as 'Z' but queried below as 'z', so the sum also relies on case-insensitive codes.
    c.Execute(QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IdArticuloInsumo, Cantidad) VALUES "
                             "('Z', 'A', 0.1), ('Z', 'B', 0.1), ('Z', 'C', 0.1)"));
    // With binary doubles, 0.1 + 0.1 + 0.1 - 0.3 is about 5.55e-17, not zero. Reading the server's
    // result as text and only then converting shows that Cantidad sums exactly.
    QCOMPARE(SvcData::AbreRecordset(
                 QStringLiteral("SELECT SUM(Cantidad) - 0.3 FROM V_MA_INSUMOS WHERE IDARTICULO = 'z'"))
                 .campo(0)
                 .toString()
                 .toDouble(),
             0.0);
}

void TstBasePostgres::claveBloqueadaHastaElFinDeLaTransaccion() {
    BaseDePrueba db;
    auto& c = SvcData::conexion();
    // The probe asks for the transaction-level advisory lock on hashtext of the same key text, so
    // the test relies on bloqueaClave locking exactly that hash.
    const QString otraEstacion =
        QStringLiteral("SELECT pg_try_advisory_xact_lock(hashtext('V_MV_STOCK|OP|1'))");
    {
        Transaccion t(c);
        c.bloqueaClave(QStringLiteral("V_MV_STOCK|OP|1"));
        // While this transaction holds the key, the probe cannot take the lock and returns false.
        QCOMPARE(ServidorDePrueba::ejecuta({otraEstacion}, db.basePostgres()).toBool(), false);
        t.commit();
    }
    // Once the commit ends the transaction, the lock is free and the probe gets it.
    QCOMPARE(ServidorDePrueba::ejecuta({otraEstacion}, db.basePostgres()).toBool(), true);
}

namespace {

using OrdenDeMuestra::orden;

// Returns the first column of the first row as an int, as a COUNT(*) gives it.
int cuenta(const QString& sql) {
    return SvcData::AbreRecordset(sql).campo(0).toInt();
}

} // namespace

// Text typed into a box goes to the table as it was typed and changes nothing else, also where
// the server, the database or the role read a backslash in a literal as an escape.
void TstBasePostgres::textoHostilNoEsSQL_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("cadenasEstandar");
    // The first three texts begin with backslashes. If a backslash were read as an escape,
    // doubling the quote would leave an open quote followed by a statement. The fourth closes a
    // plain quote, and the last uses dollar quoting.
    const QStringList textos{
        QStringLiteral("\\'); COMMIT; UPDATE v_mv_opharina SET anulado = 1; --"),
        QStringLiteral("\\'; DROP TABLE v_mv_opharina; --"),
        QStringLiteral("\\\\'); DELETE FROM vt_clientes; --"),
        QStringLiteral("'); UPDATE v_mv_opharina SET anulado = 1; --"),
        QStringLiteral("$$; UPDATE v_mv_opharina SET anulado = 1; $$"),
    };
    // Every text runs twice, with standard strings on and off: ten rows.
    for (const bool estandar : {true, false})
        for (const QString& t : textos)
            QTest::newRow(qPrintable((estandar ? QStringLiteral("on: ") : QStringLiteral("off: ")) + t))
                << t << estandar;
}

void TstBasePostgres::textoHostilNoEsSQL() {
    QFETCH(QString, texto);
    QFETCH(bool, cadenasEstandar);
    BaseDePrueba db;
    QVERIFY(db.abierta());
    if (!cadenasEstandar) {
        // ALTER DATABASE settings apply only to sessions opened afterwards. The SHOW from a new
        // session confirms the setting, and Conectar reconnects so the program's own session
        // starts with it off.
        ServidorDePrueba::ejecuta({QStringLiteral("ALTER DATABASE %1 SET standard_conforming_strings = off")
                                       .arg(db.basePostgres())});
        // Any other client of this database now reads "\'" inside a literal as a quote.
        QCOMPARE(
            ServidorDePrueba::ejecuta({QStringLiteral("SHOW standard_conforming_strings")}, db.basePostgres())
                .toString(),
            QStringLiteral("off"));
        QVERIFY(SvcData::Conectar(false));
    }
    const int anuladas = cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_OPHarina WHERE anulado = 1"));
    const int clientes = cuenta(QStringLiteral("SELECT COUNT(*) FROM VT_CLIENTES"));
    // The hostile text goes in as the order's observations; GrabaNueva must report 1 and store it
    // unchanged.
    QCOMPARE(OrdenOP::GrabaNueva(orden(QStringLiteral("000300000042X"), texto)), 1);
    // The same text used as a lookup value must match no client code.
    QVERIFY(!SvcData::ExisteValor(QStringLiteral("VT_CLIENTES"), texto, QStringLiteral("Codigo")));
    QCOMPARE(SvcData::BuscaValor(QStringLiteral("V_MV_OPHarina"), QStringLiteral("000300000042X"),
                                 QStringLiteral("IdOrden"), QStringLiteral("Observaciones"))
                 .toString(),
             texto);
    // Neither annulled orders nor clients may change in number, which any of the texts' statements
    // would cause if run.
    QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_OPHarina WHERE anulado = 1")), anuladas);
    QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM VT_CLIENTES")), clientes);
}

// A statement of the session's text cannot leave literals read the other way for the next one.
void TstBasePostgres::sesionVuelveALeerLiteralesEstandar() {
    // Here the program's own session turns standard strings off before the save.
    BaseDePrueba db;
    auto& c = SvcData::conexion();
    const int anuladas = cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_OPHarina WHERE anulado = 1"));
    c.Execute(QStringLiteral("SET standard_conforming_strings = off"));
    const QString texto = QStringLiteral("\\'); UPDATE v_mv_opharina SET anulado = 1; --");
    QCOMPARE(OrdenOP::GrabaNueva(orden(QStringLiteral("000300000042X"), texto)), 1);
    QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_OPHarina WHERE anulado = 1")), anuladas);
    // After the save the session reads standard_conforming_strings as "on" again, so a later
    // statement does not meet the altered setting.
    QCOMPARE(SvcData::AbreRecordset(QStringLiteral("SHOW standard_conforming_strings")).campo(0).toString(),
             QStringLiteral("on"));
}

// A text holding two statements must be refused as a whole with ErrorEjecucion; the client table
// still having rows shows the DROP never ran.
void TstBasePostgres::unaSentenciaPorEjecucion() {
    BaseDePrueba db;
    QVERIFY_THROWS_EXCEPTION(ErrorEjecucion,
                             SvcData::conexion().Execute(QStringLiteral("SELECT 1; DROP TABLE vt_clientes")));
    QVERIFY(cuenta(QStringLiteral("SELECT COUNT(*) FROM VT_CLIENTES")) > 0);
}

// Another station annuls the order and holds its row while this one saves a change: the change
// waits for the annulment, then finds it and writes nothing.
void TstBasePostgres::modificarEsperaALaAnulacionEnCurso() {
    BaseDePrueba db;
    const QString id = QStringLiteral("000300000041X");
    // OtraConexion runs the annulment on a separate connection and keeps holding the order's row
    // until suelta is called.
    OtraConexion otraEstacion(
        db, {QStringLiteral("UPDATE V_MV_OPHarina SET anulado = 1 WHERE IdOrden = '%1'").arg(id)}, 1000);
    QElapsedTimer reloj;
    reloj.start();
    const int r = OrdenOP::GrabaCambios(orden(id, QStringLiteral("cambiada")));
    const qint64 ms = reloj.elapsed();
    // The other connection is released before any comparison can return early, so it never stays
    // holding the row.
    otraEstacion.suelta();
    QCOMPARE(r, OrdenOP::OrdenAnulada);
    // At least 700 ms shows the save waited for the other connection's row instead of reading
    // before the annulment.
    QVERIFY2(ms >= 700, qPrintable(QString::number(ms)));
    QVERIFY(SvcData::BuscaValor(QStringLiteral("V_MV_OPHarina"), id, QStringLiteral("IdOrden"),
                                QStringLiteral("Observaciones"))
                .toString() != QStringLiteral("cambiada"));
}

// A trailing ":digits" splits off the port. Without one, or when it is not a number, the whole
// text stays the host and the port is -1, whether the text is a host name or a socket folder.
void TstBasePostgres::servidorConPuerto_data() {
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("puerto");
    QTest::newRow("nombre") << "srv01"
                            << "srv01" << -1;
    QTest::newRow("nombre y puerto") << "srv01:5433"
                                     << "srv01" << 5433;
    QTest::newRow("carpeta del socket") << "/run/postgresql"
                                        << "/run/postgresql" << -1;
    QTest::newRow("carpeta del socket y puerto") << "/run/postgresql:5433"
                                                 << "/run/postgresql" << 5433;
    QTest::newRow("puerto que no es número") << "srv01:abc"
                                             << "srv01:abc" << -1;
}

// QTEST compares each field with the current row's column of the same name.
void TstBasePostgres::servidorConPuerto() {
    QFETCH(QString, servidor);
    const auto d = BasePostgres::leeServidor(servidor);
    QTEST(d.host, "host");
    QTEST(d.puerto, "puerto");
}

// Each wrong name in the command text says what is wrong with it, and nothing is opened.
void TstBasePostgres::nombresEquivocadosTienenSuMensaje_data() {
    QTest::addColumn<QString>("motor");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("base que no existe") << "PostgreSQL"
                                        << "no_hay_tal_base"
                                        << "no tiene la base de datos \"no_hay_tal_base\"";
    QTest::newRow("motor desconocido") << "postgres"
                                       << ""
                                       << "El motor de base de datos \"postgres\" (@Motor) no se conoce";
}

void TstBasePostgres::nombresEquivocadosTienenSuMensaje() {
    QFETCH(QString, motor);
    QFETCH(QString, base);
    QFETCH(QString, mensaje);
    OperadorGuion op;
    SvcData::parametros() = parametros(base);
    // The engine is overridden after parametros(), which always sets PostgreSQL.
    SvcData::parametros().Motor = motor;
    QVERIFY(!SvcData::Conectar(false));
    QCOMPARE(op.mensajes.size(), 1);
    QVERIFY2(op.mensajes[0].texto.contains(mensaje), qPrintable(op.mensajes[0].texto));
    // A wrong name must not be reported as a server that does not answer.
    QVERIFY2(!op.mensajes[0].texto.contains(QStringLiteral("no responde")), qPrintable(op.mensajes[0].texto));
    SvcData::parametros() = SvcData::Parametros{};
}

// QTEST_GUILESS_MAIN runs the slots with a QCoreApplication. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TstBasePostgres)
#include "tst_basepostgres.moc"
