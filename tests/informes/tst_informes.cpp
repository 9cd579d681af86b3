// The trace and the day's production read from their CSV and from the text of their PDF, on a
// fixture with an annulled order, a two-client order, a day without orders and a date whose
// text sorts inside the range while the day does not.
#include "Fixture.h"
#include "informes/Informes.h"
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Informes;

namespace {

// Parses both ends with leeDia. The default range takes in orders 1 to 3 of the fixture, and every
// other Filtro field keeps its default.
Filtro marzo(const QString& desde = QStringLiteral("03/03/2025"),
             const QString& hasta = QStringLiteral("05/03/2025")) {
    Filtro f;
    f.desde = leeDia(desde);
    f.hasta = leeDia(hasta);
    return f;
}

// The identifications of the order lines of a trace CSV (up to the blank line before the totals).
QStringList ordenesDelCsv(const QStringList& lineas) {
    QStringList ids;
    // Starts at 1 to skip the header and stops at the first empty line or at the end; the id is
    // the text before the first ';'.
    for (qsizetype i = 1; i < lineas.size() && !lineas[i].isEmpty(); ++i)
        ids << lineas[i].section(u';', 0, 0);
    return ids;
}

} // namespace

// Through init, each test function and each data row gets a new database holding the fixture
// orders, a new operator and a new temporary folder.
class TstInformes : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void trazaCsv_data();
    void trazaCsv();
    void trazaClienteGuardadoConBlancoFinal();
    void trazaTotalesCsv();
    void trazaPdf();
    void trazaSinOrdenes();
    void totalesCalculadosAMano();
    void codigosDesconocidos_data();
    void codigosDesconocidos();
    void produccionCsv();
    void produccionPdf_data();
    void produccionPdf();
    void bandaDeLaConfiguracion();
    void valoresDelOperadorVanLigados();
    void leeDias_data();
    void leeDias();
    void rangos_data();
    void rangos();
    void vistaPrevia();
    void canceladoNoDejaNada_data();
    void canceladoNoDejaNada();
    void vistaPreviaCancelada();

private:
    std::unique_ptr<BaseDePrueba> m_db;
    std::unique_ptr<OperadorGuion> m_op;
    // Not reset in cleanup. The next init replaces it, and QTemporaryDir removes its folder when
    // destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TstInformes::init() {
    m_db = std::make_unique<BaseDePrueba>();
    // A failed open returns before the fixture orders are loaded, and m_op stays unset.
    QVERIFY(m_db->abierta());
    m_op = std::make_unique<OperadorGuion>();
    m_dir = std::make_unique<QTemporaryDir>();
    Fixture::cargaOrdenes();
}

void TstInformes::cleanup() {
    // The operator is checked before it is destroyed, and only if init got far enough to create
    // it.
    if (m_op) QVERIFY2(m_op->sinSorpresas(), qPrintable(m_op->resumen()));
    m_op.reset();
    m_db.reset();
}

// Stored ids such as 000100000001X appear in the CSV as 0001-00000001-X. An empty cliente or
// harina applies no filter. Order 2 is the annulled one and the only one of flour 0000, and C0003
// appears only as order 1's second destination.
void TstInformes::trazaCsv_data() {
    QTest::addColumn<QString>("cliente");
    QTest::addColumn<QString>("harina");
    QTest::addColumn<bool>("anuladas");
    QTest::addColumn<QStringList>("ordenes");
    QTest::newRow("sin anuladas") << ""
                                  << "" << false << QStringList{"0001-00000001-X", "0001-00000003-X"};
    // With annulled orders included, order 2 appears between orders 1 and 3.
    QTest::newRow("con anuladas") << ""
                                  << "" << true
                                  << QStringList{"0001-00000001-X", "0001-00000002-X", "0001-00000003-X"};
    QTest::newRow("cliente del segundo destino") << "C0003"
                                                 << "" << false << QStringList{"0001-00000001-X"};
    // The lowercase code still finds C0001's orders 1 and 3.
    QTest::newRow("cliente en minúsculas")
        << "c0001"
        << "" << false << QStringList{"0001-00000001-X", "0001-00000003-X"};
    // Flour 0000 is only in annulled order 2, so it shows up only with anuladas true, as the next
    // row contrasts.
    QTest::newRow("harina de la anulada") << ""
                                          << "0000" << true << QStringList{"0001-00000002-X"};
    QTest::newRow("harina sin órdenes válidas") << ""
                                                << "0000" << false << QStringList{};
    // A client with no orders in the range yields an empty list, even with annulled orders
    // included.
    QTest::newRow("cliente sin órdenes") << "C0020"
                                         << "" << true << QStringList{};
}

void TstInformes::trazaCsv() {
    QFETCH(QString, cliente);
    QFETCH(QString, harina);
    QFETCH(bool, anuladas);
    QFETCH(QStringList, ordenes);
    Filtro f = marzo();
    f.cliente = cliente;
    f.harina = harina;
    f.anuladas = anuladas;
    const QString archivo = m_dir->filePath(QStringLiteral("t.csv"));
    traza(f).csv(archivo);
    const QStringList l = Fixture::lineasCsv(archivo);
    // Only the order ids are compared; the totals after the blank line are left to
    // trazaTotalesCsv.
    QCOMPARE(ordenesDelCsv(l), ordenes);
}

// A code written by another tool with a trailing blank is still the client's, on every engine.
void TstInformes::trazaClienteGuardadoConBlancoFinal() {
    // Stores order 3's first destination with a trailing blank; filtering on C0001 must still
    // return it alongside order 1.
    SvcData::conexion().Execute(
        QStringLiteral("UPDATE V_MV_OPHarina SET CliDestino1 = 'C0001 ' WHERE IdOrden = '000100000003X'"));
    Filtro f = marzo();
    f.cliente = QStringLiteral("C0001");
    const QString archivo = m_dir->filePath(QStringLiteral("t.csv"));
    traza(f).csv(archivo);
    QCOMPARE(ordenesDelCsv(Fixture::lineasCsv(archivo)), (QStringList{"0001-00000001-X", "0001-00000003-X"}));
}

// Annulled orders are included to show that they are listed yet left out of every total.
void TstInformes::trazaTotalesCsv() {
    Filtro f = marzo();
    f.anuladas = true;
    const QString archivo = m_dir->filePath(QStringLiteral("t.csv"));
    traza(f).csv(archivo);
    const QStringList l = Fixture::lineasCsv(archivo);
    // The two-client order with its silos' shares and both clients with their names.
    QCOMPARE(l.value(1),
             QStringLiteral("0001-00000001-X;03/03/2025;000;30000;Candeal;40000;1;10000;25,00;2;10000;"
                            "25,00;3;10000;25,00;4;10000;25,00;C0001;Panadería La Espiga;15000;C0003;"
                            "Confitería El Molino;15000;;;;;;;"));
    // Order 2, the annulled one, carries the mark in its last column; order 3 does not.
    QVERIFY2(l.value(2).endsWith(QStringLiteral(";Anulada")), qPrintable(l.value(2)));
    QVERIFY2(!l.value(3).endsWith(QStringLiteral(";Anulada")), qPrintable(l.value(3)));
    // Totals leave the annulled order out, though it is listed.
    const QStringList totales = l.mid(l.indexOf(QString()) + 1);
    // Flour 000 is 30000 + 45000 = 75000 over orders 1 and 3. Silo 1 gets 10000 + 50000 = 60000 of
    // the 90000 of wheat, 66,67 %, and the other silos 10000 each, 11,11 %. C0001 gets 15000 +
    // 45000. Order 2's 15000 in silo 2 is absent, or silo 2 would read 25000. Only silos carry a
    // share.
    QCOMPARE(totales, (QStringList{
                          "Total;Clave;Nombre;Órdenes;Cantidad (kg);Participación (%)",
                          "Harina;000;;2;75000;",
                          "Silo;1;;2;60000;66,67",
                          "Silo;2;;1;10000;11,11",
                          "Silo;3;;1;10000;11,11",
                          "Silo;4;;1;10000;11,11",
                          "Cliente;C0001;Panadería La Espiga;2;60000;",
                          "Cliente;C0003;Confitería El Molino;1;15000;",
                          "Todas;;;2;75000;",
                      }));
}

// Writes the same file twice, without and then with annulled orders; only the annulled order's id
// and mark depend on the flag.
void TstInformes::trazaPdf() {
    const QString archivo = m_dir->filePath(QStringLiteral("t.pdf"));
    for (bool anuladas : {false, true}) {
        Filtro f = marzo();
        f.anuladas = anuladas;
        // escribePdf renders the Informe returned by traza, and pdfATexto reads its text back for
        // the checks.
        escribePdf(traza(f), archivo);
        const QString t = pdfATexto(archivo);
        QVERIFY2(t.contains(QStringLiteral("Trazabilidad de la producción")), qPrintable(t));
        QVERIFY2(t.contains(QStringLiteral("Días de molienda del 03/03/2025 al 05/03/2025")), qPrintable(t));
        // simplified collapses line breaks and runs of spaces, so phrases split across the PDF's
        // lines still match. PDF amounts use a dot for thousands, unlike the CSV.
        const QString simple = t.simplified();
        QVERIFY2(
            simple.contains(QStringLiteral("Orden 0001-00000001-X Día 03/03/2025 Harina 000: 30.000 kg Trigo "
                                           "Candeal: 40.000 kg")),
            qPrintable(t));
        QVERIFY2(simple.contains(QStringLiteral("1: 10.000 kg (25,00 %) 2: 10.000 kg (25,00 %)")),
                 qPrintable(t));
        QVERIFY2(simple.contains(QStringLiteral("C0003 Confitería El Molino 15.000 kg")), qPrintable(t));
        QVERIFY2(simple.contains(QStringLiteral("C0001 Panadería La Espiga 2 60.000")), qPrintable(t));
        // Wheat of 90.000 is 40.000 + 50.000 from orders 1 and 3; the annulled order is left out
        // even when it is shown.
        QVERIFY2(simple.contains(QStringLiteral("Total: 2 órdenes · Harina 75.000 kg · Trigo 90.000 kg")),
                 qPrintable(t));
        QCOMPARE(t.contains(QStringLiteral("0001-00000002-X")), anuladas);
        QCOMPARE(t.contains(QStringLiteral("ANULADA")), anuladas);
        // Order 4's day text sorts between the range ends although its year is earlier, and order
        // 5 lies after the range. Neither appears, so the range compares days, not their text.
        QVERIFY(!t.contains(QStringLiteral("0001-00000004-X")));
        QVERIFY(!t.contains(QStringLiteral("0001-00000005-X")));
    }
}

// A range of a single day with no orders: the PDF says so and its totals are zero.
void TstInformes::trazaSinOrdenes() {
    const Filtro f = marzo(QStringLiteral("05/03/2025"), QStringLiteral("05/03/2025"));
    const QString pdf = m_dir->filePath(QStringLiteral("t.pdf"));
    escribePdf(traza(f), pdf);
    const QString t = pdfATexto(pdf).simplified();
    QVERIFY2(t.contains(QStringLiteral("No hay órdenes de producción en el período pedido.")), qPrintable(t));
    QVERIFY2(t.contains(QStringLiteral("Total: 0 órdenes · Harina 0 kg · Trigo 0 kg")), qPrintable(t));
    const QString csv = m_dir->filePath(QStringLiteral("t.csv"));
    traza(f).csv(csv);
    const QStringList l = Fixture::lineasCsv(csv);
    // After the column header come the blank line, the totals header and only the Todas row, with
    // no flour, silo or client lines.
    QCOMPARE(l.mid(1),
             (QStringList{"", "Total;Clave;Nombre;Órdenes;Cantidad (kg);Participación (%)", "Todas;;;0;0;"}));
}

// Orders as the window stores them (all four silo codes, unused silos at 0), totals computed by
// hand: an order counts for a silo only when it drew wheat from it.
//   11 on 02/06: 000, flour 30000, wheat 40000 = 20000 + 20000 + 0 + 0, C0001 30000
//   12 on 02/06: 000, flour 15000, wheat 20000 = 0 + 10000 + 10000 + 0, C0002 10000, C0001 5000
//   13 on 03/06: 0000, flour 7500, wheat 10000 = 0 + 0 + 0 + 10000, C0003 7500
//   14 on 03/06: annulled (never added up)
// Wheat 70000: silo 1 one order 20000 (28,57 %), silo 2 two orders 30000 (42,86 %), silo 3 one order
// 10000 (14,29 %), silo 4 one order 10000 (14,29 %).
void TstInformes::totalesCalculadosAMano() {
    // Silo codes are stored padded with blanks; the totals show them trimmed, as 1 to 4.
    const char* filas[] = {
        "('000100000011X','01/06/2025','02/06/2025','000',30000,'01/06/2025','Candeal',40000,'1   ','2   "
        "','3   ',"
        "'4   ',20000,20000,0,0,'C0001',30000,'',NULL,'',NULL,0)",
        "('000100000012X','01/06/2025','02/06/2025','000',15000,'01/06/2025','Candeal',20000,'1   ','2   "
        "','3   ',"
        "'4   ',0,10000,10000,0,'C0002',10000,'C0001',5000,'',NULL,0)",
        "('000100000013X','01/06/2025','03/06/2025','0000',7500,'01/06/2025','Pan',10000,'1   ','2   ','3   "
        "',"
        "'4   ',0,0,0,10000,'C0003',7500,'',NULL,'',NULL,0)",
        "('000100000014X','01/06/2025','03/06/2025','000',1000,'01/06/2025','Pan',1300,'1   ','2   ','3   ',"
        "'4   ',1300,0,0,0,'C0001',1000,'',NULL,'',NULL,1)",
    };
    for (const char* f : filas)
        Fixture::insertaOrden(f);
    // Annulled order 14 is listed but, as the totals show, never added.
    Filtro f = marzo(QStringLiteral("01/06/2025"), QStringLiteral("30/06/2025"));
    f.anuladas = true;
    const QString archivo = m_dir->filePath(QStringLiteral("t.csv"));
    traza(f).csv(archivo);
    QStringList l = Fixture::lineasCsv(archivo);
    // C0001 is 30000 from order 11 plus 5000 from order 12's second destination. Todas is 45000 +
    // 7500 = 52500 over 3 orders.
    QCOMPARE(l.mid(l.indexOf(QString()) + 1),
             (QStringList{
                 "Total;Clave;Nombre;Órdenes;Cantidad (kg);Participación (%)",
                 "Harina;000;;2;45000;",
                 "Harina;0000;;1;7500;",
                 "Silo;1;;1;20000;28,57",
                 "Silo;2;;2;30000;42,86",
                 "Silo;3;;1;10000;14,29",
                 "Silo;4;;1;10000;14,29",
                 "Cliente;C0001;Panadería La Espiga;2;35000;",
                 "Cliente;C0002;Panificadora del Sur S.A.;1;10000;",
                 "Cliente;C0003;Confitería El Molino;1;7500;",
                 "Todas;;;3;52500;",
             }));
    // Production on the day of orders 11 and 12. Each yields 30000/40000 or 15000/20000 = 75,00 %,
    // inside 70 to 80, so the last column is empty. The day's line sums to 45000/60000.
    produccion(leeDia(QStringLiteral("02/06/2025")), Banda{70, 80}).csv(archivo);
    QCOMPARE(Fixture::lineasCsv(archivo).mid(1),
             (QStringList{
                 "0001-00000011-X;02/06/2025;000;30000;Candeal;40000;75,00;",
                 "0001-00000012-X;02/06/2025;000;15000;Candeal;20000;75,00;",
                 "Total del día;02/06/2025;2;45000;;60000;75,00;",
             }));
    // Only order 13 appears on its day, at 7500/10000 = 75,00 %; annulled order 14 on the same day
    // is left out.
    produccion(leeDia(QStringLiteral("03/06/2025")), Banda{70, 80}).csv(archivo);
    QCOMPARE(Fixture::lineasCsv(archivo).mid(1), (QStringList{
                                                     "0001-00000013-X;03/06/2025;0000;7500;Pan;10000;75,00;",
                                                     "Total del día;03/06/2025;1;7500;;10000;75,00;",
                                                 }));
}

// A trace of a client or flour type nobody has is refused saying so, not answered "no orders".
void TstInformes::codigosDesconocidos_data() {
    QTest::addColumn<QString>("cliente");
    QTest::addColumn<QString>("harina");
    QTest::addColumn<QString>("problema");
    QTest::addColumn<bool>("delCliente");
    QTest::newRow("cliente desconocido")
        << "C0999"
        << ""
        << "El cliente C0999 no existe: ningún cliente tiene ese código." << true;
    QTest::newRow("harina desconocida")
        << ""
        << "9999"
        << "El tipo de harina 9999 no existe: ninguna orden lo produce." << false;
    // Lowercase is accepted, not reported as unknown.
    QTest::newRow("cliente en minúsculas") << "c0001"
                                           << ""
                                           << "" << false;
    // Flour 0000 exists only in annulled order 2 and is still accepted, with anuladas left unset.
    QTest::newRow("harina solo de una anulada") << ""
                                                << "0000"
                                                << "" << false;
    QTest::newRow("sin filtros") << ""
                                 << ""
                                 << "" << false;
}

// esDelCliente starts false, so an expected false holds whether the call clears the flag or leaves
// it alone; it is true only for the unknown client.
void TstInformes::codigosDesconocidos() {
    QFETCH(QString, cliente);
    QFETCH(QString, harina);
    QFETCH(QString, problema);
    QFETCH(bool, delCliente);
    Filtro f = marzo();
    f.cliente = cliente;
    f.harina = harina;
    bool esDelCliente = false;
    QCOMPARE(problemaDeFiltro(f, &esDelCliente), problema);
    QCOMPARE(esDelCliente, delCliente);
}

// Order 2 shares the day with order 3 but is annulled and absent. 45000/50000 = 90,00 % lies
// outside 70 to 80 and is marked Sí on both the order and the day's total.
void TstInformes::produccionCsv() {
    const QString archivo = m_dir->filePath(QStringLiteral("p.csv"));
    produccion(leeDia(QStringLiteral("04/03/2025")), Banda{70, 80}).csv(archivo);
    QCOMPARE(Fixture::lineasCsv(archivo),
             (QStringList{
                 "Orden;Día de molienda;Tipo de harina;Harina (kg);Tipo de trigo;Trigo (kg);Rendimiento (%);"
                 "Fuera de banda",
                 "0001-00000003-X;04/03/2025;000;45000;Candeal;50000;90,00;Sí",
                 "Total del día;04/03/2025;1;45000;;50000;90,00;Sí"}));
    produccion(leeDia(QStringLiteral("05/03/2025")), Banda{70, 80}).csv(archivo);
    // A day without orders has a count and amounts of 0. With no wheat to divide by, the yield and
    // out-of-band columns are empty.
    QCOMPARE(Fixture::lineasCsv(archivo).mid(1), (QStringList{"Total del día;05/03/2025;0;0;;0;;"}));
}

void TstInformes::produccionPdf_data() {
    QTest::addColumn<QString>("dia");
    QTest::addColumn<double>("maximo");
    QTest::addColumn<QStringList>("esperado");
    QTest::addColumn<QStringList>("ausente");
    QTest::newRow("dentro de la banda")
        << "03/03/2025" << 80.0
        << QStringList{"Día de molienda 03/03/2025", "0001-00000001-X 000 30.000 Candeal 40.000 75,00 %",
                       "Total del día 30.000 40.000 75,00 % Órdenes del día: 1"}
        << QStringList{"FUERA DE BANDA", "0001-00000003-X"};
    // Annulled order 2 falls on the same day but neither appears nor counts toward the total of 1
    // order.
    QTest::newRow("fuera de la banda, la anulada no cuenta")
        << "04/03/2025" << 80.0
        << QStringList{"0001-00000003-X 000 45.000 Candeal 50.000 90,00 % FUERA DE BANDA",
                       "Total del día 45.000 50.000 90,00 % FUERA DE BANDA Órdenes del día: 1"}
        << QStringList{"0001-00000002-X"};
    // A maximum of 92,5 takes in order 3's 90,00 %, so nothing is marked, and the band is printed
    // with two decimals.
    QTest::newRow("banda más ancha") << "04/03/2025" << 92.5
                                     << QStringList{"Banda de rendimiento: 70,00 % a 92,50 %",
                                                    "0001-00000003-X 000 45.000 Candeal 50.000 90,00 %"}
                                     << QStringList{"FUERA DE BANDA"};
    // An empty day shows its yield as "-" and no order id anywhere.
    QTest::newRow("día sin órdenes") << "05/03/2025" << 80.0
                                     << QStringList{"No hay órdenes de producción para este día.",
                                                    "Total del día 0 0 - Órdenes del día: 0"}
                                     << QStringList{"FUERA DE BANDA", "0001-0000"};
}

void TstInformes::produccionPdf() {
    QFETCH(QString, dia);
    QFETCH(double, maximo);
    QFETCH(QStringList, esperado);
    QFETCH(QStringList, ausente);
    const QString archivo = m_dir->filePath(QStringLiteral("p.pdf"));
    // Only the band's maximum varies; the minimum is 70 in every row.
    escribePdf(produccion(leeDia(dia), Banda{70, maximo}), archivo);
    const QString t = pdfATexto(archivo).simplified();
    QVERIFY2(t.contains(QStringLiteral("Producción del día")), qPrintable(t));
    for (const QString& e : esperado)
        QVERIFY2(t.contains(e), qPrintable(e + QStringLiteral("\n---\n") + t));
    for (const QString& a : ausente)
        QVERIFY2(!t.contains(a), qPrintable(a + QStringLiteral("\n---\n") + t));
}

// With no TA_CONFIGURACION keys the band is 70 to 80. The stored values use a decimal comma, so
// '72,5' is read as 72.5.
void TstInformes::bandaDeLaConfiguracion() {
    QCOMPARE(bandaConfigurada().minimo, 70.0);
    QCOMPARE(bandaConfigurada().maximo, 80.0);
    SvcData::conexion().Execute(
        QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('RendimientoMinimo', '72,5')"));
    SvcData::conexion().Execute(
        QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('RendimientoMaximo', '91')"));
    QCOMPARE(bandaConfigurada().minimo, 72.5);
    QCOMPARE(bandaConfigurada().maximo, 91.0);
    const QString archivo = m_dir->filePath(QStringLiteral("p.csv"));
    // Without a band argument, produccion uses the configured one. 72,5 to 91 takes in order 3's
    // 90,00 %, so the out-of-band column is now empty, where produccionCsv marks it Sí.
    produccion(leeDia(QStringLiteral("04/03/2025"))).csv(archivo);
    QCOMPARE(Fixture::lineasCsv(archivo).value(1),
             QStringLiteral("0001-00000003-X;04/03/2025;000;45000;Candeal;50000;90,00;"));
}

// A client or flour type with quotes and a statement's own words finds nothing and breaks nothing.
void TstInformes::valoresDelOperadorVanLigados() {
    Filtro f = marzo();
    f.cliente = QStringLiteral("x' OR '1'='1");
    f.harina = QStringLiteral("000'; DROP TABLE V_MV_OPHarina; --");
    const QString archivo = m_dir->filePath(QStringLiteral("t.csv"));
    traza(f).csv(archivo);
    QCOMPARE(ordenesDelCsv(Fixture::lineasCsv(archivo)), QStringList{});
    // Order 1 is still found, so the table is intact after the harina text.
    QVERIFY(SvcData::ExisteValor(QStringLiteral("V_MV_OPHarina"), QStringLiteral("000100000001X"),
                                 QStringLiteral("IdOrden")));
}

// Day-first dates with or without leading zeros, a two-digit year read as 2025, and ISO order are
// all read. An impossible day, words or an empty text give a null QDate.
void TstInformes::leeDias_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDate>("dia");
    QTest::newRow("regional") << "04/03/2025" << QDate(2025, 3, 4);
    QTest::newRow("cifras sueltas") << "4/3/2025" << QDate(2025, 3, 4);
    QTest::newRow("año de dos cifras") << "04/03/25" << QDate(2025, 3, 4);
    QTest::newRow("ISO") << "2025-03-04" << QDate(2025, 3, 4);
    QTest::newRow("día imposible") << "31/02/2025" << QDate();
    QTest::newRow("texto") << "ayer" << QDate();
    QTest::newRow("vacío") << "" << QDate();
}

void TstInformes::leeDias() {
    QFETCH(QString, texto);
    QFETCH(QDate, dia);
    QCOMPARE(leeDia(texto), dia);
}

void TstInformes::rangos_data() {
    QTest::addColumn<QDate>("desde");
    QTest::addColumn<QDate>("hasta");
    QTest::addColumn<QString>("problema");
    QTest::newRow("un día") << QDate(2025, 3, 4) << QDate(2025, 3, 4) << "";
    QTest::newRow("invertido") << QDate(2025, 3, 5) << QDate(2025, 3, 4) << "invertido";
    QTest::newRow("sin inicio") << QDate() << QDate(2025, 3, 4) << "inicial";
    QTest::newRow("sin fin") << QDate(2025, 3, 4) << QDate() << "final";
}

void TstInformes::rangos() {
    QFETCH(QDate, desde);
    QFETCH(QDate, hasta);
    QFETCH(QString, problema);
    // Only the kind of problem is checked: the message must be empty exactly when problema is, and
    // must contain its keyword otherwise.
    const QString p = problemaDeRango(desde, hasta);
    QCOMPARE(p.isEmpty(), problema.isEmpty());
    QVERIFY2(p.contains(problema), qPrintable(p));
}

// On screen the report goes to the print preview through the operator.
void TstInformes::vistaPrevia() {
    // muestra hands the rendered PDF to the operator, which keeps it in reportes; its text is read
    // back from there.
    muestra(traza(marzo()));
    QCOMPARE(m_op->reportes.size(), 1);
    const QString t = pdfATexto(m_op->reportes.front()).simplified();
    QVERIFY2(t.contains(QStringLiteral("C0003 Confitería El Molino 15.000 kg")), qPrintable(t));
}

// A report the operator cancels from its progress, after some of it was written, leaves no file:
// neither a new one nor its own beside it, and a file it would have replaced stays as it was.
void TstInformes::canceladoNoDejaNada_data() {
    QTest::addColumn<bool>("traza");
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<bool>("existia");
    QTest::addColumn<int>("paso");
    // The trace of March has two valid orders (cancelled at the second), the production of 04/03
    // one (cancelled at it).
    for (bool traza : {true, false})
        for (bool pdf : {true, false})
            for (bool existia : {false, true})
                QTest::addRow("%s en %s, %s", traza ? "traza" : "producción", pdf ? "PDF" : "CSV",
                              existia ? "reemplazando otro" : "nuevo")
                    << traza << pdf << existia << (traza ? 2 : 1);
}

void TstInformes::canceladoNoDejaNada() {
    QFETCH(bool, traza);
    QFETCH(bool, pdf);
    QFETCH(bool, existia);
    QFETCH(int, paso);
    const QString archivo = m_dir->filePath(QStringLiteral("informe"));
    // A prior file with known contents, to show that a cancelled write leaves it untouched.
    if (existia) {
        QFile f(archivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("el informe de ayer");
    }
    // The trace covers the whole month, which still holds only two valid orders; production covers
    // the day of order 3.
    const Informe i = traza
                          ? Informes::traza(marzo(QStringLiteral("01/03/2025"), QStringLiteral("31/03/2025")))
                          : produccion(leeDia(QStringLiteral("04/03/2025")));
    m_op->cancelaAvance(paso);
    // The cancel comes out of the write as a thrown TareaCancelada, and only one progress was
    // opened.
    QVERIFY_THROWS_EXCEPTION(TareaCancelada, pdf ? escribePdf(i, archivo) : i.csv(archivo));
    QCOMPARE(m_op->avances.size(), 1);
    // Hidden and system files are listed too, so a leftover temporary file beside the target would
    // show up.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             existia ? QStringList{QStringLiteral("informe")} : QStringList{});
    if (existia) {
        QFile f(archivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("el informe de ayer"));
    }
    // Not cancelled, the same report is written.
    pdf ? escribePdf(i, archivo) : i.csv(archivo);
    QVERIFY(QFileInfo(archivo).size() > 100);
}

// Cancelled on screen: no preview, no error, and the rendered file is gone.
void TstInformes::vistaPreviaCancelada() {
    // TMPDIR is pointed at the test folder so the rendered PDF lands there and any leftover can be
    // listed; the old value is kept for restoring.
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(m_dir->path()));
    m_op->cancelaAvance(2);
    muestra(traza(marzo()));
    // Listed right after the cancelled call, before the second call adds its own file.
    const QStringList quedan = QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    const bool mostrado = !m_op->reportes.isEmpty();
    muestra(traza(marzo())); // not cancelled: shown, rendered in the same folder
    // Restored before any check, because a failed QVERIFY returns at once and would leave TMPDIR
    // changed for the rest of the run.
    tmp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", tmp);
    QVERIFY(!mostrado);
    // Cancelling shows no error.
    QVERIFY(m_op->errores.isEmpty());
    QCOMPARE(quedan, QStringList{});
    // Only the call that was not cancelled shows a PDF, rendered in the test folder.
    QCOMPARE(m_op->pdfsMostrados.size(), 1);
    QVERIFY2(m_op->pdfsMostrados[0].startsWith(m_dir->path()), qPrintable(m_op->pdfsMostrados[0]));
}

// Runs each private slot, with init and cleanup around every test function and every data row.
QTEST_MAIN(TstInformes)
#include "tst_informes.moc"
