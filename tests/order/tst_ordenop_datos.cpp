// Order numbering and the statements that store an order, without the window.
#include "order/datos/OrdenOP.h"
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"
#include "support/Sentencias.h"
#include "svclib/SvcData.h"

#include <QSqlQuery>
#include <QtTest>

namespace {

// Inserts a row with only the key set. The key goes through SvcData::LiteralTexto, so keys with
// letters or odd shapes become quoted literals; every other column keeps its default.
void insertaOrden(const QString& id) {
    ejecuta(QStringLiteral("INSERT INTO V_MV_OPHarina (IdOrden) VALUES (%1)").arg(SvcData::LiteralTexto(id)));
}

// An order as the window hands it over: texts as typed, quantities as read from their boxes.
Orden ordenDeMuestra(const QString& id) {
    // Blanks around texts and dates are left in, so the statement tests below can show which
    // fields are trimmed when stored (types, observations, issue date) and which keep them (the
    // milling day keeps its trailing blank).
    Orden o;
    o.id = id;
    o.fechaEmision = Orden::Dia(QStringLiteral(" 12/12/2026 "));
    o.diaMolienda = Orden::Dia(QStringLiteral("13/12/2026 "));
    o.tipoDeHarina = QStringLiteral(" 000 ");
    o.cantidad = Orden::leeCantidad(QStringLiteral("30000"));
    o.diaMezcla = Orden::Dia(QStringLiteral("12/12/2026"));
    o.tipoTrigo = QStringLiteral("Candeal ");
    // Quantities are typed with the decimal comma; "40000,5" appears in the statements as 40000.5.
    o.cantidadTrigo = Orden::leeCantidad(QStringLiteral("40000,5"));
    // The fourth silo has an empty text, which the statements store as NULL.
    const QStringList silos{QStringLiteral("10000,5"), QStringLiteral("10000"), QStringLiteral("20000"),
                            QString()};
    for (int n = 0; n < Orden::CantidadSilos; ++n)
        o.silos[n].cantidad = Orden::leeCantidad(silos[n]);
    o.observaciones = QStringLiteral(" Entregar temprano ");
    // Only the first two destinations are filled. The other two keep their defaults and come out
    // as an empty client and a NULL quantity.
    o.destinos[0] = {QStringLiteral("C0001 "), Orden::leeCantidad(QStringLiteral("15000")), {}};
    o.destinos[1] = {QStringLiteral("C0003"), Orden::leeCantidad(QStringLiteral("15000,25")), {}};
    return o;
}

} // namespace

class TstOrdenOPDatos : public QObject {
    Q_OBJECT
private slots:
    void propuesta_data();
    void propuesta();
    void propuestaPorIndiceDeClavesBienFormadas_data();
    void propuestaPorIndiceDeClavesBienFormadas();
    void valoresDeUnaColumna();
    void numeroDisponible_data();
    void numeroDisponible();
    void sentenciaInsercion();
    void sentenciaCabecera();
    void sentenciaDestinos();
    void valoresConComillasSeGuardanTalCual();
    void grabaNuevaEsTodoONada();
    void grabaCambiosDeOrdenInexistenteNoEscribe();
    void anulaCuentaFilas();
};

// Keys here are four digits, eight digits and a letter. Each row gives the key expected next: the
// sample data's last key, 000300000041X, proposes 000300000042X, which has the same first four
// digits, the number plus one and the letter X. Keys of another shape, such as ABCD0000000XY or
// 99999, are passed over even where they sort last.
void TstOrdenOPDatos::propuesta_data() {
    QTest::addColumn<bool>("vaciar");
    QTest::addColumn<QStringList>("claves");
    QTest::addColumn<QString>("esperada");
    QTest::newRow("tabla vacía") << true << QStringList{} << QStringLiteral("000100000001X");
    QTest::newRow("datos de muestra (última 000300000041X)")
        << false << QStringList{} << QStringLiteral("000300000042X");
    QTest::newRow("clave ajena con letras al final de la tabla")
        << false << QStringList{QStringLiteral("ABCD0000000XY")} << QStringLiteral("000300000042X");
    QTest::newRow("clave ajena que empieza con dígitos")
        << false << QStringList{QStringLiteral("9999ABCD0000X"), QStringLiteral("99999")}
        << QStringLiteral("000300000042X");
    QTest::newRow("sólo claves ajenas")
        << true << QStringList{QStringLiteral("ABCD0000000XY")} << QStringLiteral("000100000001X");
    // The four leading digits decide first: 0002…05A outranks 0001…99X, so the next key is
    // 000200000006X.
    QTest::newRow("mayor sucursal manda, aunque su número sea menor")
        << true << QStringList{QStringLiteral("000100000099X"), QStringLiteral("000200000005A")}
        << QStringLiteral("000200000006X");
    QTest::newRow("mayor letra del mismo número")
        << true << QStringList{QStringLiteral("000100000007A"), QStringLiteral("000100000007Z")}
        << QStringLiteral("000100000008X");
    // 99999999 plus one needs nine digits, and the proposal keeps them all instead of wrapping or
    // cutting: 0001, then 100000000, then X.
    QTest::newRow("sin tope de dígitos")
        << true << QStringList{QStringLiteral("000199999999X")} << QStringLiteral("0001100000000X");
}

void TstOrdenOPDatos::propuesta() {
    QFETCH(bool, vaciar);
    QFETCH(QStringList, claves);
    QFETCH(QString, esperada);
    BaseDePrueba db;
    QVERIFY(db.abierta());
    // The table is emptied before the row's own keys go in, so rows with vaciar true see only
    // those keys.
    if (vaciar) ejecuta(QStringLiteral("DELETE FROM V_MV_OPHarina"));
    for (const QString& c : claves)
        insertaOrden(c);
    QCOMPARE(OrdenOP::ProximaIdentificacion().id(), esperada);
}

void TstOrdenOPDatos::propuestaPorIndiceDeClavesBienFormadas_data() {
    QTest::addColumn<bool>("actualizada");
    QTest::newRow("base nueva") << false;
    QTest::newRow("base de la primera versión, actualizada al abrirla") << true;
}

// Keys of another shape above the last order are never walked: the proposal is answered from an
// index that holds only the well-formed keys, in new files and in files upgraded to it.
void TstOrdenOPDatos::propuestaPorIndiceDeClavesBienFormadas() {
    QFETCH(bool, actualizada);
    // EXPLAIN QUERY PLAN and the layout of its rows are SQLite's, hence the skip under PostgreSQL.
    if (BaseDePrueba::porPostgres()) QSKIP("the query plan read here is SQLite's");
    BaseDePrueba db;
    QVERIFY(db.abierta());
    if (actualizada) {
        // The connection is closed before BaseDatos points at the new file, so the reconnect opens
        // a file built without a version mark that holds only 000200000007A. Opening it is
        // expected to upgrade it, and the proposal becomes 000200000008X.
        SvcData::Desconectar();
        const QString ruta = db.dir() + QStringLiteral("/primera.db");
        ArchivoDePrueba::sinVersion(ruta, {{QStringLiteral("000200000007A"), QString()}});
        SvcData::parametros().BaseDatos = ruta;
        QVERIFY(SvcData::Conectar(true));
    }
    // Adds fifty keys from 900000 to 900049 (i=7 gives 900007). They are all digits but the wrong
    // length and sort above every well-formed key, so a search walking down the key order would
    // have to pass them all.
    for (int i = 0; i < 50; ++i)
        insertaOrden(QStringLiteral("9%1").arg(i, 5, 10, QLatin1Char('0')));
    const QString traza = db.dir() + QStringLiteral("/traza.sql");
    // The SQL trace is on only around the one call, so the file holds just the statements the
    // proposal sent, and exactly one is expected.
    SvcData::estableceTrazaSQL(traza);
    const QString propuesta = OrdenOP::ProximaIdentificacion().id();
    SvcData::estableceTrazaSQL(QString());
    QCOMPARE(propuesta, actualizada ? QStringLiteral("000200000008X") : QStringLiteral("000300000042X"));
    QFile f(traza);
    QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList sentencias = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(sentencias.size(), 1);
    QSqlQuery plan(SvcData::conexion().db());
    // The traced statement is run again under EXPLAIN QUERY PLAN. Column 3 of each plan row is
    // SQLite's detail text, where the index name shows up.
    QVERIFY(plan.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sentencias[0]));
    QStringList pasos;
    while (plan.next())
        pasos << plan.value(3).toString();
    QVERIFY2(pasos.join(u' ').contains(QStringLiteral("INDEX IX_OPHarina_IdBienFormado")),
             qPrintable(pasos.join(QStringLiteral(" | "))));
}

// The flour and wheat types on offer: each value once, in order, as grouping would give them, but
// found by seeking the column's index from one value to the next rather than reading every order.
void TstOrdenOPDatos::valoresDeUnaColumna() {
    BaseDePrueba db;
    QVERIFY(db.abierta());
    ejecuta(QStringLiteral("DELETE FROM V_MV_OPHarina"));
    // These values differ only by case, a trailing blank or accented capitals, and include an
    // empty text and a repeated Duro. The test checks that the query groups them as the column's
    // collation does.
    const QStringList tipos{"Candeal", "candeal ", "", "Ñandú", "ÑANDÚ", "Duro", "000", "0000", "Duro"};
    for (int i = 0; i < tipos.size(); ++i)
        ejecuta(QStringLiteral("INSERT INTO V_MV_OPHarina (IdOrden, TipoTrigo) VALUES ('0001%1X', %2)")
                    .arg(i, 8, 10, QLatin1Char('0'))
                    .arg(SvcData::LiteralTexto(tipos[i])));
    insertaOrden(QStringLiteral("000200000001X")); // no type at all
    // Each value is trimmed and upper-cased so both result sets compare by what the collation
    // treats as equal, not by which variant a group happened to return. NULL becomes the text
    // (null).
    const auto lee = [](const QString& sql) {
        QStringList r;
        for (auto rs = SvcData::AbreRecordset(sql); !rs.Eof(); rs.MoveNext())
            r << (rs.campo(0).isNull() ? QStringLiteral("(null)")
                                       : rs.campo(0).toString().trimmed().toUpper());
        return r;
    };
    const QString consulta = OrdenOP::ConsultaDeValores(QStringLiteral("TipoTrigo"), QStringLiteral("Tipo"));
    QStringList agrupados =
        lee(QStringLiteral("SELECT TipoTrigo AS [Tipo] FROM V_MV_OPHarina GROUP BY TipoTrigo"));
    // The order with no type forms a NULL group under GROUP BY. It is removed here, so the
    // comparison expects ConsultaDeValores to return no NULL.
    agrupados.removeAll(QStringLiteral("(null)"));
    // Six under SQLite's LATINO; PostgreSQL's citext keeps trailing blanks apart.
    QVERIFY2(agrupados.size() >= 6, qPrintable(agrupados.join(u'|')));
    QStringList valores = lee(consulta);
    if (BaseDePrueba::porPostgres()) { // its GROUP BY gives no order
        valores.sort();
        agrupados.sort();
    }
    QCOMPARE(valores, agrupados);
    if (BaseDePrueba::porPostgres()) return;
    QSqlQuery plan(SvcData::conexion().db());
    // The plan is read for the query as the connection translates it. It must not scan the whole
    // table and must name the column's index.
    QVERIFY(plan.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + SvcData::conexion().traduce(consulta)));
    QStringList pasos;
    while (plan.next())
        pasos << plan.value(3).toString();
    QVERIFY2(!pasos.join(u' ').contains(QStringLiteral("SCAN V_MV_OPHarina")),
             qPrintable(pasos.join(QStringLiteral(" | "))));
    QVERIFY2(pasos.join(u' ').contains(QStringLiteral("IX_OPHarina_TipoTrigo")),
             qPrintable(pasos.join(QStringLiteral(" | "))));
}

void TstOrdenOPDatos::numeroDisponible_data() {
    QTest::addColumn<bool>("vaciar");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<bool>("disponible");
    // With the sample data, whose last number is 41, 42 is available and 43 is not because it
    // would skip 42; 7 is also free there. On an empty table 1 and 0 are accepted and 2 is not.
    // Numbers work with or without leading zeros.
    QTest::newRow("siguiente") << false << QStringLiteral("00000042") << true;
    QTest::newRow("adelantado") << false << QStringLiteral("00000043") << false;
    QTest::newRow("libre más bajo") << false << QStringLiteral("7") << true;
    QTest::newRow("vacía: 1") << true << QStringLiteral("00000001") << true;
    QTest::newRow("vacía: 0") << true << QStringLiteral("0") << true;
    QTest::newRow("vacía: 2") << true << QStringLiteral("2") << false;
}

void TstOrdenOPDatos::numeroDisponible() {
    QFETCH(bool, vaciar);
    QFETCH(QString, numero);
    QFETCH(bool, disponible);
    BaseDePrueba db;
    if (vaciar) ejecuta(QStringLiteral("DELETE FROM V_MV_OPHarina"));
    // A key of another shape is present in every row, so it must never count as a used number.
    insertaOrden(QStringLiteral("ABCD0000000XY"));
    QCOMPARE(OrdenOP::NumeroDisponible(numero), disponible);
}

void TstOrdenOPDatos::sentenciaInsercion() {
    BaseDePrueba db;
    // The expected statement is the whole contract. Texts are trimmed except DiaMolienda, the
    // decimal comma becomes a point, the empty silo becomes NULL, the silo names are fixed from '1
    // ' to '4   ', and NroLote repeats IdOrden.
    const QString s = OrdenOP::SentenciaInsercion(ordenDeMuestra(QStringLiteral("000300000042X")));
    QCOMPARE(
        s,
        QStringLiteral(
            "INSERT INTO V_MV_OPHarina (DiaMolienda, TipoDeHarina, Cantidad, DiaMezcla, TipoTrigo, "
            "CantidadTrigo, Silo1, Silo2, Silo3, Silo4, CantidadSilo1, CantidadSilo2, CantidadSilo3, "
            "CantidadSilo4, FechaEmision, IdOrden, NroLote, Observaciones) VALUES ('13/12/2026 ', '000', "
            "30000, '12/12/2026', 'Candeal', 40000.5, '1   ', '2   ', '3   ', '4   ', 10000.5, 10000, 20000, "
            "NULL, '12/12/2026', '000300000042X', '000300000042X', 'Entregar temprano')"));
    // The test expects ListaPares to hold 18 entries with IdOrden at index 15, the same count and
    // position as in the column list above.
    QCOMPARE(ListaPares().size(), 18);
    QCOMPARE(ListaPares().at(15).first, QStringLiteral("IdOrden"));
}

void TstOrdenOPDatos::sentenciaCabecera() {
    const Orden c = ordenDeMuestra(QStringLiteral("000300000041X"));
    // The statement as concatenated piece by piece.
    const QString esperada =
        QStringLiteral("update v_mv_opharina set ") + " DiaMolienda= '" + c.diaMolienda.texto() + "', " +
        " TipoDeHarina= '" + c.tipoDeHarina.trimmed() + "', " + " Cantidad= " + "30000" + ", " +
        " DiaMezcla= '" + c.diaMezcla.texto() + "', " + " TipoTrigo= '" + c.tipoTrigo.trimmed() + "', " +
        " CantidadTrigo= " + "40000.5" + ", " + " Silo1= '" + "1   " + "', " + " Silo2= '" + "2   " + "', " +
        " Silo3= '" + "3   " + "', " + " Silo4= '" + "4   " + "', " + " CantidadSilo1= " + "10000.5" + ", " +
        " CantidadSilo2= " + "10000" + ", " + " CantidadSilo3= " + "20000" + ", " +
        " CantidadSilo4= " + "NULL" + ", " + " FechaEmision= '" + c.fechaEmision.texto().trimmed() + "', " +
        " Observaciones= '" + c.observaciones.trimmed() + "' " + " where idorden = '" + "000300000041X" + "'";
    // The expected text is built from the order's own fields, so it records the trimming: the
    // milling and mixing days go in as they are, while the issue date, both types and the
    // observations are trimmed.
    QCOMPARE(OrdenOP::SentenciaCabecera(c), esperada);
    // Annulment sets only the anulado flag; anulaCuentaFilas checks that the stored row keeps its
    // other columns.
    QCOMPARE(OrdenOP::SentenciaAnulacion(QStringLiteral("000300000041X")),
             QStringLiteral("update v_mv_opharina set anulado= 1 where idorden ='000300000041X'"));
}

void TstOrdenOPDatos::sentenciaDestinos() {
    QCOMPARE(
        OrdenOP::SentenciaDestinos(ordenDeMuestra(QStringLiteral("000300000042X"))),
        QStringLiteral(
            "Update v_mv_OPHarina set CliDestino1= 'C0001', CantidadDestino1 = 15000, "
            "CliDestino2= 'C0003', CantidadDestino2 = 15000.25, CliDestino3= '', CantidadDestino3 = NULL, "
            "CliDestino4= '', CantidadDestino4 = NULL where idorden = '000300000042X'"));
    // The overload taking an id and a list writes only as many destination pairs as the list
    // holds, two here. The form taking an order writes all four.
    QCOMPARE(
        OrdenOP::SentenciaDestinos(QStringLiteral("A"),
                                   {{QStringLiteral("x"), Numerico::desdeEntero(1), {}},
                                    {QStringLiteral("y"), Numerico::desdeEntero(2), {}}}),
        QStringLiteral("Update v_mv_OPHarina set CliDestino1= 'x', CantidadDestino1 = 1, CliDestino2= 'y', "
                       "CantidadDestino2 = 2 where idorden = 'A'"));
}

void TstOrdenOPDatos::valoresConComillasSeGuardanTalCual() {
    BaseDePrueba db;
    Orden c = ordenDeMuestra(QStringLiteral("000300000042X"));
    // Each text holds single quotes, semicolons or comment dashes. Every one must be stored
    // exactly as given, and the clients table must still have rows at the end, so none of it ran
    // as a statement.
    c.tipoDeHarina = QStringLiteral("0'00; DROP TABLE V_MV_OPHarina; --");
    c.observaciones = QStringLiteral("O'Higgins \"x\"; DELETE FROM VT_CLIENTES");
    c.diaMolienda = Orden::Dia(QStringLiteral("'); --"));
    c.destinos[2].cliente = QStringLiteral("C'9; --");
    // GrabaNueva returns 1 for the one row stored.
    QCOMPARE(OrdenOP::GrabaNueva(c), 1);
    auto rs =
        SvcData::AbreRecordset(QStringLiteral("SELECT * FROM V_MV_OPHarina WHERE IdOrden = '000300000042X'"));
    QCOMPARE(rs.campo(QStringLiteral("TipoDeHarina")).toString(), c.tipoDeHarina);
    QCOMPARE(rs.campo(QStringLiteral("Observaciones")).toString(), c.observaciones);
    QCOMPARE(rs.campo(QStringLiteral("DiaMolienda")).toString(), c.diaMolienda.texto());
    QCOMPARE(rs.campo(QStringLiteral("CliDestino3")).toString(), c.destinos[2].cliente);
    c.tipoTrigo = QStringLiteral("Pan'; UPDATE x");
    // The update path gets the same check, with a quote in the wheat type.
    QCOMPARE(OrdenOP::GrabaCambios(c), 1);
    auto rs2 = SvcData::AbreRecordset(
        QStringLiteral("SELECT TipoTrigo FROM V_MV_OPHarina WHERE IdOrden = '000300000042X'"));
    QCOMPARE(rs2.campo(0).toString(), c.tipoTrigo);
    auto n = SvcData::AbreRecordset(QStringLiteral("SELECT count(*) FROM VT_CLIENTES"));
    QVERIFY(n.campo(0).toInt() > 0);
}

void TstOrdenOPDatos::grabaNuevaEsTodoONada() {
    BaseDePrueba db;
    if (BaseDePrueba::porOdbc())
        QSKIP("the trigger that forces the failure is created through the native driver");
    // A destinations statement that fails must take the insertion with it.
    if (BaseDePrueba::porPostgres())
        ServidorDePrueba::ejecuta(
            {QStringLiteral("CREATE FUNCTION falla_destino() RETURNS trigger LANGUAGE plpgsql AS "
                            "$$BEGIN RAISE EXCEPTION 'destino rechazado'; END$$"),
             QStringLiteral(
                 "CREATE TRIGGER falla_destino BEFORE UPDATE OF CliDestino1 ON V_MV_OPHarina "
                 "FOR EACH ROW WHEN (NEW.CliDestino1 = 'FALLA') EXECUTE FUNCTION falla_destino()")},
            db.basePostgres());
    else
        ejecuta(QStringLiteral(
            "CREATE TRIGGER falla_destino BEFORE UPDATE OF CliDestino1 ON V_MV_OPHarina "
            "WHEN NEW.CliDestino1 = 'FALLA' BEGIN SELECT RAISE(ABORT, 'destino rechazado'); END"));
    // The trigger fires only on an update that sets CliDestino1 to FALLA. The insertion itself
    // therefore succeeds, and the failure comes from the destinations statement that follows it.
    Orden o = ordenDeMuestra(QStringLiteral("000300000042X"));
    o.destinos[0].cliente = QStringLiteral("FALLA");
    QVERIFY_THROWS_EXCEPTION(ErrorEjecucion, OrdenOP::GrabaNueva(o));
    // After the exception the row must not exist and no transaction may be left open, so the
    // insertion was undone together with the failed destinations.
    QVERIFY(!OrdenOP::Existe(QStringLiteral("000300000042X")));
    QVERIFY(!SvcData::conexion().enTransaccion());
    // A header update likewise stays out when its destinations fail.
    o.id = QStringLiteral("000300000041X");
    // Order 000300000041X exists in the sample data, and its header update is expected to be
    // undone when the destinations raise.
    QVERIFY_THROWS_EXCEPTION(ErrorEjecucion, OrdenOP::GrabaCambios(o));
    auto rs = SvcData::AbreRecordset(
        QStringLiteral("SELECT TipoTrigo FROM V_MV_OPHarina WHERE IdOrden = '000300000041X'"));
    QCOMPARE(rs.campo(0).toString(), QStringLiteral("Candeal"));
}

void TstOrdenOPDatos::grabaCambiosDeOrdenInexistenteNoEscribe() {
    BaseDePrueba db;
    // A key that does not exist gives zero rows affected. The order must not be created as a side
    // effect, and no transaction may be left open.
    QCOMPARE(OrdenOP::GrabaCambios(ordenDeMuestra(QStringLiteral("000300000099X"))), 0);
    QVERIFY(!OrdenOP::Existe(QStringLiteral("000300000099X")));
    QVERIFY(!SvcData::conexion().enTransaccion());
}

void TstOrdenOPDatos::anulaCuentaFilas() {
    BaseDePrueba db;
    // Anula returns the rows it changed: 1 for the sample's 000300000041X and 0 for an unknown
    // key.
    QCOMPARE(OrdenOP::Anula(QStringLiteral("000300000041X")), 1);
    QCOMPARE(OrdenOP::Anula(QStringLiteral("000300000099X")), 0);
    auto rs = SvcData::AbreRecordset(
        QStringLiteral("SELECT anulado, TipoTrigo FROM V_MV_OPHarina WHERE IdOrden = '000300000041X'"));
    QCOMPARE(rs.campo(0).toInt(), 1);
    QCOMPARE(rs.campo(1).toString(), QStringLiteral("Candeal"));
}

// No widgets are created, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstOrdenOPDatos)
#include "tst_ordenop_datos.moc"
