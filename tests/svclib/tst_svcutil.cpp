/*
 * Qt Test cases for the service library's helpers: fixed-width and zero padding, character
 * stripping and replacement, a reversible text encoding, leading-digit integer parsing, the step
 * handler that asks a scripted operator what to do on each error, INI reading, T-SQL to SQLite
 * translation, finding a statement's table, statement splitting and single-statement checks per
 * engine, the transaction effect of a statement's text, and password masking in logged text. Each
 * data-driven case pairs a `_data` slot, which fills named rows, with a slot that fetches one row
 * and compares. Some cases first point the log at a temporary directory, so log output stays there
 * and can be read back.
 */
#include "support/OperadorGuion.h"
#include "svclib/Dialecto.h"
#include "svclib/SvcData.h"
#include "svclib/SvcIni.h"
#include "svclib/SvcLog.h"
#include "svclib/SvcUtil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QTest>
#include <sys/stat.h>

// Qt Test runs every private slot as a test case, and runs each `_data` slot first to supply rows
// to the slot of the same name.
class TstSvcUtil : public QObject {
    Q_OBJECT
private slots:
    void iniSoloArchivosComunesYMedidos_data();
    void iniSoloArchivosComunesYMedidos();
    void anchoFijo_data();
    void anchoFijo();
    void textos();
    void codificaEsReversible_data();
    void codificaEsReversible();
    void valorEntero_data();
    void valorEntero();
    void manejadorActuaSegunLaRespuesta();
    void manejadorSaltaError5();
    void iniSinDistinguirMayusculas();
    void dialecto_data();
    void dialecto();
    void tablaDeSentencia_data();
    void tablaDeSentencia();
    void divideSentencias();
    void unaSentencia_data();
    void unaSentencia();
    void efectoEnTransaccion_data();
    void efectoEnTransaccion();
    void logSinClaves();
};

void TstSvcUtil::anchoFijo_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("ancho");
    QTest::addColumn<QString>("esperado");
    // Padding adds spaces on the right up to the width and never cuts: "ABCDEF" at width 4 stays
    // six characters.
    QTest::newRow("rellena") << "1" << 4 << "1   ";
    QTest::newRow("justo") << "0001" << 4 << "0001";
    QTest::newRow("más largo queda igual") << "ABCDEF" << 4 << "ABCDEF";
    QTest::newRow("vacío") << "" << 3 << "   ";
}

void TstSvcUtil::anchoFijo() {
    QFETCH(QString, texto);
    QFETCH(int, ancho);
    QFETCH(QString, esperado);
    QCOMPARE(SvcUtil::AnchoFijo(texto, ancho), esperado);
}

void TstSvcUtil::textos() {
    // Every character listed in the second argument is removed wherever it occurs: "a|b=c|" minus
    // "|=" leaves "abc".
    QCOMPARE(SvcUtil::QuitaCaracteres(QStringLiteral("a|b=c|"), QStringLiteral("|=")), QStringLiteral("abc"));
    QCOMPARE(SvcUtil::Reemplaza(QStringLiteral("1,5,6"), QStringLiteral(","), QStringLiteral(".")),
             QStringLiteral("1.5.6"));
    // An empty search text leaves the input unchanged.
    QCOMPARE(SvcUtil::Reemplaza(QStringLiteral("abc"), QString(), QStringLiteral("x")),
             QStringLiteral("abc"));
    // A slash is added only when the path lacks one, as the next line checks.
    QCOMPARE(SvcUtil::RutaConBarra(QStringLiteral("/opt/molino")), QStringLiteral("/opt/molino/"));
    QCOMPARE(SvcUtil::RutaConBarra(QStringLiteral("/opt/molino/")), QStringLiteral("/opt/molino/"));
    // A null QVariant and a QVariant holding a null QString both give empty text, while an integer
    // gives its decimal digits.
    QCOMPARE(SvcUtil::TextoCampo(QVariant()), QString());
    QCOMPARE(SvcUtil::TextoCampo(QVariant(QMetaType::fromType<QString>())), QString());
    QCOMPARE(SvcUtil::TextoCampo(QVariant(12)), QStringLiteral("12"));
    // Zeros are added on the left up to eight digits, and a nine-digit value is returned whole
    // rather than cut.
    QCOMPARE(SvcUtil::FormatoCeros(7, 8), QStringLiteral("00000007"));
    QCOMPARE(SvcUtil::FormatoCeros(100000000, 8), QStringLiteral("100000000"));
}

void TstSvcUtil::codificaEsReversible_data() {
    QTest::addColumn<QString>("texto");
    QTest::newRow("usuario") << "Corvane";
    QTest::newRow("vacío") << "";
    QTest::newRow("acentos y símbolos") << "ñandú;|=' \"x";
}

void TstSvcUtil::codificaEsReversible() {
    QFETCH(QString, texto);
    const QString codificado = SvcUtil::Codifica(texto);
    // The encoded form must differ from its input unless the input is empty, and the next two
    // checks require it to hold no '|' or ';' and to decode back exactly.
    QVERIFY(texto.isEmpty() || codificado != texto);
    QVERIFY(!codificado.contains(u'|') && !codificado.contains(u';'));
    QCOMPARE(SvcUtil::Decodifica(codificado), texto);
}

void TstSvcUtil::valorEntero_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<qlonglong>("esperado");
    // Only the leading digits are read: "12AB" gives 12, while text that starts with a letter, or
    // empty text, gives 0.
    QTest::newRow("ceros") << "0003" << 3LL;
    QTest::newRow("letras") << "ABCD" << 0LL;
    QTest::newRow("mezcla") << "12AB" << 12LL;
    QTest::newRow("vacío") << "" << 0LL;
    QTest::newRow("nueve dígitos") << "100000000" << 100000000LL;
}

void TstSvcUtil::valorEntero() {
    QFETCH(QString, texto);
    QFETCH(qlonglong, esperado);
    QCOMPARE(SvcUtil::ValorEntero(texto), esperado);
}

// The scripted operator answers errors in the order they were queued: retry, then ignore, then
// exit. Trace: the first step fails once and is rerun, the second fails and is skipped, the third
// fails and stops the handler. That makes three errors, each logged once under the procedure name.
void TstSvcUtil::manejadorActuaSegunLaRespuesta() {
    QTemporaryDir dir;
    // The log goes to the temporary directory so the final check can count this case's entries.
    SvcLog::estableceArchivo(dir.filePath(QStringLiteral("log")));
    OperadorGuion op;
    op.respondeError(RespuestaError::Reintentar);
    op.respondeError(RespuestaError::Ignorar);
    op.respondeError(RespuestaError::Salir);
    Manejador h(QStringLiteral("Prueba"));
    int intentos = 0;
    QStringList hechos;
    h.paso([&] {
        // The first call throws, the queued Reintentar reruns the same lambda, and the second call
        // passes because `intentos` is now 2.
        if (++intentos < 2) throw ErrorEjecucion(13, QStringLiteral("falla"));
        hechos << QStringLiteral("reintentado");
    });
    // Ignorar lets the handler carry on after the failed step, so "sigue" is recorded next.
    h.paso([&] { throw ErrorEjecucion(13, QStringLiteral("ignorada")); });
    hechos << QStringLiteral("sigue");
    // Salir makes `paso` return false.
    QVERIFY(!h.paso([&] { throw ErrorEjecucion(13, QStringLiteral("sale")); }));
    // Once the handler has been told to exit, later steps are not run and `paso` keeps returning
    // false.
    QVERIFY(!h.paso([&] { hechos << QStringLiteral("no debe correr"); }));
    QCOMPARE(hechos, (QStringList{QStringLiteral("reintentado"), QStringLiteral("sigue")}));
    QCOMPARE(op.errores.size(), 3);
    QCOMPARE(op.errores[0].procedimiento, QStringLiteral("Prueba"));
    // On failure, the operator's summary is printed as the message.
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    QFile log(dir.filePath(QStringLiteral("log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll().count("[Prueba]"), 3);
}

void TstSvcUtil::manejadorSaltaError5() {
    OperadorGuion op;
    // With Error5::Saltar, an error coded LlamadaInvalida is swallowed: `paso` returns true, the
    // next step runs, and the operator is never asked.
    Manejador h(QStringLiteral("Inicializa"), Manejador::Error5::Saltar);
    bool siguiente = false;
    QVERIFY(h.paso([] { throw ErrorEjecucion(ErrorEjecucion::LlamadaInvalida, QStringLiteral("5")); }));
    h.paso([&] { siguiente = true; });
    QVERIFY(siguiente);
    QVERIFY(op.errores.isEmpty());
}

void TstSvcUtil::iniSinDistinguirMayusculas() {
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("VX000pr.INI")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The file holds a comment line, spaces around '=', and two sections whose names differ only
    // in case.
    f.write("; comentario\n[PC01|OPERADOR1]\nFlatToolbars = "
            "0\n\n[Iconos]\nIconoDelSistema=ICONMOLINO\n[iconos]\nIconoDelSistema=SEGUNDO\n");
    f.close();
    const QString ruta = f.fileName();
    // Section and key are matched without regard to case, and the spaces around the value are
    // dropped, so "0" comes back.
    QCOMPARE(SvcIni::LeeIni(ruta, QStringLiteral("pc01|operador1"), QStringLiteral("FLATTOOLBARS"),
                            QStringLiteral("1")),
             QStringLiteral("0"));
    // The key differs from the stored one by a letter, so the default is returned.
    QCOMPARE(SvcIni::LeeIni(ruta, QStringLiteral("ICONOS"), QStringLiteral("icononelsistema"),
                            QStringLiteral("x")),
             QStringLiteral("x"));
    // Both "[Iconos]" and "[iconos]" match, and the value from the first of them is returned.
    QCOMPARE(SvcIni::LeeIni(ruta, QStringLiteral("ICONOS"), QStringLiteral("iconodelsistema"),
                            QStringLiteral("x")),
             QStringLiteral("ICONMOLINO"));
    // A file that does not exist gives the default.
    QCOMPARE(SvcIni::LeeIni(dir.filePath(QStringLiteral("no-existe.ini")), QStringLiteral("a"),
                            QStringLiteral("b"), QStringLiteral("def")),
             QStringLiteral("def"));
}

void TstSvcUtil::iniSoloArchivosComunesYMedidos_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("valor");
    // Only the ordinary file yields its stored "0"; the FIFO and the oversized file both give the
    // default "1".
    QTest::newRow("archivo común") << "común"
                                   << "0";
    QTest::newRow("FIFO: no se queda esperando") << "fifo"
                                                 << "1";
    QTest::newRow("enorme") << "enorme"
                            << "1";
}

void TstSvcUtil::iniSoloArchivosComunesYMedidos() {
    QFETCH(QString, tipo);
    QFETCH(QString, valor);
    QTemporaryDir dir;
    SvcLog::estableceArchivo(dir.filePath(QStringLiteral("opharina.log")));
    const QString ruta = dir.filePath(QStringLiteral("VX000pr.INI"));
    const QByteArray contenido("[PC01|OPERADOR1]\nFlatToolbars=0\n");
    if (tipo == QStringLiteral("fifo")) {
        // The FIFO has no writer, so a reader that simply opened it would block; 0 is the success
        // result of mkfifo.
        QCOMPARE(::mkfifo(QFile::encodeName(ruta).constData(), 0600), 0);
    } else {
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        // The valid section comes first, so the default can only come from the file's size, not
        // from its content.
        if (tipo == QStringLiteral("enorme")) f.write(QByteArray(2 * 1024 * 1024, 'x'));
    }
    QCOMPARE(SvcIni::LeeIni(ruta, QStringLiteral("PC01|OPERADOR1"), QStringLiteral("FlatToolbars"),
                            QStringLiteral("1")),
             valor);
}

void TstSvcUtil::dialecto_data() {
    QTest::addColumn<QString>("tsql");
    QTest::addColumn<QString>("sqlite");
    // TOP n is removed and LIMIT n is appended at the end, after any ORDER BY.
    QTest::newRow("top") << "SELECT TOP 1 * FROM V_MV_OPHarina"
                         << "SELECT * FROM V_MV_OPHarina LIMIT 1";
    QTest::newRow("top con orden") << "select top 10 idorden from t order by idorden desc"
                                   << "select idorden from t order by idorden desc LIMIT 10";
    QTest::newRow("isnull") << "SELECT isnull(MAX(x), 0) FROM t"
                            << "SELECT ifnull(MAX(x), 0) FROM t";
    // Quoted literals and bracketed names are not rewritten.
    QTest::newRow("literal intacto") << "SELECT 'TOP 5 isnull(' AS a FROM t"
                                     << "SELECT 'TOP 5 isnull(' AS a FROM t";
    QTest::newRow("corchetes") << "SELECT fechaemision as [Fecha Emisión] FROM t"
                               << "SELECT fechaemision as [Fecha Emisión] FROM t";
    QTest::newRow("getdate") << "SELECT getdate()"
                             << "SELECT datetime('now','localtime')";
    // The words in any case, and inside longer words where no pattern applies.
    QTest::newRow("mayusculas mezcladas")
        << "select Top 3 x from t where IsNull(y, 0) = 0 and LeN(z) > GetDate ( )"
        << "select x from t where ifnull(y, 0) = 0 and length(z) > datetime('now','localtime') LIMIT 3";
    // Only whole words are replaced, so "stop", "lengthy" and "getdates" stay as they are.
    QTest::newRow("palabras dentro de otras") << "SELECT stop, lengthy, getdates FROM t"
                                              << "SELECT stop, lengthy, getdates FROM t";
    QTest::newRow("letras fuera de ASCII") << "SELECT año FROM t WHERE isnull(año, 0) = 0"
                                           << "SELECT año FROM t WHERE ifnull(año, 0) = 0";
}

void TstSvcUtil::dialecto() {
    QFETCH(QString, tsql);
    QFETCH(QString, sqlite);
    QCOMPARE(traduceSQL(tsql, Motor::SQLite), sqlite);
    // For SQL Server the text is returned unchanged.
    QCOMPARE(traduceSQL(tsql, Motor::SqlServer), tsql);
}

// The table a statement reads, from which the defined sizes of its text columns come.
void TstSvcUtil::tablaDeSentencia_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("tabla");
    QTest::newRow("simple") << "SELECT * FROM V_MV_OPHarina WHERE IdOrden = 'x'"
                            << "V_MV_OPHarina";
    QTest::newRow("corchetes y minusculas") << "select a from [vt_clientes]"
                                            << "vt_clientes";
    QTest::newRow("saltos y tabuladores") << "SELECT a\nfrom\n\t t1 WHERE b = 1"
                                          << "t1";
    // "from" counts only as a whole word, so "x_from" and "fromage" are passed over.
    QTest::newRow("from dentro de palabras") << "SELECT x_from, fromage FROM t2"
                                             << "t2";
    // A statement with no FROM, or whose bracketed name is never closed, gives an empty table
    // name.
    QTest::newRow("sin tabla") << "SELECT 1"
                               << "";
    QTest::newRow("corchete sin nombre") << "SELECT a FROM [ b"
                                         << "";
}

void TstSvcUtil::tablaDeSentencia() {
    QFETCH(QString, sql);
    QFETCH(QString, tabla);
    QCOMPARE(Recordset::tablaDeSentencia(sql), tabla);
}

void TstSvcUtil::divideSentencias() {
    // The comment line is dropped, the ';' inside the quoted value does not split, and the
    // trailing ';' with its spaces leaves no empty piece.
    const auto s =
        ::divideSentencias(QStringLiteral("-- a; comment\nINSERT INTO t VALUES ('a;b');\n\nSELECT 1;  "));
    QCOMPARE(s, (QStringList{QStringLiteral("INSERT INTO t VALUES ('a;b')"), QStringLiteral("SELECT 1")}));
}

// A driver that runs every statement of a text must never get one where a value ended a statement
// and began another; what counts as inside a literal follows each engine's rules.
void TstSvcUtil::unaSentencia_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("motor");
    QTest::addColumn<bool>("una");
    const int pg = int(Motor::PostgreSQL), lite = int(Motor::SQLite), ss = int(Motor::SqlServer);
    QTest::newRow("simple") << "SELECT 1" << pg << true;
    // A final semicolon followed only by comments and spaces still counts as one statement.
    QTest::newRow("punto y coma final y comentario") << "SELECT 1; -- fin\n /* nada */ " << pg << true;
    QTest::newRow("dos sentencias") << "SELECT 1; DROP TABLE t" << pg << false;
    QTest::newRow("punto y coma en un literal")
        << "UPDATE t SET o = 'a; DROP TABLE t' WHERE k = 1" << pg << true;
    // A doubled quote stays inside the literal, so the literal runs to its last quote.
    QTest::newRow("comilla doblada") << "UPDATE t SET o = 'x''); DROP TABLE t; --' WHERE k = 1" << pg << true;
    // The text "\'); COMMIT; ..." spliced with its quote doubled: under standard strings the
    // backslash is a letter, so the literal goes on to its last quote.
    QTest::newRow("barra y comilla, cadenas estándar")
        << "UPDATE t SET o = '\\''); COMMIT; UPDATE t SET anulado = 1; --' WHERE k = 1" << pg << true;
    // In E'' strings the backslash escapes the next quote, so the literal closes right after it
    // and "); COMMIT; ..." becomes further statements.
    QTest::newRow("barra y comilla en E''")
        << "UPDATE t SET o = E'\\''); COMMIT; UPDATE t SET anulado = 1; --' WHERE k = 1" << pg << false;
    // Here the escaped quote keeps "; b" inside the literal.
    QTest::newRow("E'' con la comilla escapada") << "SELECT E'a\\'; b'" << pg << true;
    // An "e" that ends a name is not the E prefix, so the quote opens an ordinary literal.
    QTest::newRow("nombre que termina en e") << "SELECT nombre'x'" << pg << true;
    QTest::newRow("dólares") << "SELECT $$a; b$$" << pg << true;
    // A tagged dollar quote closes only at the same tag, so the "$$" inside stays quoted, and the
    // "; SELECT 2" after "$x$" makes a second statement.
    QTest::newRow("dólares con marca") << "SELECT $x$a; $$ b$x$; SELECT 2" << pg << false;
    // "$1" is a parameter and opens no quote, so the ';' after it separates statements.
    QTest::newRow("parámetro $1 no abre nada") << "SELECT $1; SELECT 2" << pg << false;
    QTest::newRow("comentario anidado") << "SELECT 1 /* a /* b */ ; */" << pg << true;
    QTest::newRow("corchetes en SQL Server") << "SELECT [a;b] FROM t" << ss << true;
    QTest::newRow("dos en SQL Server") << "SELECT 1; SELECT 2" << ss << false;
    QTest::newRow("comentario que SQLite cierra") << "SELECT 1 /* a /* b */ ; */" << lite << false;
    QTest::newRow("acentos grave en SQLite") << "SELECT `a;b` FROM t" << lite << true;
    // The ';' inside a trigger's BEGIN ... END body does not end the statement.
    QTest::newRow("cuerpo de un disparador")
        << "CREATE TRIGGER t BEFORE UPDATE ON x BEGIN SELECT RAISE(ABORT, 'no'); END" << lite << true;
}

void TstSvcUtil::unaSentencia() {
    QFETCH(QString, sql);
    QFETCH(int, motor);
    // QTEST compares the result with the row's "una" column.
    QTEST(esUnaSentencia(sql, Motor(motor)), "una");
}

// A transaction begun or ended by a statement's text is the connection's, as one of its own.
void TstSvcUtil::efectoEnTransaccion_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("motor");
    QTest::addColumn<int>("efecto");
    const int pg = int(Motor::PostgreSQL), lite = int(Motor::SQLite), ss = int(Motor::SqlServer);
    const int ninguno = int(EfectoTransaccion::Ninguno), empieza = int(EfectoTransaccion::Empieza),
              confirma = int(EfectoTransaccion::Confirma), deshace = int(EfectoTransaccion::Deshace);
    QTest::newRow("BEGIN TRANSACTION") << "BEGIN TRANSACTION" << lite << empieza;
    // A leading comment is skipped, and "tran" is accepted as TRANSACTION.
    QTest::newRow("begin tran con comentario") << "/* x */ begin tran" << ss << empieza;
    QTest::newRow("BEGIN IMMEDIATE") << "BEGIN IMMEDIATE" << lite << empieza;
    QTest::newRow("BEGIN solo") << " BEGIN;" << pg << empieza;
    QTest::newRow("START TRANSACTION") << "START TRANSACTION ISOLATION LEVEL SERIALIZABLE" << pg << empieza;
    // BEGIN TRY opens a block, not a transaction.
    QTest::newRow("BEGIN de un bloque") << "BEGIN TRY SELECT 1 END TRY" << ss << ninguno;
    QTest::newRow("COMMIT") << "commit" << pg << confirma;
    QTest::newRow("COMMIT TRANSACTION") << "COMMIT TRANSACTION" << ss << confirma;
    // END confirms a transaction in PostgreSQL but has no transaction effect in SQL Server.
    QTest::newRow("END") << "END" << pg << confirma;
    QTest::newRow("END de SQL Server") << "END" << ss << ninguno;
    QTest::newRow("ROLLBACK") << "ROLLBACK" << lite << deshace;
    QTest::newRow("ROLLBACK WORK") << "ROLLBACK WORK" << pg << deshace;
    // Rolling back to a savepoint, or to a named point in SQL Server, leaves the transaction open,
    // so both give Ninguno.
    QTest::newRow("a un punto de guardado") << "ROLLBACK TO SAVEPOINT p" << pg << ninguno;
    QTest::newRow("a un punto de SQL Server") << "ROLLBACK TRANSACTION opharina_1" << ss << ninguno;
    QTest::newRow("ABORT") << "ABORT" << pg << deshace;
    // A keyword that appears only inside a literal has no effect.
    QTest::newRow("otra sentencia") << "SELECT 'BEGIN'" << pg << ninguno;
}

void TstSvcUtil::efectoEnTransaccion() {
    QFETCH(QString, sql);
    QFETCH(int, motor);
    QFETCH(int, efecto);
    // The enum is compared as an int because the data columns are ints.
    QCOMPARE(int(::efectoEnTransaccion(sql, Motor(motor))), efecto);
}

void TstSvcUtil::logSinClaves() {
    // Only the value after PWD is replaced with "***"; the other pairs and their separators are
    // kept.
    QCOMPARE(SvcLog::sinClaves(QStringLiteral("DSN=MOLINO; UID=op; PWD=secreto; X=1")),
             QStringLiteral("DSN=MOLINO; UID=op; PWD=***; X=1"));
    // The key is matched regardless of case, and spaces around '=' are allowed.
    QCOMPARE(SvcLog::sinClaves(QStringLiteral("Password = abc")), QStringLiteral("Password = ***"));
}

// A QCoreApplication is enough here, since no widget is created.
QTEST_GUILESS_MAIN(TstSvcUtil)
#include "tst_svcutil.moc"
