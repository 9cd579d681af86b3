/*
 * Qt Test cases for the SvcData database layer: how literals are built, how recordsets move and
 * look up fields regardless of case, how T-SQL is rewritten for PostgreSQL, which failures come
 * back as ErrorEjecucion numbers, and how transactions, savepoints, tracing, lock waits, encoding
 * and comparisons behave. Most tests open a BaseDePrueba first, and SvcData::conexion() then works
 * on that database for the rest of the test. Some tests skip under PostgreSQL or ODBC because they
 * rely on SQLite functions or on the direct SQLite driver. Tests that install an
 * alEnviarConPendiente hook keep the previous hook and put it back before they check anything.
 */
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"
#include "svclib/Dialecto.h"
#include "svclib/SvcData.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <thread>

class TstSvcData : public QObject {
    Q_OBJECT
private slots:
    void esquemaYDatosDemo();
    void literales_data();
    void literales();
    void textoConComillasSeGuardaTalCual();
    void recordset();
    void tamanoDefinido();
    void dialectoPostgreSQL_data();
    void dialectoPostgreSQL();
    void sentenciaConResultadoSinLeer_data();
    void sentenciaConResultadoSinLeer();
    void existeYBuscaValor();
    void fallasSonErrores();
    void transaccionDeshaceAlSalir();
    void trazaSinClave();
    void archivosInservibles_data();
    void archivosInservibles();
    void bloqueoBreveDemoraPeroNoFalla();
    void textoVuelveConSusLetras();
    void comparacionesPliegan_data();
    void comparacionesPliegan();
    void conexionDeConsultasVigilaSusResultados();
    void codigoGemeloRechazado_data();
    void codigoGemeloRechazado();
    void variasSentenciasRespetanLiterales();
    void puntoDeGuardadoDeshaceSoloLoSuyo();
};

// The demo data holds 20 clients; the count is aliased n and read as "N", so field lookup ignores
// case.
void TstSvcData::esquemaYDatosDemo() {
    BaseDePrueba db;
    QVERIFY(db.abierta());
    QCOMPARE(SvcData::conexion().motor(), BaseDePrueba::porPostgres() ? Motor::PostgreSQL : Motor::SQLite);
    QCOMPARE(SvcData::AbreRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM vt_clientes"))
                 .campo(QStringLiteral("N"))
                 .toInt(),
             20);
    if (!BaseDePrueba::porOdbc() && !BaseDePrueba::porPostgres()) {
        auto modo = SvcData::AbreRecordset(QStringLiteral("PRAGMA journal_mode"));
        QCOMPARE(modo.campo(0).toString().toLower(), QStringLiteral("wal"));
    }
}

// Format "'" quotes text and doubles its quotes. Format "@" makes a number: a comma becomes a dot,
// empty or non-numeric input gives NULL, and anything after a leading number is dropped. An empty
// format passes numbers, NULL and quoted literals through unchanged and quotes anything else.
void TstSvcData::literales_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("texto") << "abc"
                           << "'"
                           << "'abc'";
    QTest::newRow("comilla duplicada") << "O'Brien"
                                       << "'"
                                       << "'O''Brien'";
    QTest::newRow("número coma") << "1234,5"
                                 << "@"
                                 << "1234.5";
    QTest::newRow("número vacío es NULL") << ""
                                          << "@"
                                          << "NULL";
    QTest::newRow("número texto es NULL") << "abc"
                                          << "@"
                                          << "NULL";
    QTest::newRow("número no inyecta") << "1; DROP TABLE x"
                                       << "@"
                                       << "1";
    QTest::newRow("tal cual número") << "12"
                                     << ""
                                     << "12";
    QTest::newRow("tal cual NULL") << "NULL"
                                   << ""
                                   << "NULL";
    QTest::newRow("tal cual literal") << "'0001'"
                                      << ""
                                      << "'0001'";
    // "x' OR '1'='1" is not a whole literal, so it is quoted as one piece with every quote
    // doubled.
    QTest::newRow("tal cual se cita si no es literal") << "x' OR '1'='1"
                                                       << ""
                                                       << "'x'' OR ''1''=''1'";
}

void TstSvcData::literales() {
    QFETCH(QString, valor);
    QFETCH(QString, formato);
    QFETCH(QString, esperado);
    QCOMPARE(SvcData::LiteralSQL(valor, formato), esperado);
}

void TstSvcData::textoConComillasSeGuardaTalCual() {
    BaseDePrueba db;
    const QString nombre = QStringLiteral("O'Brien; DROP TABLE VT_CLIENTES; -- \"x\"");
    ParesSQL pares{
        {QStringLiteral("Codigo"), SvcData::LiteralSQL(QStringLiteral("Z'1"), QStringLiteral("'"))},
        {QStringLiteral("Razon_Social"), SvcData::LiteralSQL(nombre, QStringLiteral("'"))}};
    // Columns come out in the order of the pairs, with each value exactly as LiteralSQL quoted it.
    const QString sql = SvcData::ArmaInsert(QStringLiteral("INSERT INTO VT_CLIENTES"), pares, true);
    QCOMPARE(sql, QStringLiteral(
                      "INSERT INTO VT_CLIENTES (Codigo, Razon_Social) VALUES ('Z''1', 'O''Brien; DROP TABLE "
                      "VT_CLIENTES; -- \"x\"')"));
    // Execute returns the number of rows affected.
    QCOMPARE(SvcData::conexion().Execute(sql), 1);
    // The stored key is "Z'1" but the lookup uses "z'1": BuscaValor finds it regardless of case,
    // and the name comes back with its quotes, semicolons and double quotes unchanged.
    QCOMPARE(SvcData::BuscaValor(QStringLiteral("VT_CLIENTES"), QStringLiteral("z'1"),
                                 QStringLiteral("Codigo"), QStringLiteral("Razon_Social"))
                 .toString(),
             nombre);
    auto rs = SvcData::AbreRecordset(QStringLiteral("SELECT COUNT(*) FROM VT_CLIENTES"));
    // 20 demo clients plus the new one make 21, so the table survived the DROP TABLE written
    // inside the name.
    QCOMPARE(rs.campo(0).toInt(), 21);
}

void TstSvcData::recordset() {
    BaseDePrueba db;
    // A query with no rows is at both Bof and Eof, and reading any field there throws.
    auto vacio = SvcData::AbreRecordset(QStringLiteral("SELECT * FROM V_MV_OPHarina WHERE IdOrden = 'no'"));
    QVERIFY(vacio.Bof() && vacio.Eof());
    QVERIFY_THROWS_EXCEPTION(ErrorEjecucion, vacio.campo(QStringLiteral("IdOrden")));

    auto rs =
        SvcData::AbreRecordset(QStringLiteral("select idorden from v_mv_OPHarina order by idorden asc"));
    QVERIFY(!rs.Bof() && !rs.Eof());
    // The SQL names the column idorden and the lookups use three other casings; all of them
    // resolve.
    QCOMPARE(rs.campo(QStringLiteral("IDORDEN")).toString(), QStringLiteral("000300000039X"));
    rs.MoveNext();
    QCOMPARE(rs.campo(QStringLiteral("idOrden")).toString(), QStringLiteral("000300000040X"));
    // With three orders, MoveLast lands on 41X, and one more MoveNext passes the end.
    rs.MoveLast();
    QCOMPARE(rs.campo(QStringLiteral("IdOrden")).toString(), QStringLiteral("000300000041X"));
    rs.MoveNext();
    QVERIFY(rs.Eof());
    try {
        auto otro = SvcData::AbreRecordset(QStringLiteral("SELECT IdOrden FROM V_MV_OPHarina"));
        (void)otro.campo(QStringLiteral("NoExiste"));
        QFAIL("campo inexistente sin error");
    } catch (const ErrorEjecucion& e) {
        // A field missing from the result raises error number 3265.
        QCOMPARE(e.numero(), 3265);
    }
    // Names that share a start, and letters beyond ASCII, in any case.
    auto nombres = SvcData::AbreRecordset(
        QStringLiteral("SELECT 1 AS cantidad, 2 AS cantidadtrigo, 3 AS año FROM V_MV_OPHarina"));
    QCOMPARE(nombres.campo(QStringLiteral("CantidadTrigo")).toInt(), 2);
    QCOMPARE(nombres.campo(QStringLiteral("CANTIDAD")).toInt(), 1);
    QCOMPARE(nombres.campo(QStringLiteral("AÑO")).toInt(), 3);
    QVERIFY(!nombres.tieneCampo(QStringLiteral("Cantida")));
    QVERIFY(!nombres.tieneCampo(QStringLiteral("cantidadtrigos")));
    // Closed so that its unread rows are not pending when the next statement is sent.
    nombres.cierra();
    // T-SQL TOP reaches SQLite as LIMIT
    auto top =
        SvcData::AbreRecordset(QStringLiteral("SELECT TOP 1 * FROM V_MV_OPHarina ORDER BY IdOrden DESC"));
    QCOMPARE(top.campo(QStringLiteral("IdOrden")).toString(), QStringLiteral("000300000041X"));
}

// tamanoDefinido gives the declared length of a column, 13 for IdOrden for instance, and -1 for
// anulado.
void TstSvcData::tamanoDefinido() {
    BaseDePrueba db;
    auto rs = SvcData::AbreRecordset(QStringLiteral("SELECT TOP 1 * FROM V_MV_OPHarina"));
    QCOMPARE(rs.tamanoDefinido(QStringLiteral("IdOrden")), 13);
    QCOMPARE(rs.tamanoDefinido(QStringLiteral("clidestino1")), 15);
    QCOMPARE(rs.tamanoDefinido(QStringLiteral("FechaEmision")), 10);
    QCOMPARE(rs.tamanoDefinido(QStringLiteral("anulado")), -1);
}

// Square brackets are dropped around names and become double quotes around headings. isnull
// becomes coalesce, getdate becomes a formatted localtimestamp, len becomes length and TOP n
// becomes a trailing LIMIT n; text inside single quotes is left untouched.
void TstSvcData::dialectoPostgreSQL_data() {
    QTest::addColumn<QString>("tsql");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("TOP y corchetes") << "SELECT TOP 1 * FROM [V_MV_OPHarina] ORDER BY [IdOrden] DESC"
                                     << "SELECT * FROM V_MV_OPHarina ORDER BY IdOrden DESC LIMIT 1";
    QTest::newRow("encabezados entre corchetes")
        << "SELECT IdOrden AS [Fecha Emisión], Cantidad AS [Kg \"netos\"] FROM [V_MV_OPHarina]"
        << "SELECT IdOrden AS \"Fecha Emisión\", Cantidad AS \"Kg \"\"netos\"\"\" FROM V_MV_OPHarina";
    QTest::newRow("isnull") << "SELECT isnull(SUM(Cantidad), 0) FROM V_MV_STOCK"
                            << "SELECT coalesce(SUM(Cantidad), 0) FROM V_MV_STOCK";
    QTest::newRow("getdate y len")
        << "UPDATE t SET f = getdate() WHERE len(c) > 2"
        << "UPDATE t SET f = to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS') WHERE "
           "length(c) > 2";
    QTest::newRow("literales intactos") << "SELECT 'TOP 5 [x] isnull(' AS t FROM t WHERE c = '[[]a% LIKE'"
                                        << "SELECT 'TOP 5 [x] isnull(' AS t FROM t WHERE c = '[[]a% LIKE'";
    // Codes compare under a collation that cannot match patterns: LIKE goes under one that can,
    // without regard to case.
    QTest::newRow("like") << "SELECT a FROM t WHERE c LIKE 'x%' AND d NOT  LIKE '_y' AND e ILIKE 'z'"
                          << "SELECT a FROM t WHERE c COLLATE \"und-x-icu\" ILIKE 'x%' AND d COLLATE "
                             "\"und-x-icu\" NOT ILIKE '_y' AND e ILIKE 'z'";
}

void TstSvcData::dialectoPostgreSQL() {
    QFETCH(QString, tsql);
    QFETCH(QString, esperado);
    QCOMPARE(traduceSQL(tsql, Motor::PostgreSQL), esperado);
}

// A server without multiple active results refuses a statement while another result of the
// connection is unread; the connection notices it on every engine.
void TstSvcData::sentenciaConResultadoSinLeer_data() {
    // primero says what is done with the first recordset before two more statements go out on the
    // same connection; avisa says whether the hook must fire.
    QTest::addColumn<QString>("primero");
    QTest::addColumn<bool>("avisa");
    QTest::newRow("filas sin leer") << "nada" << true;
    QTest::newRow("leído hasta el fin") << "hastaElFin" << false;
    QTest::newRow("hasta la última fila") << "MoveLast" << false;
    QTest::newRow("cerrado") << "cierra" << false;
    QTest::newRow("sin filas") << "vacio" << false;
    QTest::newRow("una sola fila") << "una" << false;
    QTest::newRow("pasado a otra variable") << "mueve" << true;
}

void TstSvcData::sentenciaConResultadoSinLeer() {
    QFETCH(QString, primero);
    QFETCH(bool, avisa);
    BaseDePrueba db;
    QStringList avisadas;
    // The hook collects the statements sent while a result is pending; the previous hook is kept
    // so it can be put back.
    const auto anterior = Conexion::alEnviarConPendiente([&](const QString& s) { avisadas << s; });
    {
        // "vacio" selects no client and "una" selects exactly one; every other case reads all
        // clients.
        const QString donde = primero == QStringLiteral("vacio") ? QStringLiteral(" WHERE Codigo = 'no'")
                              : primero == QStringLiteral("una") ? QStringLiteral(" WHERE Codigo = 'C0001'")
                                                                 : QString();
        auto rs = SvcData::AbreRecordset(
            QStringLiteral("SELECT Codigo FROM VT_CLIENTES%1 ORDER BY Codigo").arg(donde));
        // Declared in the same block as rs, so moving rs into it keeps the result pending until
        // the block ends.
        Recordset otro;
        if (primero == QStringLiteral("hastaElFin"))
            while (!rs.Eof())
                rs.MoveNext();
        if (primero == QStringLiteral("MoveLast")) rs.MoveLast();
        if (primero == QStringLiteral("cierra")) rs.cierra();
        if (primero == QStringLiteral("mueve")) otro = std::move(rs);
        // The UPDATE and the tamanoColumna lookup are the two statements sent while a result may
        // be pending, so a warning case records exactly two.
        SvcData::conexion().Execute(
            QStringLiteral("UPDATE VT_CLIENTES SET Telefono = '1' WHERE Codigo = 'C0001'"));
        (void)SvcData::conexion().tamanoColumna(QStringLiteral("VT_PROVEEDORES"), QStringLiteral("Codigo"));
    }
    // Both recordsets are gone by now, so this UPDATE must not warn in any case. Results read to
    // the end or to the last row, closed, empty or of a single row leave nothing pending; unread
    // rows do, even after being moved.
    SvcData::conexion().Execute(
        QStringLiteral("UPDATE VT_CLIENTES SET Telefono = '2' WHERE Codigo = 'C0001'"));
    Conexion::alEnviarConPendiente(anterior);
    QCOMPARE(avisadas.size(), avisa ? 2 : 0);
    // The first warning must be the UPDATE that sets Telefono to '1'.
    if (avisa) QVERIFY2(avisadas[0].contains(QStringLiteral("SET Telefono = '1'")), qPrintable(avisadas[0]));
}

void TstSvcData::existeYBuscaValor() {
    BaseDePrueba db;
    // Table, column and value given in lower case still match the stored 'C0001'.
    QVERIFY(SvcData::ExisteValor(QStringLiteral("vt_clientes"), QStringLiteral("c0001"),
                                 QStringLiteral("codigo")));
    // The value is compared as one quoted text, so this string finds no row.
    QVERIFY(!SvcData::ExisteValor(QStringLiteral("vt_clientes"), QStringLiteral("x' OR '1'='1"),
                                  QStringLiteral("codigo")));
    QCOMPARE(SvcData::BuscaValor(QStringLiteral("vt_clientes"), QStringLiteral("C0009"),
                                 QStringLiteral("codigo"), QStringLiteral("razon_social"))
                 .toString(),
             QStringLiteral("Panadería O'Higgins"));
    // A value that matches no row gives an invalid QVariant, not an empty string.
    QVERIFY(!SvcData::BuscaValor(QStringLiteral("vt_clientes"), QStringLiteral("nadie"),
                                 QStringLiteral("codigo"), QStringLiteral("razon_social"))
                 .isValid());
}

// An unknown table raises ErrorBaseDatos, and a key differing from 000300000041X only in the case
// of its last letter raises ClaveDuplicada. An UPDATE that matches nothing is not an error: it
// returns 0.
void TstSvcData::fallasSonErrores() {
    BaseDePrueba db;
    try {
        SvcData::conexion().Execute(QStringLiteral("UPDATE tabla_que_no_existe SET x = 1"));
        QFAIL("sentencia inválida sin error");
    } catch (const ErrorEjecucion& e) {
        QCOMPARE(e.numero(), ErrorEjecucion::ErrorBaseDatos);
    }
    try {
        SvcData::conexion().Execute(
            QStringLiteral("INSERT INTO V_MV_OPHarina (IdOrden) VALUES ('000300000041x')"));
        QFAIL("clave duplicada sin error");
    } catch (const ErrorEjecucion& e) {
        QCOMPARE(e.numero(), ErrorEjecucion::ClaveDuplicada);
    }
    QCOMPARE(SvcData::conexion().Execute(
                 QStringLiteral("UPDATE V_MV_OPHarina SET anulado = 1 WHERE IdOrden = 'nada'")),
             0);
}

void TstSvcData::transaccionDeshaceAlSalir() {
    BaseDePrueba db;
    auto& c = SvcData::conexion();
    {
        // Leaving the scope without commit undoes the insert, so the same key 42X is free for the
        // second block.
        Transaccion t(c);
        c.Execute(QStringLiteral("INSERT INTO V_MV_OPHarina (IdOrden) VALUES ('000300000042X')"));
    }
    QVERIFY(!SvcData::ExisteValor(QStringLiteral("V_MV_OPHarina"), QStringLiteral("000300000042X"),
                                  QStringLiteral("IdOrden")));
    {
        Transaccion t(c);
        c.Execute(QStringLiteral("INSERT INTO V_MV_OPHarina (IdOrden) VALUES ('000300000042X')"));
        t.commit();
    }
    QVERIFY(SvcData::ExisteValor(QStringLiteral("V_MV_OPHarina"), QStringLiteral("000300000042X"),
                                 QStringLiteral("IdOrden")));
}

// The trace file receives statements as they are sent after translation (TOP 1 appears as LIMIT
// 1), with the password removed from their text.
void TstSvcData::trazaSinClave() {
    BaseDePrueba db;
    const QString archivo = db.dir() + QStringLiteral("/traza.sql");
    SvcData::estableceTrazaSQL(archivo);
    // The password is set before a statement that contains it, so the trace has something it must
    // leave out.
    SvcData::parametros().Clave = QStringLiteral("secreto123");
    SvcData::conexion().Execute(
        QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'x;PWD=secreto123' WHERE CLAVE = 'nada'"));
    (void)SvcData::AbreRecordset(QStringLiteral("SELECT TOP 1 * FROM VT_CLIENTES"));
    // Tracing is turned off with an empty path before the file is read.
    SvcData::estableceTrazaSQL(QString());
    QFile f(archivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    QVERIFY(texto.contains(QStringLiteral("UPDATE TA_CONFIGURACION")));
    QVERIFY(texto.contains(QStringLiteral("SELECT * FROM VT_CLIENTES LIMIT 1")));
    QVERIFY(!texto.contains(QStringLiteral("secreto123")));
    // The connection string must not reveal the password either.
    QVERIFY(!SvcData::CadenaConexion().contains(QStringLiteral("secreto123")));
}

void TstSvcData::archivosInservibles_data() {
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<bool>("soloLectura");
    QTest::addColumn<QString>("mensaje");
    // The copied database file is overwritten with 8192 'x' bytes; an empty content keeps the copy
    // intact and makes it read-only instead.
    QTest::newRow("no es una base") << QByteArray(8192, 'x') << false
                                    << "no es una base de datos de opharina";
    QTest::newRow("solo lectura") << QByteArray() << true << "solo lectura";
}

void TstSvcData::archivosInservibles() {
    QFETCH(QByteArray, contenido);
    QFETCH(bool, soloLectura);
    QFETCH(QString, mensaje);
    if (BaseDePrueba::porOdbc() || BaseDePrueba::porPostgres())
        QSKIP("opening embedded files is the direct driver's job");
    QString ruta;
    {
        BaseDePrueba db; // a real database file to spoil
        ruta = db.dir() + QStringLiteral("/otra.db");
        // Disconnects before copying so the copy is taken with no session open on the file.
        SvcData::Desconectar();
        QFile::copy(db.ruta(), ruta);
        if (!contenido.isEmpty()) {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(contenido);
        }
        if (soloLectura) QFile::setPermissions(ruta, QFile::ReadOwner);
        // Some users can write even to read-only files, and then the case cannot be tested.
        if (soloLectura && QFileInfo(ruta).isWritable())
            QSKIP("running as a user who can write read-only files");
        OperadorGuion op;
        SvcData::parametros().BaseDatos = ruta;
        // Conectar(true) must fail and leave no connection, showing exactly one message through
        // OperadorGuion that contains the expected text.
        QVERIFY(!SvcData::Conectar(true));
        QVERIFY(!SvcData::Conectado());
        QCOMPARE(op.mensajes.size(), 1);
        QVERIFY2(op.mensajes[0].texto.contains(mensaje), qPrintable(op.mensajes[0].texto));
        // Write permission is given back before BaseDePrueba goes out of scope.
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
    }
}

// Another thread holds a write lock for 1.5 s. With a 30 s command timeout, this thread's
// transaction must wait for the lock and then succeed instead of failing.
void TstSvcData::bloqueoBreveDemoraPeroNoFalla() {
    if (BaseDePrueba::porOdbc() || BaseDePrueba::porPostgres())
        QSKIP("the lock is taken through the direct driver");
    BaseDePrueba db;
    const QString ruta = db.ruta();
    SvcData::conexion().setCommandTimeout(30);
    std::atomic<bool> bloqueado{false};
    std::thread otro([&] {
        {
            // another station: its connections open as the program's do
            QSqlDatabase c = SvcData::abreSQLite(QStringLiteral("otro"), ruta, {});
            QSqlQuery q(c);
            // BEGIN IMMEDIATE takes the write lock at once, before the insert.
            q.exec(QStringLiteral("BEGIN IMMEDIATE"));
            q.exec(QStringLiteral(
                "INSERT INTO VT_CLIENTES (Codigo, Razon_Social) VALUES ('OTRO', 'Otro puesto')"));
            bloqueado = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            q.exec(QStringLiteral("COMMIT"));
            c.close();
        }
        // removeDatabase runs only after c has gone out of scope, because Qt warns when a
        // connection is removed while a QSqlDatabase still refers to it.
        QSqlDatabase::removeDatabase(QStringLiteral("otro"));
    });
    // Timing starts only once the other thread holds the lock.
    while (!bloqueado)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    QElapsedTimer reloj;
    reloj.start();
    {
        Transaccion t(SvcData::conexion());
        SvcData::conexion().Execute(
            QStringLiteral("INSERT INTO VT_CLIENTES (Codigo, Razon_Social) VALUES ('ESTE', 'Este puesto')"));
        t.commit();
    }
    otro.join();
    // The lower bound of 1000 ms sits below the 1500 ms hold to leave room for scheduling delays.
    QVERIFY(reloj.elapsed() >= 1000);
    QVERIFY(SvcData::ExisteValor(QStringLiteral("VT_CLIENTES"), QStringLiteral("OTRO"),
                                 QStringLiteral("Codigo")));
    QVERIFY(SvcData::ExisteValor(QStringLiteral("VT_CLIENTES"), QStringLiteral("ESTE"),
                                 QStringLiteral("Codigo")));
}

// Written and read back on every path (through unixODBC too), the letters stay as typed.
void TstSvcData::textoVuelveConSusLetras() {
    BaseDePrueba db;
    const QString texto = QStringLiteral("Común ñandú; 'x' áéíóú ÁÉÍÓÚ Üü çÇ €");
    SvcData::conexion().Execute(
        QStringLiteral("INSERT INTO VT_CLIENTES (Codigo, Razon_Social) VALUES ('Ñ1', %1)")
            .arg(SvcData::LiteralTexto(texto)));
    QCOMPARE(SvcData::BuscaValor(QStringLiteral("VT_CLIENTES"), QStringLiteral("Ñ1"),
                                 QStringLiteral("Codigo"), QStringLiteral("Razon_Social"))
                 .toString(),
             texto);
    if (BaseDePrueba::porPostgres()) return;
    // stored as UTF-8, as any other SQLite reader expects
    if (!BaseDePrueba::porPostgres())
        QCOMPARE(SvcData::BuscaValor(QStringLiteral("VT_CLIENTES"), QStringLiteral("Ñ1"),
                                     QStringLiteral("Codigo"), QStringLiteral("hex(Razon_Social)"))
                     .toString(),
                 QString::fromLatin1(texto.toUtf8().toHex().toUpper()));
}

// Comparisons as on the suite's server: Latin letters in any case, accents kept, trailing blanks
// ignored; on every connection, the ODBC driver's included. Each statement's rows, joined by ",".
void TstSvcData::comparacionesPliegan_data() {
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QString>("esperado");
    // Most rows count clients that match one condition on the five codes inserted in
    // comparacionesPliegan.
    const QString cuenta = QStringLiteral("SELECT COUNT(*) FROM VT_CLIENTES WHERE ");
    // 'lñ-1' matches the stored 'LÑ-1': case folds beyond ASCII.
    QTest::newRow("clave con eñe") << cuenta + "Codigo = 'lñ-1'"
                                   << "1";
    QTest::newRow("clave con blancos al final") << cuenta + "Codigo = 'LÑ-1   '"
                                                << "1";
    // 'c99' matches 'C99 ', stored with a trailing blank.
    QTest::newRow("guardada con un blanco al final") << cuenta + "Codigo = 'c99'"
                                                     << "1";
    // LN-1 does not match LÑ-1 because accents are not folded.
    QTest::newRow("acentos no se pliegan") << cuenta + "Codigo = 'LN-1'"
                                           << "0";
    // ñandú is found in both 'ÑANDÚ S.A.' and 'çedilla y ñandú', so the count is 2.
    QTest::newRow("like con acentos") << cuenta + "Razon_Social LIKE '%ñandú%'"
                                      << "2";
    // The underscore stands for exactly one letter, here Ú, so only 'ÑANDÚ S.A.' matches.
    QTest::newRow("like: guion bajo es una letra") << cuenta + "Razon_Social LIKE 'ñand_ s.a.'"
                                                   << "1";
    // With ! as the escape, '50!%' matches only the literal '50%', not '50x'.
    QTest::newRow("like con escape") << cuenta + "Razon_Social LIKE '50!%' ESCAPE '!'"
                                     << "1";
    QTest::newRow("upper") << "SELECT UPPER(Razon_Social) FROM VT_CLIENTES WHERE Codigo = 'ÑÑ-2'"
                           << "ÇEDILLA Y ÑANDÚ";
    QTest::newRow("lower") << "SELECT LOWER(Razon_Social) FROM VT_CLIENTES WHERE Codigo = 'LÑ-1'"
                           << "ñandú s.a.";
    // The three codes with ñ- sort without regard to case, so lñ-0 comes first in whatever form
    // comoSeGuarda gives for it.
    QTest::newRow("orden sin mayúsculas")
        << "SELECT Codigo FROM VT_CLIENTES WHERE Codigo LIKE '%ñ-%' ORDER BY Codigo"
        << BaseDePrueba::comoSeGuarda(QStringLiteral("Codigo"), QStringLiteral("lñ-0")) +
               QStringLiteral(",LÑ-1,ÑÑ-2");
}

void TstSvcData::comparacionesPliegan() {
    QFETCH(QString, consulta);
    BaseDePrueba db;
    auto& c = SvcData::conexion();
    // Every value is written between plain single quotes; none of them contains a quote.
    const char* clientes[][2] = {{"LÑ-1", "ÑANDÚ S.A."},
                                 {"ÑÑ-2", "çedilla y ñandú"},
                                 {"lñ-0", "50%"},
                                 {"L50", "50x"},
                                 {"C99 ", "otra"}};
    for (const auto& [codigo, razon] : clientes)
        c.Execute(QStringLiteral("INSERT INTO VT_CLIENTES (Codigo, Razon_Social) VALUES ('%1', '%2')")
                      .arg(QString::fromUtf8(codigo), QString::fromUtf8(razon)));
    QStringList filas;
    for (auto rs = SvcData::AbreRecordset(consulta); !rs.Eof(); rs.MoveNext())
        filas << rs.campo(0).toString();
    // QTEST fetches esperado from the data row itself.
    QTEST(filas.join(u','), "esperado");
}

// The browsing connection keeps the same rule as the session's: no statement while one of its
// results is unread (each connection counts its own).
void TstSvcData::conexionDeConsultasVigilaSusResultados() {
    BaseDePrueba db;
    QStringList avisos;
    const auto antes = Conexion::alEnviarConPendiente([&](const QString& s) { avisos << s; });
    // A result left unread on the browsing connection must not affect the main connection, but
    // must be noticed by its own.
    Conexion& consultas = SvcData::conexionConsultas();
    Recordset rs = consultas.abre(QStringLiteral("SELECT IdOrden FROM V_MV_OPHarina ORDER BY IdOrden"));
    // Closed at once, so this query leaves nothing pending on the main connection.
    SvcData::conexion().abre(QStringLiteral("SELECT COUNT(*) FROM VT_CLIENTES")).cierra();
    // Counted before the next query, which is expected to warn.
    const int enOtraConexion = int(avisos.size());
    consultas.abre(QStringLiteral("SELECT COUNT(*) FROM VT_CLIENTES")).cierra();
    Conexion::alEnviarConPendiente(antes);
    QCOMPARE(enOtraConexion, 0);
    QVERIFY(!avisos.isEmpty());
}

// A code that differs from a stored one only by case or trailing blanks is the same code: the key
// refuses it, as SQL Server's does.
void TstSvcData::codigoGemeloRechazado_data() {
    QTest::addColumn<QString>("gemelo");
    QTest::newRow("blanco al final") << "G0009 ";
    // Lower case combined with trailing blanks must also count as the same code.
    QTest::newRow("minúsculas y blancos") << "g0009   ";
}

void TstSvcData::codigoGemeloRechazado() {
    QFETCH(QString, gemelo);
    BaseDePrueba db;
    auto& c = SvcData::conexion();
    c.Execute(QStringLiteral("INSERT INTO VT_CLIENTES (Codigo, Razon_Social) VALUES ('G0009', 'uno')"));
    try {
        // LiteralTexto keeps the trailing blanks of the twin inside the quotes.
        c.Execute(QStringLiteral("INSERT INTO VT_CLIENTES (Codigo, Razon_Social) VALUES (%1, 'dos')")
                      .arg(SvcData::LiteralTexto(gemelo)));
        QFAIL("a twin code was stored");
    } catch (const ErrorEjecucion& e) {
        QCOMPARE(e.numero(), int(ErrorEjecucion::ClaveDuplicada));
    }
}

// A literal keeps its carriage returns; only those between statements separate them.
void TstSvcData::variasSentenciasRespetanLiterales() {
    BaseDePrueba db;
    // ExecuteVarias splits at carriage returns between statements; the one inside 'Harina\rfina'
    // and the semicolon in 'a;b' stay in their literals.
    SvcData::conexion().ExecuteVarias(
        QStringLiteral("\rINSERT INTO VT_CLIENTES (Codigo, Razon_Social) VALUES ('H1', 'Harina\rfina')"
                       "\rINSERT INTO VT_CLIENTES (Codigo, Razon_Social) VALUES ('H2', 'a;b')"));
    QCOMPARE(SvcData::BuscaValor(QStringLiteral("VT_CLIENTES"), QStringLiteral("H1"),
                                 QStringLiteral("Codigo"), QStringLiteral("Razon_Social"))
                 .toString(),
             QStringLiteral("Harina\rfina"));
    QCOMPARE(SvcData::BuscaValor(QStringLiteral("VT_CLIENTES"), QStringLiteral("H2"),
                                 QStringLiteral("Codigo"), QStringLiteral("Razon_Social"))
                 .toString(),
             QStringLiteral("a;b"));
}

// A PuntoDeGuardado destroyed without liberar undoes only the work done since it was taken (P2);
// after liberar its work stays (P3). In neither case does the outer transaction end.
void TstSvcData::puntoDeGuardadoDeshaceSoloLoSuyo() {
    BaseDePrueba db;
    auto& c = SvcData::conexion();
    const auto existe = [](const char* codigo) {
        return SvcData::ExisteValor(QStringLiteral("VT_CLIENTES"), QString::fromLatin1(codigo),
                                    QStringLiteral("Codigo"));
    };
    {
        Transaccion t(c);
        c.Execute(QStringLiteral("INSERT INTO VT_CLIENTES (Codigo, Razon_Social) VALUES ('P1', 'propio')"));
        {
            PuntoDeGuardado p(c);
            c.Execute(
                QStringLiteral("INSERT INTO VT_CLIENTES (Codigo, Razon_Social) VALUES ('P2', 'deshecho')"));
        }
        {
            PuntoDeGuardado p(c);
            c.Execute(
                QStringLiteral("INSERT INTO VT_CLIENTES (Codigo, Razon_Social) VALUES ('P3', 'liberado')"));
            p.liberar();
        }
        // Both savepoints are gone and the transaction is still open, so commit keeps P1 and P3.
        QVERIFY(c.enTransaccion());
        t.commit();
    }
    QVERIFY(existe("P1"));
    QVERIFY(!existe("P2"));
    QVERIFY(existe("P3"));
}

QTEST_GUILESS_MAIN(TstSvcData)
#include "tst_svcdata.moc"
