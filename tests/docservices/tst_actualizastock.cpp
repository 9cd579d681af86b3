// Stock posting of a document's article grid: statements, movements written, balances after.
#include "docservices/ClsCmnCptes.h"
#include "docservices/LectorGrilla.h"
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"

#include <QTest>

namespace {

// Spliced between lot keys in the lot field of the "salida" rows, each key written between '|'
// marks, as in claves below.
const QChar Y(0xFF);
// Passed as ObtieneStock's second argument when a test reads one lot's balance, as in
// ordenDeProduccion's 30000 - 680.
const QString I = ClsCmnCptes::Ignorar;

// One grid line: "code;quantity;lots;serials;deposit;unit" (missing fields are empty).
GrillaDatos grilla(const QStringList& lineas) {
    // Rows are added in the order given. The tests address the first line as row 1 in ponTexto,
    // and the second as row 2.
    GrillaDatos g;
    for (const QString& l : lineas) {
        // Missing trailing fields read as empty through QStringList::value. So "TRIGO-PAN;5"
        // leaves the lot, serial, deposit and unit columns blank for the posting to default.
        const QStringList c = l.split(u';');
        const int f = g.agregaFila();
        g.ponTexto(f, ColArticulo::Codigo, c.value(0));
        // The description is built from the trimmed code, so a blank code such as "   " gets
        // "Artículo " with nothing after it.
        g.ponTexto(f, ColArticulo::Descripcion, QStringLiteral("Artículo ") + c.value(0).trimmed());
        g.ponTexto(f, ColArticulo::Cant, c.value(1));
        g.ponTexto(f, ColArticulo::AuxNroLote, c.value(2));
        g.ponTexto(f, ColArticulo::AuxNroSerie, c.value(3));
        g.ponTexto(f, ColArticulo::Dep, c.value(4));
        g.ponTexto(f, ColArticulo::UD, c.value(5));
    }
    return g;
}

// SQLTemp receives the statements ActualizaStock hands back, and HayError its failure flag. Both
// start empty or false, so a posting that touches neither shows as "" and false.
struct Resultado {
    QString SQLTemp;
    bool HayError = false;
};

// Each call builds its own ClsCmnCptes, so two postings share nothing but the database. Origin
// deposit "0001" and date "2026-12-01" are fixed. The destination defaults to "0002", the deposit
// the transfer row expects for its second movement.
Resultado postea(const LectorGrilla& g, const QString& tc, const QString& clave, bool transferencia = false,
                 bool genera = false, const QString& loteFijo = {}, QString cuenta = QStringLiteral("NULL"),
                 QString tcOrigen = {}, QString destino = QStringLiteral("0002")) {
    ClsCmnCptes c;
    // These are in/out arguments that ActualizaStock rewrites into SQL literals (see
    // argumentosEnFormaLiteral), so they are locals rather than shared constants.
    QString deposito = "0001", motivo, cpteOrigen;
    Resultado r;
    c.ActualizaStock(g, tc, clave, "0", "2026-12-01", deposito, destino, motivo, tcOrigen, cpteOrigen,
                     transferencia, cuenta, genera, r.SQLTemp, r.HayError, {}, loteFijo);
    return r;
}

// "sequence|deposit|lot|serial|quantity" per movement of the document.
QStringList movimientos(const QString& tc, const QString& clave) {
    // The type is padded to width 4 before quoting, so "RM" finds rows stored as 'RM  '. ORDER BY
    // Secuencia makes the expected lists order-sensitive.
    auto rs = SvcData::AbreRecordset(
        QStringLiteral(
            "SELECT Secuencia, IdDeposito, NroLote, NroSerie, Cantidad FROM V_MV_STOCK WHERE TC = %1 AND "
            "IdComprobante = %2 ORDER BY Secuencia")
            .arg(SvcData::LiteralTexto(SvcUtil::AnchoFijo(tc, 4)), SvcData::LiteralTexto(clave)));
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList campos;
        // Trimming removes fixed-width padding, so codes compare as written: "0001", "L1", "S1".
        for (int i = 0; i < 5; ++i)
            campos << SvcUtil::TextoCampo(rs.campo(i)).trimmed();
        // The quantity is normalised through ValorNumerico, so whatever numeric text the engine
        // returns becomes forms like "1.5", "-0.1" or "0".
        campos[4] = SvcUtil::ValorNumerico(campos[4]).aTexto();
        r << campos.join(u'|');
    }
    return r;
}

// Counts rows of every document. Tests compare it before and after a call to prove nothing was
// written.
int cuentaMovimientos() {
    auto rs = SvcData::AbreRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM V_MV_STOCK"));
    return rs.campo(0).toInt();
}

} // namespace

class TstActualizaStock : public QObject {
    Q_OBJECT

private slots:
    // Every row posts under key 000100000077X and expects no error.
    void movimientos_data() {
        QTest::addColumn<QString>("tc");
        QTest::addColumn<bool>("transferencia");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QString>("loteFijo");
        QTest::addColumn<QStringList>("esperados");
        // Two lot keys, each closed by Y. Paired with serials "|2|0|", the first key takes 2 and
        // the second 0.
        const QString claves = "|L-2026-001" + QString(Y) + "|L-2026-002" + QString(Y) + "|";
        // Three serials on a quantity of 3 give one movement of 1 per serial, with sequences 1 to
        // 3.
        QTest::newRow("entrada: una serie por unidad")
            << "RMC" << false << QStringList{"CERN-120;3;;|S1|S2|S3|"} << ""
            << QStringList{"1|0001||S1|1", "2|0001||S2|1", "3|0001||S3|1"};
        // A single lot on the line carries the whole quantity: one movement of 5.
        QTest::newRow("entrada: un lote para toda la linea")
            << "RMC" << false << QStringList{"TRIGO-PAN;5;|L1|"} << "" << QStringList{"1|0001|L1||5"};
        // loteFijo fills the lot when the line has none: L9 gets the full 5.
        QTest::newRow("entrada: lote fijo")
            << "RMC" << false << QStringList{"TRIGO-PAN;5"} << "L9" << QStringList{"1|0001|L9||5"};
        // "TRIGO-PAN;0" and ";4" are skipped and use no sequence. The blank code is posted with
        // its own deposit 0003 as sequence 1. "1,5" reads as 1.5 and becomes sequence 2 in the
        // default deposit 0001.
        QTest::newRow("entrada: lineas sin cantidad o codigo no se postean, blancos si")
            << "AJ" << false << QStringList{"TRIGO-PAN;0", ";4", "   ;2;;;0003", "AFRECHO;1,5"} << ""
            << QStringList{"1|0003|||2", "2|0001|||1.5"};
        // RM negates quantities. The key with quantity 0 writes nothing yet spends sequence 2, so
        // AFRECHO's movement is 3.
        QTest::newRow("salida: clave con cantidad 0 usa su secuencia")
            << "RM" << false << QStringList{"TRIGO-PAN;2;" + claves + ";|2|0|", "AFRECHO;4"} << ""
            << QStringList{"1|0001|L-2026-001||-2", "3|0001|||-4"};
        // The key has neither lot nor serial, so the line's 4 moves out once. The 9 given for the
        // key is not used.
        QTest::newRow("salida: clave sin lote ni serie mueve la cantidad de la linea")
            << "RM" << false << QStringList{"AFRECHO;4;|" + QString(Y) + "|;|9|"} << ""
            << QStringList{"1|0001|||-4"};
        // A transfer writes the exit from 0001 and the entry into destination 0002 as consecutive
        // sequences.
        QTest::newRow("transferencia")
            << "TR" << true << QStringList{"AFRECHO;4"} << "" << QStringList{"1|0001|||-4", "2|0002|||4"};
        // NP carries no sign. The operator is warned and the movement is still written, with
        // quantity 0.
        QTest::newRow("tipo sin ES: cantidad 0")
            << "NP" << false << QStringList{"AFRECHO;4"} << "" << QStringList{"1|0001|||0"};
    }
    void movimientos() {
        QFETCH(QString, tc);
        QFETCH(bool, transferencia);
        QFETCH(QStringList, lineas);
        QFETCH(QString, loteFijo);
        BaseDePrueba db;
        OperadorGuion op;
        // The expected message is registered before posting. No other row expects any message.
        if (tc == "NP")
            op.esperaMensaje(
                "El Tipo de Comprobante informado no Tiene informado el signo, o no afecta Stock");
        // genera false, so the statements run immediately and movimientos can read them back.
        const auto r = postea(grilla(lineas), tc, "000100000077X", transferencia, false, loteFijo);
        QVERIFY(!r.HayError);
        QTEST(::movimientos(tc, "000100000077X"), "esperados");
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // The in/out arguments come back in the literal forms the statements splice.
    void argumentosEnFormaLiteral_data() {
        QTest::addColumn<QStringList>("entrada"); // deposit, destination, reason, origin type, origin key
        QTest::addColumn<QStringList>("salida");
        // Empty inputs become defaults. Deposit and reason become '0001', the rest NULL.
        QTest::newRow("vacios: valores por defecto y NULL")
            << QStringList{"", "", "", "", ""} << QStringList{"'0001'", "NULL", "'0001'", "NULL", "NULL"};
        // Blank reason, origin type and origin key become NULL, unlike the empty reason above. " 2
        // " is trimmed, then padded to '2   '.
        QTest::newRow("motivo de blancos es NULL") << QStringList{" 2 ", "3", "  ", "  ", "  "}
                                                   << QStringList{"'2   '", "'3   '", "NULL", "NULL", "NULL"};
        QTest::newRow("dados") << QStringList{"0002", "0003", "7", "rm", "000100000001X"}
                               << QStringList{"'0002'", "'0003'", "'7   '", "'rm  '", "'000100000001X'"};
        // Padding to width 4 happens before the quote is doubled: "0'" becomes "0'  " and then
        // '0''  '. The origin key is not padded, so "c'" gives 'c'''.
        QTest::newRow("comillas") << QStringList{"0'", "d'", "m'", "t'", "c'"}
                                  << QStringList{"'0''  '", "'d''  '", "'m''  '", "'t''  '", "'c'''"};
    }
    void argumentosEnFormaLiteral() {
        QFETCH(QStringList, entrada);
        BaseDePrueba db;
        OperadorGuion op;
        ClsCmnCptes c;
        QString sql;
        bool error = false;
        QStringList v = entrada;
        // An empty grid with genera true, so only the rewriting of v is observed.
        c.ActualizaStock(GrillaDatos{}, "RMC", "000100000001X", "0", "2026-12-01", v[0], v[1], v[2], v[3],
                         v[4], false, "NULL", true, sql, error);
        QVERIFY(!error);
        QTEST(v, "salida");
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // With genera true nothing is stored, and SQLTemp holds one INSERT per serial.
    void sentenciaGenerada() {
        BaseDePrueba db;
        OperadorGuion op;
        const int antes = cuentaMovimientos();
        // The account comes in already quoted, as "'P0003'", and appears verbatim in the VALUES
        // list.
        const auto r =
            postea(grilla({"CERN-120;2;;|S1|S2|;;UN"}), "RMC", "000100000013X", false, true, {}, "'P0003'");
        QVERIFY(!r.HayError);
        QCOMPARE(cuentaMovimientos(), antes);
        // The article code is padded to 25 and the serial to its width, and the unit 'UN' becomes
        // 'UN  '. NroLote is NULL because the line has no lot. Each serial moves 1.
        const QString cabeza = "INSERT INTO V_MV_STOCK (TC, IdComprobante, Secuencia, Fecha, IdDeposito, "
                               "IdArticulo, Descripcion, NroLote, "
                               "ControladoPor, NroSerie, IdUnidad, Cantidad, CuentaProveedor, IdMotivoStock, "
                               "PrecioVenta, Costo, Tc_Origen, "
                               "IdComprobante_Origen, Id_Origen, IVARI) VALUES ('RMC ', '000100000013X', %1, "
                               "'2026-12-01', '0001', "
                               "'CERN-120                 ', 'Artículo CERN-120', NULL, '', '%2              "
                               "         ', 'UN  ', 1, "
                               "'P0003', '0001', 0, 7000, NULL, NULL, 0, 21)";
        // Each statement is preceded by "\r", so splitting on '\r' yields an empty first part.
        // This is why salidaConInsumosGenerada counts 4 parts for 3 statements.
        QCOMPARE(r.SQLTemp, "\r" + cabeza.arg(1).arg("S1") + "\r" + cabeza.arg(2).arg("S2"));
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // Two stations that read the document's last sequence before either wrote: the second one's
    // movements are a duplicate key, not a silent twin of the first one's.
    void mismaSecuenciaDosVeces() {
        BaseDePrueba db;
        OperadorGuion op;
        const auto g = grilla({"CERN-120;2;;|S1|S2|;;UN"});
        // Both texts are generated before either runs, so both number their two serials 1 and 2.
        const auto primera = postea(g, "RMC", "000100000013X", false, true);
        const auto segunda = postea(g, "RMC", "000100000013X", false, true);
        QVERIFY(!primera.HayError && !segunda.HayError);
        auto& c = SvcData::conexion();
        // The first batch stores sequences 1 and 2. The second must raise ClaveDuplicada, and the
        // document still has exactly 2 rows.
        c.ExecuteVarias(primera.SQLTemp);
        int numero = 0;
        try {
            c.ExecuteVarias(segunda.SQLTemp);
        } catch (const ErrorEjecucion& e) {
            numero = e.numero();
        }
        QCOMPARE(numero, ErrorEjecucion::ClaveDuplicada);
        QCOMPARE(::movimientos("RMC", "000100000013X").size(), 2);
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // The inputs a production order consumes are line × quantity per unit at four decimals:
    // 3 × 0,2 is 0,6, which lots of 0,1 and 0,5 cover exactly (in binary it was a hair more, and
    // the hair became one more movement without a lot).
    void insumosConDecimales() {
        BaseDePrueba db;
        OperadorGuion op;
        auto& c = SvcData::conexion();
        // Padded to 25 and quoted, matching how article codes are stored.
        const QString producto = SvcData::LiteralTexto(SvcUtil::AnchoFijo(QStringLiteral("HAR000"), 25));
        const QString insumo = SvcData::LiteralTexto(SvcUtil::AnchoFijo(QStringLiteral("AFRECHO"), 25));
        // Clears existing inputs for HAR000 so that only the 0.2 KG of AFRECHO below applies.
        c.Execute(QStringLiteral("DELETE FROM V_MA_INSUMOS WHERE IDARTICULO = ") + producto);
        c.Execute(QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IdArticuloInsumo, IdUnidadInsumo, "
                                 "Cantidad) VALUES (%1, %2, 'KG  ', 0.2)")
                      .arg(producto, insumo));
        int secuencia = 0;
        // Seeds two AFRECHO lots in deposit 0001: L1 with 0.1 and L2 with 0.5. section splits
        // "L1:0.1" into the lot and its quantity.
        for (const char* lote : {"L1:0.1", "L2:0.5"})
            c.Execute(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IdComprobante, Secuencia, IdDeposito, "
                                     "IdArticulo, NroLote, Cantidad) VALUES ('AJ  ', '000100000001X', %1, "
                                     "'0001', %2, %3, %4)")
                          .arg(++secuencia)
                          .arg(insumo,
                               SvcData::LiteralTexto(
                                   SvcUtil::AnchoFijo(QString::fromLatin1(lote).section(u':', 0, 0), 25)),
                               QString::fromLatin1(lote).section(u':', 1)));
        GrillaDatos g = grilla({"HAR000;3"});
        // The same marker ordenDeProduccion sets on the product row.
        g.ponTexto(1, ColArticulo::AuxCantidadInsumo, "-1");
        QVERIFY(!postea(g, "OP", "000300000042X").HayError);
        // Worked example: 3 × 0.2 = 0.6. L1 gives -0.1 and L2 gives -0.5, which sums to -0.6. That
        // leaves the lotless third movement at exactly 0.
        QCOMPARE(::movimientos("PE", "000100000000X"),
                 (QStringList{"1|0001|L1||-0.1", "2|0001|L2||-0.5", "3|0001|||0"}));
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // Posting a document again meets its stored movements: the operator is told which document
    // and which key, and the second posting writes nothing.
    void mismoComprobanteDosVecesDiceCual() {
        BaseDePrueba db;
        OperadorGuion op;
        const auto g = grilla({"CERN-120;2;;|S1|S2|;;UN"});
        // The first posting runs. With two serials it stores one movement each.
        QVERIFY(!postea(g, "RM", "000100000077X").HayError);
        const int escritos = ::movimientos("RM", "000100000077X").size();
        QVERIFY(escritos > 0);
        // The message names the document and the first clashing key, sequence 1 with complement 0.
        op.esperaMensaje(
            QStringLiteral("El comprobante RM 000100000077X ya tiene movimientos de stock grabados: la "
                           "clave tipo RM, comprobante 000100000077X, secuencia 1, complemento 0 ya "
                           "existe.\nNo se grabó ningún movimiento."));
        // The second posting reports an error and adds no rows, so the count stays at escritos.
        QVERIFY(postea(g, "RM", "000100000077X").HayError);
        QCOMPARE(::movimientos("RM", "000100000077X").size(), escritos);
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // Production order: products in, inputs out, and the automatic consumption of the
    // products' inputs taken from the wheat lots; the balances follow.
    void ordenDeProduccion() {
        BaseDePrueba db;
        OperadorGuion op;
        // A stored movement at sequence 6 with no deposit. It must survive, and the new movements
        // follow it as 8 and 9.
        SvcData::conexion().Execute(
            "INSERT INTO V_MV_STOCK (TC, IdComprobante, Secuencia, IdArticulo, Cantidad) "
            "VALUES ('OP  ', '000300000042X', 6, 'AFRECHO', 0)");
        // HAR000 enters 10, and TRIGO-PAN leaves 680.
        GrillaDatos g = grilla({"HAR000;10", "TRIGO-PAN;680"});
        g.ponTexto(1, ColArticulo::AuxCantidadInsumo, "-1");
        const auto r = postea(g, "OP", "000300000042X");
        QVERIFY(!r.HayError);
        QCOMPARE(::movimientos("OP", "000300000042X"),
                 QStringList({"6||||0", "8|0001|||10", "9|0001|||-680"}));
        // The automatic consumption is written under PE 000100000000X and takes the 680 from lot
        // L-2026-001.
        QCOMPARE(::movimientos("PE", "000100000000X"), QStringList{"1|0001|L-2026-001||-680"});
        // Even while executing, SQLTemp returns the PE counter update for the caller to run.
        QCOMPARE(r.SQLTemp,
                 "\r UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 1 WHERE CODIGO = 'PE  ' AND SISTEMA = 'STOCK'");
        ClsCmnCptes c;
        QCOMPARE(c.ObtieneStock("HAR000"), 210.0);
        // TRIGO-PAN falls by 680 twice: once for the order's own line and once for the PE
        // consumption.
        QCOMPARE(c.ObtieneStock("TRIGO-PAN"), 75000.0 - 680 - 680);
        // The lot loses only the PE consumption's 680, because the order's line has no lot.
        QCOMPARE(c.ObtieneStock("TRIGO-PAN", I, "L-2026-001"), 30000.0 - 680);
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // The statements handed back, run later by the caller, give the same balances.
    void salidaConInsumosGenerada() {
        BaseDePrueba db;
        OperadorGuion op;
        const int antes = cuentaMovimientos();
        // Uses "HAR0000", a different code from HAR000. genera true, so nothing is stored yet.
        const auto r = postea(grilla({"HAR0000;4"}), "RM", "000100003121R", false, true);
        QCOMPARE(cuentaMovimientos(), antes);
        const QStringList partes = r.SQLTemp.split(u'\r');
        // The 4 parts are: the empty part before the first "\r", the RM line insert, the PE
        // consumption at complement 0 and sequence 1, and the PE counter update.
        QCOMPARE(partes.size(), 4);
        QVERIFY(partes[1].startsWith("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia"));
        QVERIFY(partes[2].contains("'PE  ', '000100000000X', 0, 1,"));
        QCOMPARE(partes[3],
                 " UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 1 WHERE CODIGO = 'PE  ' AND SISTEMA = 'STOCK'");
        // Running the returned batch yields the balances a direct posting would: 4 out of HAR0000,
        // and 144 out of the lot.
        SvcData::conexion().ExecuteVarias(r.SQLTemp);
        ClsCmnCptes c;
        QCOMPARE(c.ObtieneStock("HAR0000"), 96.0);
        QCOMPARE(c.ObtieneStock("TRIGO-PAN", I, "L-2026-001"), 30000.0 - 144);
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    void grillaVaciaDeSalida() {
        BaseDePrueba db;
        OperadorGuion op;
        const int antes = cuentaMovimientos();
        // An empty exit grid is not an error. It returns no text and writes nothing.
        const auto r = postea(GrillaDatos{}, "RM", "000100003121R");
        QVERIFY2(!r.HayError, qPrintable(op.resumen()));
        QCOMPARE(r.SQLTemp, QString());
        QCOMPARE(cuentaMovimientos(), antes);
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    void cuentaPorDefectoYOrigenDelGrid() {
        BaseDePrueba db;
        OperadorGuion op;
        // The third article does not exist. Only row 1 carries its own origin document.
        GrillaDatos g = grilla({"TRIGO-PAN;1", "BOLSA-50;1", "NO-EXISTE;1"});
        g.ponTexto(1, ColArticulo::AuxCpteOrigen, "RMC 000100000011X");
        // "pordefault" lets each article supply its account. "ELDELGRID" is the origin type
        // argument that the grid's origin overrides.
        const auto r = postea(g, "RMC", "000100000020X", false, true, {}, "pordefault", "ELDELGRID");
        const QStringList s = r.SQLTemp.split(u'\r');
        QCOMPARE(s.size(), 4);
        // Row 1 takes account P0001, cost 0.21, and origin type 'RMC' from the grid's "RMC
        // 000100000011X".
        QVERIFY2(s[1].endsWith("'P0001', '0001', 0, 0.21, 'RMC', NULL, 0, 21)"), qPrintable(s[1]));
        // Row 2 has no grid origin, so its origin type is '' rather than the argument.
        QVERIFY2(s[2].endsWith("'P0002', '0001', 0, 95.5, '', NULL, 0, 21)"), qPrintable(s[2]));
        QVERIFY2(s[3].endsWith("NULL, '0001', 0, 0, '', NULL, 0, 21)"), qPrintable(s[3])); // unknown article
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    void comillasNoCambianSentencias() {
        BaseDePrueba db;
        OperadorGuion op;
        // Quotes appear in lot, serial and deposit. Each is stored exactly as typed.
        GrillaDatos g = grilla({"AFRECHO;2;|L'1|;|S'1|;01'1"});
        g.ponTexto(1, ColArticulo::Descripcion, "Afrecho 'fino'");
        g.ponTexto(1, ColArticulo::Lote_Aduana, "O'Higgins");
        const auto r = postea(g, "AJ", "000100000099X", false, false, {}, "x', 1, 1) --");
        QVERIFY(!r.HayError);
        auto rs = SvcData::AbreRecordset(
            "SELECT Descripcion, NroLote, NroSerie, ControladoPor, CuentaProveedor, IdDeposito "
            "FROM V_MV_STOCK WHERE IdComprobante = '000100000099X'");
        QVERIFY(!rs.Eof());
        // Quotes are dropped from the description, and from Lote_Aduana stored as ControladoPor
        // ("OHiggins"). The account text is stored verbatim.
        QCOMPARE(rs.campo(0).toString(), QStringLiteral("Afrecho fino"));
        QCOMPARE(rs.campo(1).toString().trimmed(), QStringLiteral("L'1"));
        QCOMPARE(rs.campo(2).toString().trimmed(), QStringLiteral("S'1"));
        QCOMPARE(rs.campo(3).toString(), QStringLiteral("OHiggins"));
        QCOMPARE(rs.campo(4).toString(), QStringLiteral("x', 1, 1) --"));
        QCOMPARE(rs.campo(5).toString(), QStringLiteral("01'1"));
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // Executed, the movements are the rows their generated text stores, value and type alike.
    void ejecutadoGuardaLoQueSuTexto_data() {
        QTest::addColumn<QString>("tc");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<int>("filas");
        // entrada gives 4 rows: two serials, AFRECHO and TRIGO-PAN. salida gives 2: the TRIGO-PAN
        // key and AFRECHO.
        QTest::newRow("entrada") << "RMC"
                                 << QStringList{"CERN-120;2;;|S'1|S2|;;UN", "AFRECHO;1,5;|L'1|;;0003",
                                                "TRIGO-PAN;-3"}
                                 << 4;
        QTest::newRow("salida con claves")
            << "RM" << QStringList{"TRIGO-PAN;2;|L-2026-001" + QString(Y) + "|;|2|", "AFRECHO;0,25;;;0003"}
            << 2;
    }
    void ejecutadoGuardaLoQueSuTexto() {
        QFETCH(QString, tc);
        QFETCH(QStringList, lineas);
        // Checked before BaseDePrueba is built, so the Postgres case skips without opening a
        // database.
        if (BaseDePrueba::porPostgres()) QSKIP("quote() and typeof() are SQLite's");
        BaseDePrueba db;
        OperadorGuion op;
        GrillaDatos g = grilla(lineas);
        // These extra cells feed more columns into both postings.
        g.ponTexto(1, ColArticulo::Importe, "12,5");
        g.ponTexto(2, ColArticulo::Descripcion, "Afrecho 'fino'");
        g.ponTexto(2, ColArticulo::AuxIdCpteOrigen, "7");
        // Key 31 is posted as generated text and then run. Key 32 is posted directly with the same
        // grid and arguments.
        const auto texto = postea(g, tc, "000100000031X", false, true, "L'F", "pordefault");
        QVERIFY(!texto.HayError);
        SvcData::conexion().ExecuteVarias(texto.SQLTemp);
        QVERIFY(!postea(g, tc, "000100000032X", false, false, "L'F", "pordefault").HayError);
        const auto filas = [](const QString& clave) {
            QStringList columnas;
            const QStringList nombres =
                QStringLiteral(
                    "TC IdComplemento Secuencia Fecha IdDeposito IdArticulo Descripcion NroLote "
                    "ControladoPor NroSerie IdUnidad Cantidad CuentaProveedor IdMotivoStock PrecioVenta "
                    "Costo Tc_Origen IdComprobante_Origen Id_Origen IVARI IdTecnico")
                    .split(u' ');
            // quote() with typeof() per column makes 1.5 stored as text differ from 1.5 stored as
            // real. The keys are left out because they differ.
            for (const QString& c : nombres)
                columnas << QStringLiteral("quote(%1) || typeof(%1)").arg(c);
            auto rs = SvcData::AbreRecordset(
                QStringLiteral("SELECT %1 FROM V_MV_STOCK WHERE IdComprobante = '%2' ORDER BY Secuencia")
                    .arg(columnas.join(QStringLiteral(" || '|' || ")), clave));
            QStringList r;
            for (; !rs.Eof(); rs.MoveNext())
                r << rs.campo(0).toString();
            return r;
        };
        QTEST(int(filas("000100000032X").size()), "filas");
        QCOMPARE(filas("000100000032X"), filas("000100000031X"));
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    void tipoDesconocido() {
        BaseDePrueba db;
        OperadorGuion op;
        // An unknown type only warns. The posting goes on with quantity 0 and no error.
        op.esperaMensaje("El Tipo de Comprobante informado no existe en la tabla de comprobantes");
        const auto r = postea(grilla({"AFRECHO;4"}), "QQ", "000100000001X");
        QVERIFY(!r.HayError);
        QCOMPARE(::movimientos("QQ", "000100000001X"), QStringList{"1|0001|||0"});
        // The warning's title is checked as well as its text.
        QCOMPARE(op.mensajes.value(0).titulo, QStringLiteral("Aviso al operador!!!"));
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // A failure part-way leaves nothing of the document: not the lines before, not its "PE".
    // Inside the caller's transaction the caller's own statements stay.
    void fallaNoDejaNada_data() {
        QTest::addColumn<bool>("genera");
        QTest::addColumn<bool>("dentroDeTransaccion");
        QTest::newRow("ejecutando") << false << false;
        QTest::newRow("generando") << true << false;
        QTest::newRow("ejecutando en la transaccion del llamador") << false << true;
    }
    void fallaNoDejaNada() {
        QFETCH(bool, genera);
        QFETCH(bool, dentroDeTransaccion);
        BaseDePrueba db;
        OperadorGuion op;
        // Even when the operator answers Ignorar, the failed posting must report HayError.
        op.respondeError(RespuestaError::Ignorar);
        auto& c = SvcData::conexion();
        int antes = cuentaMovimientos();
        // The caller opens its own transaction and writes one row, which is counted in antes.
        if (dentroDeTransaccion) {
            c.BeginTrans();
            c.Execute(
                QStringLiteral("INSERT INTO V_MV_STOCK (TC, IdComprobante, Secuencia, IdArticulo, Cantidad) "
                               "VALUES ('AJ  ', '000100000001X', 1, 'AFRECHO', 1)"));
            ++antes;
        }
        const auto r = postea(grilla({"HAR000;1", "TRIGO-PAN;2;|L-2026-001|;|2|"}), "RM", "000100003121R",
                              false, genera);
        QVERIFY(r.HayError);
        // No text is handed back even when generating, so the caller has nothing partial to run.
        QCOMPARE(r.SQLTemp, QString());
        QCOMPARE(cuentaMovimientos(), antes);
        if (dentroDeTransaccion) {
            // After the failure the caller's transaction is still open, and committing it keeps
            // only the caller's row.
            QVERIFY(c.enTransaccion());
            c.CommitTrans();
            QCOMPARE(cuentaMovimientos(), antes);
        }
        // Exactly one error is shown, attributed to ActualizaStock.
        QCOMPARE(op.errores.size(), 1);
        QCOMPARE(op.errores[0].procedimiento, QStringLiteral("ActualizaStock"));
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // A look-up that fails inside the posting's transaction and that the operator ignores: the
    // posting goes on, the article without its cost, on every engine (on a server where a failed
    // statement spoils the transaction too).
    void consultaIgnoradaSigueElPosteo() {
        BaseDePrueba db;
        OperadorGuion op;
        op.respondeError(RespuestaError::Ignorar);
        // Renaming Costo makes the article cost look-up fail. The movement is still written with
        // cost 0, and exactly one error is shown.
        SvcData::conexion().Execute(
            QStringLiteral("ALTER TABLE V_MA_ARTICULOS RENAME COLUMN Costo TO CostoAnterior"));
        const auto r = postea(grilla({"AFRECHO;4"}), "RMC", "000100000031X");
        QVERIFY2(!r.HayError, qPrintable(op.resumen()));
        QCOMPARE(::movimientos("RMC", "000100000031X"), QStringList{"1|0001|||4"});
        auto rs = SvcData::AbreRecordset(
            QStringLiteral("SELECT Costo FROM V_MV_STOCK WHERE IdComprobante = '000100000031X'"));
        QCOMPARE(SvcUtil::ValorNumerico(SvcUtil::TextoCampo(rs.campo(0))).aTexto(), QStringLiteral("0"));
        QCOMPARE(op.errores.size(), 1);
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // A transaction the caller began with the text of a statement is the caller's: the posting
    // writes inside it and leaves its end to the caller, on every engine.
    void transaccionDelLlamadorPorTexto_data() {
        QTest::addColumn<QString>("fin");
        QTest::addColumn<int>("quedan");
        QTest::newRow("el llamador confirma") << "COMMIT" << 1;
        QTest::newRow("el llamador deshace") << "ROLLBACK" << 0;
    }
    void transaccionDelLlamadorPorTexto() {
        QFETCH(QString, fin);
        QFETCH(int, quedan);
        BaseDePrueba db;
        OperadorGuion op;
        auto& c = SvcData::conexion();
        const int antes = cuentaMovimientos();
        // The transaction is opened by statement text rather than BeginTrans. enTransaccion must
        // still see it, and the posting must leave it open.
        c.Execute(QStringLiteral("BEGIN TRANSACTION"));
        const auto r = postea(grilla({"AFRECHO;4"}), "RMC", "000100000031X");
        QVERIFY2(!r.HayError, qPrintable(op.resumen()));
        QVERIFY(c.enTransaccion());
        c.Execute(fin);
        QVERIFY(!c.enTransaccion());
        // COMMIT keeps the single AFRECHO movement, and ROLLBACK leaves none.
        QCOMPARE(cuentaMovimientos(), antes + quedan);
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    void demasiadosMovimientos() {
        BaseDePrueba db;
        OperadorGuion op;
        op.respondeError(RespuestaError::Salir);
        const int antes = cuentaMovimientos();
        // Quantity 40000 with two serials. The operator answers Salir, error number 6 is reported,
        // and nothing is written.
        const auto r = postea(grilla({"CERN-120;40000;;|S1|S2|"}), "RMC", "000100000030X");
        QVERIFY(r.HayError);
        QCOMPARE(cuentaMovimientos(), antes);
        QCOMPARE(op.errores.value(0).numero, 6);
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }
};

QTEST_GUILESS_MAIN(TstActualizaStock)
#include "tst_actualizastock.moc"
