/*
 * Loads stored documents through ClsCmnCptes into the grids of a VentanaDocumento and a header
 * recordset, and shows them through VisorComprobante, either by key or by picking them in the
 * lookup dialog. Each test opens its own BaseDePrueba and an OperadorGuion, which answers error
 * prompts as scripted and records them, and each test ends by checking that the operator met
 * nothing it did not expect. The calls must come in a fixed order: InicializaGrids lays out the
 * grids for a document type, then AsignarDatosComprobante fills them. Settings written with
 * ponConfiguracion before the load change what comes out.
 */
#include "VentanaDocumento.h"
#include "dialogs/lookup/FrmConsComprobantes.h"
#include "docservices/ClsCmnCptes.h"
#include "docservices/gui/VisorComprobante.h"
#include "support/BaseDePrueba.h"
#include "support/CuandoSeAbra.h"
#include "support/OperadorGuion.h"
#include "support/Sentencias.h"
#include "svclib/Recordset.h"
#include "svclib/SvcData.h"

#include <QLabel>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

namespace {

// Keeps the window, the service and the header recordset together, so the grid pointers handed to
// the service stay valid for every call made on it.
struct Documento {
    VentanaDocumento v;
    ClsCmnCptes c;
    Recordset cabecera;

    // Passes every grid and editor of the window, plus the document type; a load writes into the
    // columns laid out here, so this must run first.
    void prepara(const QString& tc) {
        c.InicializaGrids(v.MSFlexGrid1, v.MSFlexGrid2, v.MSFlexGrid3, v.TxtEdit, v.txtEdit2, v.txtEdit3,
                          &v.ventana, tc, v.MSFlexGrid4);
    }
    // The defaults make this a sales load with no supplier; a purchase passes true and the
    // supplier code, and a different supplier then finds nothing ("otro proveedor" in
    // nadaQueCargar).
    void carga(const QString& tc, const QString& clave, bool compras = false, const QString& proveedor = {}) {
        prepara(tc);
        c.AsignarDatosComprobante(tc, clave, QStringLiteral("0"), v.MSFlexGrid1, v.MSFlexGrid2, v.MSFlexGrid3,
                                  true, &cabecera, compras, proveedor);
    }
    // The row of the articles grid holding an article.
    int fila(const QString& articulo) const {
        // Row 0 holds the titles, so the search starts at 1; the match is exact and the first
        // matching row wins, which keeps HAR000 and HAR0000 apart.
        for (int f = 1; f < v.MSFlexGrid2->Rows(); ++f)
            if (v.MSFlexGrid2->TextMatrix(f, 0) == articulo) return f;
        // -1 when the article is not in the grid.
        return -1;
    }
    QString art(const QString& articulo, int col) const {
        return v.MSFlexGrid2->TextMatrix(fila(articulo), col);
    }
};

// Picks the row of a document key in the lookup dialog once it is up.
void eligeEnLaConsulta(const QString& clave) {
    // Registered before the call that opens the dialog, as visorEligeEnLaConsulta does, so the
    // handler is in place once the dialog is up.
    cuandoSeAbra<FrmConsComprobantes>([clave](FrmConsComprobantes& d) {
        // The list is found by its object name; the key is compared in column 1 but the current
        // index is set in column 0 of that row, and if several rows match, the last one is
        // selected. Return then accepts the current row.
        auto* lista = d.findChild<QTreeView*>(QStringLiteral("ListView1"));
        const QAbstractItemModel* m = lista->model();
        for (int i = 0; i < m->rowCount(); ++i)
            if (m->index(i, 1).data().toString() == clave) lista->setCurrentIndex(m->index(i, 0));
        QTest::keyClick(lista, Qt::Key_Return);
    });
}

} // namespace

class TstCarga : public QObject {
    Q_OBJECT
private slots:
    // With EntregaParcialRemito on, HAR000 shows what is still to deliver: 10 on the delivery note
    // minus 4 already invoiced leaves 6; with it off the full 10 stays.
    void entregaParcialDelRemito_data() {
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<QString>("harina000");
        QTest::newRow("con entrega parcial: resta lo facturado") << "SI"
                                                                 << "6";
        QTest::newRow("sin entrega parcial") << "NO"
                                             << "10";
    }
    void entregaParcialDelRemito() {
        QFETCH(QString, ajuste);
        QFETCH(QString, harina000);
        BaseDePrueba db;
        OperadorGuion op;
        ponConfiguracion(QStringLiteral("EntregaParcialRemito"), ajuste);
        Documento d;
        d.carga(QStringLiteral("RM"), QStringLiteral("000100000001X"));
        // A title row plus two articles.
        QCOMPARE(d.v.MSFlexGrid2->Rows(), 3);
        // Column 5 and column 16 both carry the adjusted quantity.
        QCOMPARE(d.art("HAR000", 5), harina000);
        QCOMPARE(d.art("HAR000", 16), harina000);
        // Nothing of this article was invoiced: there is no applied row, and nothing is subtracted.
        QCOMPARE(d.art("HAR0000", 5), QStringLiteral("5"));
        QCOMPARE(d.art("HAR0000", 16), QStringLiteral("5"));
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // The key has blanks on both sides and still loads the same document, so it is trimmed before
    // the lookup. With no setting written, the quantity comes out as 6, the same as with partial
    // delivery on.
    void remitoEnLasGrillas() {
        BaseDePrueba db;
        OperadorGuion op;
        Documento d;
        d.carga(QStringLiteral("RM"), QStringLiteral(" 000100000001X "));
        // No tasks: the single empty row stays.
        QCOMPARE(d.v.MSFlexGrid1->Rows(), 2);
        QCOMPARE(d.v.MSFlexGrid1->TextMatrix(1, 0), QString());
        // Worked amounts: 12000,00 plus 2520,00 of VAT at the 21,00 rate in column 27 gives
        // 14520,00; 145200,00 is 14520,00 times 10, not times the 6 shown in column 5. The lot
        // column ends each lot with "|".
        const QStringList esperado{"HAR000",    "Harina 000 x 50 kg",
                                   "",          "BL",
                                   "",          "6",
                                   "0,00",      "14520,00",
                                   "145200,00", "0",
                                   "12000,00",  "2520,00",
                                   "0",         "-1",
                                   "L2611-07|", "",
                                   "6"};
        for (int col = 0; col < esperado.size(); ++col)
            QCOMPARE(d.art("HAR000", col), esperado[col]);
        QCOMPARE(d.art("HAR000", 20), QString()); // letter C: the company's condition is not 1
        QCOMPARE(d.art("HAR000", 27), QStringLiteral("21,00"));
        // The other-concepts grid has its title row and a single freight line of zero amount.
        QCOMPARE(d.v.MSFlexGrid3->Rows(), 2);
        QCOMPARE(d.v.MSFlexGrid3->TextMatrix(1, 0), QStringLiteral("Flete a cargo del cliente"));
        QCOMPARE(d.v.MSFlexGrid3->TextMatrix(1, 2), QStringLiteral("0,00"));
        // The header recordset is left open on the loaded document, so its fields can be read
        // after the load.
        QVERIFY(d.cabecera.abierto());
        QCOMPARE(d.cabecera.campo(QStringLiteral("Cuenta")).toString(), QStringLiteral("C0001"));
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // Work orders fill the tasks grid. In the first row, 02:30 hours at 8500,00 make 21250,00, and
    // 7024,79 is 8500,00 without 21% VAT (8500 / 1,21). The second task has no extra note.
    void ordenDeTrabajoConTareas() {
        BaseDePrueba db;
        OperadorGuion op;
        Documento d;
        d.carga(QStringLiteral("OT"), QStringLiteral("000100000001X"));
        GrillaFlex* t = d.v.MSFlexGrid1;
        QCOMPARE(t->Rows(), 3);
        const QStringList primera{"T001", "Limpieza de silos", "02:30",      "8500,00", "21250,00",
                                  "",     "7024,79",           "Silos 1 y 2"};
        for (int col = 0; col < primera.size(); ++col)
            QCOMPARE(t->TextMatrix(1, col), primera[col]);
        QCOMPARE(t->TextMatrix(2, 2), QStringLiteral("01:35"));
        QCOMPARE(t->TextMatrix(2, 7), QString());
        QCOMPARE(d.art("CERN-120", 12), QStringLiteral("-1")); // asks for serials
        QCOMPARE(d.art("CERN-120", 13), QStringLiteral("0"));
        // Serials are joined the same way as lots, each followed by "|".
        QCOMPARE(d.art("CERN-120", 15), QStringLiteral("CS-0451|CS-0452|"));
        // 4883,33 is 4035,81 with 21% VAT added (4035,81 × 1,21).
        QCOMPARE(d.v.MSFlexGrid3->TextMatrix(1, 2), QStringLiteral("4883,33"));
        QCOMPARE(d.v.MSFlexGrid3->TextMatrix(1, 1), QStringLiteral("4035,81"));
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // Column 20 gets the price with VAT only when the company's CONDIVA is 1 (letter B); with 6
    // (letter C) it stays empty.
    void precioConIvaSegunLetra_data() {
        QTest::addColumn<QString>("condicionEmpresa");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("letra B") << "1"
                                 << "9240,00";
        QTest::newRow("letra C") << "6"
                                 << "";
    }
    void precioConIvaSegunLetra() {
        QFETCH(QString, condicionEmpresa);
        QFETCH(QString, gravado);
        BaseDePrueba db;
        OperadorGuion op;
        ponConfiguracion(QStringLiteral("CONDIVA"), condicionEmpresa);
        Documento d;
        d.carga(QStringLiteral("FC"), QStringLiteral("000100000003B"));
        QCOMPARE(d.art("HAR0000", 20), gravado);
        QCOMPARE(d.art("HAR0000", 6), QStringLiteral("5,00"));
        // An exempt article never gets it.
        QCOMPARE(d.art("AFRECHO", 20), QString());
        QCOMPARE(d.art("AFRECHO", 9), QStringLiteral("-1"));
        QCOMPARE(d.art("AFRECHO", 5), QStringLiteral("1300"));
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // The purchase is looked up by both key and supplier P0001, which gives a title row plus one
    // article.
    void compraPorProveedor() {
        BaseDePrueba db;
        OperadorGuion op;
        Documento d;
        d.carga(QStringLiteral("FCC"), QStringLiteral("000200000123A"), true, QStringLiteral("P0001"));
        QCOMPARE(d.v.MSFlexGrid2->Rows(), 2);
        QCOMPARE(d.art("TRIGO-PAN", 5), QStringLiteral("30000"));
        QCOMPARE(d.art("TRIGO-PAN", 7), QStringLiteral("363,00"));
        QCOMPARE(d.art("TRIGO-PAN", 13), QStringLiteral("-1")); // lots
        QCOMPARE(d.art("TRIGO-PAN", 30), QStringLiteral("NAC"));
        QCOMPARE(d.art("TRIGO-PAN", 31), QStringLiteral("SENASA"));
        // A purchase type: discount and VAT rate stay untouched.
        QCOMPARE(d.art("TRIGO-PAN", 6), QString());
        QCOMPARE(d.art("TRIGO-PAN", 27), QString());
        QCOMPARE(d.v.MSFlexGrid3->TextMatrix(1, 0), QStringLiteral("Percepción IIBB"));
        QCOMPARE(d.cabecera.campo(QStringLiteral("Concepto")).toString(), QStringLiteral("Compra de trigo"));
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // Each row must load nothing at all. A quote inside the supplier or the key is taken as part
    // of the value, so nothing matches, the same as a key that does not exist.
    void nadaQueCargar_data() {
        QTest::addColumn<QString>("tc");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<bool>("compras");
        QTest::addColumn<QString>("proveedor");
        QTest::newRow("otro proveedor") << "FCC"
                                        << "000200000123A" << true << "P0002";
        QTest::newRow("proveedor con comilla") << "FCC"
                                               << "000200000123A" << true << "P0001' OR '1'='1";
        QTest::newRow("clave con comilla") << "RM"
                                           << "0001' OR '1'='1" << false << "";
        QTest::newRow("documento inexistente") << "RM"
                                               << "000100000099X" << false << "";
    }
    void nadaQueCargar() {
        QFETCH(QString, tc);
        QFETCH(QString, clave);
        QFETCH(bool, compras);
        QFETCH(QString, proveedor);
        BaseDePrueba db;
        OperadorGuion op;
        Documento d;
        d.carga(tc, clave, compras, proveedor);
        // Each grid is left as InicializaGrids made it: a title row and one empty row.
        for (GrillaFlex* g : {d.v.MSFlexGrid1, d.v.MSFlexGrid2, d.v.MSFlexGrid3}) {
            QCOMPARE(g->Rows(), 2);
            QCOMPARE(g->TextMatrix(1, 0), QString());
        }
        QVERIFY(d.cabecera.Eof());
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // Dropping the tasks view makes the first read fail. Salir stops the load, so the articles
    // grid keeps only its 2 rows; Ignorar goes on and loads both articles, which shows tasks are
    // read before articles.
    void fallaDeLectura_data() {
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<int>("articulos");
        QTest::newRow("salir: nada más") << int(RespuestaError::Salir) << 2;
        QTest::newRow("omitir: sigue con los artículos") << int(RespuestaError::Ignorar) << 3;
    }
    void fallaDeLectura() {
        QFETCH(int, respuesta);
        QFETCH(int, articulos);
        BaseDePrueba db;
        OperadorGuion op;
        // Runs before the operator is scripted; only the load that follows should raise the single
        // prompt.
        SvcData::conexion().Execute(QStringLiteral("DROP TABLE V_MV_CPTETAREAS"));
        op.respondeError(RespuestaError(respuesta));
        Documento d;
        d.carga(QStringLiteral("RM"), QStringLiteral("000100000001X"));
        QCOMPARE(op.errores.size(), 1);
        QCOMPARE(op.errores.first().procedimiento, QStringLiteral("AsignarDatosComprobante"));
        QCOMPARE(d.v.MSFlexGrid2->Rows(), articulos);
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // The summary grid adds up the articles: 6 still to deliver of HAR000 plus 5 of HAR0000 gives
    // 11.
    void visorDeComprobantes() {
        BaseDePrueba db;
        OperadorGuion op;
        VisorComprobante visor;
        QVERIFY(visor.muestra(QStringLiteral("RM"), QStringLiteral("000100000001X")));
        QVERIFY(visor.cabecera().contains(QStringLiteral("Panadería La Espiga")));
        QCOMPARE(visor.grillaArticulos()->Rows(), 3);
        GrillaFlex* r = visor.grillaResumen();
        QCOMPARE(r->TextMatrix(2, 0), QStringLiteral("Artículos"));
        QCOMPARE(r->TextMatrix(2, 2), QStringLiteral("11")); // 6 still to deliver + 5
        QCOMPARE(r->TextMatrix(3, 0), QStringLiteral("HAR-Harinas"));
        // Moving to row 2 and back to row 1 makes the current row change, so panel 4 of the bar
        // shows the article in row 1.
        visor.grillaArticulos()->setRow(2);
        visor.grillaArticulos()->setRow(1);
        QVERIFY(PanelesEstado::panel(visor.barra(), 4)->text().startsWith(QStringLiteral("HAR0")));

        // The message is announced before the call that shows it; otherwise sinSorpresas would
        // report it.
        op.esperaMensaje(QStringLiteral("No existe el comprobante RM 000100000099X."));
        QVERIFY(!visor.muestra(QStringLiteral("RM"), QStringLiteral("000100000099X")));
        QVERIFY(visor.muestra(QStringLiteral("FCC"), QStringLiteral("000200000123A")));
        QVERIFY(visor.cabecera().contains(QStringLiteral("Proveedor: P0001")));
        QCOMPARE(visor.grillaArticulos()->TextMatrix(1, 0), QStringLiteral("TRIGO-PAN"));
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // The lookup handler is set before eligeYMuestra opens the dialog; the picked key
    // 000100000003B shows up in the header split as 4 digits, 8 digits and the letter:
    // "0001-00000003 B".
    void visorEligeEnLaConsulta() {
        BaseDePrueba db;
        OperadorGuion op;
        VisorComprobante visor;
        eligeEnLaConsulta(QStringLiteral("000100000003B"));
        QVERIFY(visor.eligeYMuestra(QStringLiteral("FC")));
        QVERIFY(visor.cabecera().contains(QStringLiteral("0001-00000003 B")));
        QCOMPARE(visor.grillaArticulos()->Rows(), 3);
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }
};

// QTEST_MAIN creates a full application object, which the windows and dialogs of these tests need.
QTEST_MAIN(TstCarga)
#include "tst_carga.moc"
