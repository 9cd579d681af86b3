/*
 * Checks how ClsCmnCptes lays out and drives the grids of a document window. InicializaGrids fixes
 * column counts, titles, rows and widths from the document type and from settings written with
 * ponConfiguracion; TextPropiedades binds a cell editor from its name and column. The other checks
 * cover copying the current row to status-bar panels, colouring rows and columns, finding
 * duplicate codes and spotting fractions. Most tests start with a fresh BaseDePrueba and an
 * OperadorGuion that must end with no unexpected prompt, and a missing grid is passed over.
 */
#include "VentanaDocumento.h"
#include "docservices/ClsCmnCptes.h"
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"
#include "support/Sentencias.h"
#include "svclib/SvcData.h"
#include "svclib/gui/ColorVb.h"

#include <QFontMetrics>
#include <QLabel>
#include <QtTest>

namespace {

using Anchos = QList<double>; // in letters "X"; -1: hidden

// One letter of slack per column: widths are measured text, so a few pixels of rounding are fine.
void comparaAnchos(const GrillaFlex* g, const Anchos& esperados, const QWidget& ventana, int descuento = 0) {
    // Widths are expected in letters "X". Ten X's are measured and divided by 10 to avoid rounding
    // per letter: if ten X's measure 80 px, 7 letters are 56 px. A column may be 4 px off, and
    // descuento is taken off column 1 only.
    const QFontMetrics fm(ventana.font());
    for (int c = 0; c < esperados.size(); ++c) {
        const int real = g->ColWidth(c);
        // -1 means the column must be hidden, with a width of exactly 0.
        if (esperados[c] < 0) {
            QVERIFY2(real == 0,
                     qPrintable(QStringLiteral("column %1 should be hidden, is %2").arg(c).arg(real)));
            continue;
        }
        int esperado = qRound(esperados[c] * fm.horizontalAdvance(QString(10, u'X')) / 10.0);
        if (c == 1) esperado -= descuento;
        QVERIFY2(qAbs(real - esperado) <= 4,
                 qPrintable(QStringLiteral("column %1: %2 px, expected %3").arg(c).arg(real).arg(esperado)));
    }
}

} // namespace

class TstGrillas : public QObject {
    Q_OBJECT
private slots:
    // Per type: the tasks widths, article columns 0 to 8, whether column 1 is expected narrower,
    // and the other-concepts widths. A list shorter than the grid checks only its first columns.
    void disposicionPorTipo_data() {
        QTest::addColumn<QString>("tc");
        QTest::addColumn<QStringList>("ajustes");
        QTest::addColumn<Anchos>("tareas");
        QTest::addColumn<Anchos>("articulos"); // columns 0 to 8
        QTest::addColumn<bool>("ajusteStock");
        QTest::addColumn<Anchos>("otros");
        const QStringList base;
        // Plain FC hides article columns 2, 4 and 6; with the list, discount and deposit settings
        // on, they show, and code and description shrink from 15 and 29 to 13 and 23.
        QTest::newRow("FC de ventas")
            << "FC" << base << Anchos{7, 37, 7, 11, 11, -1, -1, -1, -1}
            << Anchos{15, 29, -1, 4, -1, 6, -1, 11, 11} << false << Anchos{49, 11, 11, -1};
        QTest::newRow("FC con lista, descuento y depósito")
            << "FC"
            << QStringList{"V_ListaPreciosPorItemArticulos=SI", "V_DescuentoPorArticulos=si",
                           "PideDepositoEnCptes=SI"}
            << Anchos{7, 37, 7, 11, 11} << Anchos{13, 23, 4, 4, 4, 6, 5, 11, 11} << false
            << Anchos{49, 11, 11, -1};
        // A purchase type ignores the list and discount settings and keeps the plain FC layout.
        QTest::newRow("FCC de compras: sin lista ni descuento")
            << "FCC" << QStringList{"V_ListaPreciosPorItemArticulos=SI", "V_DescuentoPorArticulos=SI"}
            << Anchos{7, 37, 7, 11, 11} << Anchos{15, 29, -1, 4, -1, 6, -1, 11, 11} << false
            << Anchos{49, 11, 11, -1};
        // Without amounts, columns 7 and 8 are hidden and their room goes to the description (51);
        // the wider quantity column and ajusteStock mark the stock layout.
        QTest::newRow("OP: sin importes y de stock")
            << "OP" << QStringList{"PideDepositoEnCptes=SI"} << Anchos{7, 59, 7, -1, -1}
            << Anchos{15, 51, -1, 8, 4, 13, -1, -1, -1} << true << Anchos{71, -1, -1, -1};
        // The type is given as "oc" and still matches OC.
        QTest::newRow("OC: sin importes")
            << "oc" << base << Anchos{7, 59, 7, -1, -1} << Anchos{15, 51, -1, 4, -1, 6, -1, -1, -1} << false
            << Anchos{71, -1, -1, -1};
        QTest::newRow("OT sin importes: también sin horas ni depósito")
            << "OT" << QStringList{"NoMostrarImportesEnOT=SI", "PideDepositoEnCptes=SI"}
            << Anchos{7, 66, -1, -1, -1} << Anchos{15, 51, -1, 4, -1, 6, -1, -1, -1} << false
            << Anchos{71, -1, -1, -1};
        QTest::newRow("OT con importes")
            << "OT" << QStringList{"NoMostrarImportesEnOT=NO"} << Anchos{7, 37, 7, 11, 11}
            << Anchos{15, 29, -1, 4, -1, 6, -1, 11, 11} << false << Anchos{49, 11, 11, -1};
        // "OT " with a trailing blank does not match OT, so it gets the layout with amounts and
        // the deposit column, whatever the OT settings say.
        QTest::newRow("OT con blanco: el tipo se compara como viene")
            << "OT " << QStringList{"NoMostrarImportesEnOT=SI", "PideDepositoEnCptes=SI"}
            << Anchos{7, 37, 7, 11, 11} << Anchos{15, 29, -1, 4, 4, 6, -1, 11, 11} << false
            << Anchos{49, 11, 11, -1};
        QTest::newRow("PR: sin depósito")
            << "PR" << QStringList{"PideDepositoEnCptes=SI"} << Anchos{7, 37, 7, 11, 11}
            << Anchos{15, 29, -1, 4, -1, 6, -1, 11, 11} << false << Anchos{49, 11, 11, -1};
    }
    void disposicionPorTipo() {
        QFETCH(QString, tc);
        QFETCH(QStringList, ajustes);
        QFETCH(Anchos, tareas);
        QFETCH(Anchos, articulos);
        QFETCH(bool, ajusteStock);
        QFETCH(Anchos, otros);
        BaseDePrueba db;
        OperadorGuion op;
        for (const QString& a : ajustes)
            ponConfiguracion(a.section(u'=', 0, 0), a.section(u'=', 1));
        VentanaDocumento v;
        // Given text, to show that InicializaGrids clears the third editor.
        v.txtEdit3->setText(QStringLiteral("resto"));
        ClsCmnCptes c;
        c.InicializaGrids(v.MSFlexGrid1, v.MSFlexGrid2, v.MSFlexGrid3, v.TxtEdit, v.txtEdit2, v.txtEdit3,
                          &v.ventana, tc, v.MSFlexGrid4);
        // The column counts are the same for every type; only widths change.
        QCOMPARE(v.MSFlexGrid1->Cols(), 9);
        QCOMPARE(v.MSFlexGrid2->Cols(), 35);
        QCOMPARE(v.MSFlexGrid3->Cols(), 4);
        QCOMPARE(v.MSFlexGrid4->Cols(), 3);
        for (GrillaFlex* g : {v.MSFlexGrid1, v.MSFlexGrid2, v.MSFlexGrid3})
            QCOMPARE(g->Rows(), 2);
        QCOMPARE(v.MSFlexGrid4->Rows(), 5);
        comparaAnchos(v.MSFlexGrid1, tareas, v.ventana);
        // 480 twips at 1440 twips per inch: at 96 dpi that is 480 × 96 / 1440 = 32 px.
        const int twips480 = 480 * v.ventana.logicalDpiX() / 1440;
        comparaAnchos(v.MSFlexGrid2, articulos, v.ventana, ajusteStock ? twips480 : 0);
        comparaAnchos(v.MSFlexGrid3, otros, v.ventana);
        // Columns 9 to 34 of the articles grid are always hidden.
        for (int col = 9; col < 35; ++col)
            QCOMPARE(v.MSFlexGrid2->ColWidth(col), 0);
        QVERIFY(v.TxtEdit->isHidden());
        QVERIFY(v.txtEdit2->isHidden());
        QCOMPARE(v.txtEdit3->text(), QString());
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    void titulos() {
        BaseDePrueba db;
        OperadorGuion op;
        VentanaDocumento v;
        ClsCmnCptes c;
        // Null editors are accepted; titles are still written.
        c.InicializaGrids(v.MSFlexGrid1, v.MSFlexGrid2, v.MSFlexGrid3, nullptr, nullptr, nullptr, &v.ventana,
                          QStringLiteral("FC"), v.MSFlexGrid4);
        const QStringList tareas{"Código",      "Descripción",   "Horas",         "Valor/Hora", "Total",
                                 "AuxEsExento", "ImporteSinIVA", "AuxObservAdic", "AuxTasaIVA"};
        for (int col = 0; col < tareas.size(); ++col)
            QCOMPARE(v.MSFlexGrid1->TextMatrix(0, col), tareas[col]);
        QCOMPARE(v.MSFlexGrid2->TextMatrix(0, 0), QStringLiteral("Artículos"));
        QCOMPARE(v.MSFlexGrid2->TextMatrix(0, 14), QStringLiteral("AuxNroLote"));
        QCOMPARE(v.MSFlexGrid2->TextMatrix(0, 20), QStringLiteral("AuxPrecioConIVA"));
        QCOMPARE(v.MSFlexGrid2->TextMatrix(0, 31), QStringLiteral("Lote_Aduana"));
        // Column 32 has an empty title.
        QCOMPARE(v.MSFlexGrid2->TextMatrix(0, 32), QString());
        QCOMPARE(v.MSFlexGrid2->TextMatrix(0, 34), QStringLiteral("AuxCodigoPercepcion"));
        QCOMPARE(v.MSFlexGrid2->ColAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QCOMPARE(v.MSFlexGrid3->TextMatrix(0, 1), QStringLiteral("Importe S/Iva"));
        QCOMPARE(v.MSFlexGrid4->TextMatrix(0, 1), QStringLiteral("Cantidad ITEM'S"));
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // The article column's title comes from NombreArticulos with each word capitalised ("nro de
    // PIEZA" becomes "Nro De Pieza"); a value of only blanks falls back to "Código".
    void nombreDeArticulos_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("en mayúsculas") << "ARTICULO"
                                       << "Articulo";
        QTest::newRow("dos palabras") << "nro de PIEZA"
                                      << "Nro De Pieza";
        QTest::newRow("en blanco") << "  "
                                   << "Código";
    }
    void nombreDeArticulos() {
        QFETCH(QString, valor);
        QFETCH(QString, titulo);
        BaseDePrueba db;
        OperadorGuion op;
        ponConfiguracion(QStringLiteral("NombreArticulos"), valor);
        VentanaDocumento v;
        ClsCmnCptes c;
        // Only the articles grid is given; the other grids and the editors may be null.
        c.InicializaGrids(nullptr, v.MSFlexGrid2, nullptr, nullptr, nullptr, nullptr, &v.ventana,
                          QStringLiteral("RM"), nullptr);
        QCOMPARE(v.MSFlexGrid2->TextMatrix(0, 0), titulo);
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // The type is given in lower case. The lot and serial columns show short titles, but their
    // widths are those of the longer texts "Nro. de Lote" and "Nro. de Serie".
    void devolucionMuestraLoteYSerie() {
        BaseDePrueba db;
        OperadorGuion op;
        VentanaDocumento v;
        ClsCmnCptes c;
        c.InicializaGrids(nullptr, v.MSFlexGrid2, nullptr, nullptr, nullptr, nullptr, &v.ventana,
                          QStringLiteral("dvpe"), nullptr);
        const QFontMetrics fm(v.ventana.font());
        QCOMPARE(v.MSFlexGrid2->TextMatrix(0, 14), QStringLiteral("Nro. Lote"));
        QCOMPARE(v.MSFlexGrid2->TextMatrix(0, 15), QStringLiteral("Nro. Serie"));
        QCOMPARE(v.MSFlexGrid2->ColWidth(14), fm.horizontalAdvance(QStringLiteral("Nro. de Lote")));
        QCOMPARE(v.MSFlexGrid2->ColWidth(15), fm.horizontalAdvance(QStringLiteral("Nro. de Serie")));
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // The binding comes from the editor's name, matched ignoring case and blanks (" txtEdit2 ",
    // "TXTEDIT"), and from the column. An unknown editor, or a column with no binding, gets an
    // empty field, an empty Tag and a length of 32767.
    void propiedadesDeEditores_data() {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<int>("largo");
        QTest::newRow("tareas: código") << "TxtEdit" << 0 << "IdTarea"
                                        << "v_ta_tareas" << 4;
        QTest::newRow("tareas: total") << "TXTEDIT" << 4 << "Total"
                                       << "" << 32767;
        QTest::newRow("tareas: columna oculta") << "TxtEdit" << 5 << ""
                                                << "" << 32767;
        QTest::newRow("artículos: código") << " txtEdit2 " << 0 << "IdArticulo"
                                           << "v_ma_articulos" << 25;
        QTest::newRow("artículos: lista") << "TxtEdit2" << 2 << "IdListaPrecioArticulo"
                                          << "V_MA_PRECIOS" << 4;
        QTest::newRow("artículos: depósito") << "TxtEdit2" << 4 << "IdDepositoArt"
                                             << "V_TA_DEPOSITO" << 4;
        QTest::newRow("artículos: descuento") << "TxtEdit2" << 6 << "PorcDtoArticulo"
                                              << "" << 32767;
        QTest::newRow("artículos: total") << "TxtEdit2" << 8 << "Total"
                                          << "" << 32767;
        QTest::newRow("otros: detalle") << "TxtEdit3" << 0 << "OCDescripcion"
                                        << "MA_CUENTAS/SOLOIMPUTABLES" << 200;
        QTest::newRow("otros: importe") << "TxtEdit3" << 2 << "OCImporte"
                                        << "" << 32767;
        QTest::newRow("otro editor") << "TxtObs" << 0 << ""
                                     << "" << 32767;
    }
    void propiedadesDeEditores() {
        QFETCH(QString, editor);
        QFETCH(int, columna);
        QFETCH(QString, campo);
        QFETCH(QString, consulta);
        QFETCH(int, largo);
        // Every property starts out with a value, so each check shows that it was overwritten.
        EditorCelda e;
        e.setObjectName(editor);
        e.setProperty("DataField", QStringLiteral("anterior"));
        e.setProperty("Tag", QStringLiteral("anterior"));
        e.setMaxLength(9);
        ClsCmnCptes c;
        c.TextPropiedades(&e, columna);
        QCOMPARE(e.property("DataField").toString(), campo);
        QCOMPARE(e.property("Tag").toString(), consulta);
        QCOMPARE(e.maxLength(), largo);
    }

    // Code and description are trimmed and joined with " - "; the stock in column 25 goes to the
    // panel keyed "Stock".
    void detallesEnLaBarra() {
        VentanaDocumento v;
        ClsCmnCptes c;
        v.MSFlexGrid2->setRows(3);
        v.MSFlexGrid2->setCols(35);
        v.MSFlexGrid2->setTextMatrix(2, 0, QStringLiteral(" HAR000 "));
        v.MSFlexGrid2->setTextMatrix(2, 1, QStringLiteral("Harina 000 "));
        v.MSFlexGrid2->setTextMatrix(2, 25, QStringLiteral("12,5"));
        v.MSFlexGrid2->setRow(2);
        c.MuestraDetalleArticulos(v.MSFlexGrid2, v.StatB, 2);
        QCOMPARE(PanelesEstado::panel(v.StatB, 2)->text(), QStringLiteral("HAR000 - Harina 000"));
        QCOMPARE(PanelesEstado::panelPorClave(v.StatB, QStringLiteral("Stock"))->text(),
                 QStringLiteral("Stock: 12,5"));
        // A panel that is not there is passed over; the stock still shows.
        v.MSFlexGrid2->setTextMatrix(2, 25, QStringLiteral("3"));
        // Panel 9 is not on the bar, so MuestraDetalleArticulos passes over that panel but still
        // fills the stock panel.
        c.MuestraDetalleArticulos(v.MSFlexGrid2, v.StatB, 9);
        QCOMPARE(PanelesEstado::panelPorClave(v.StatB, QStringLiteral("Stock"))->text(),
                 QStringLiteral("Stock: 3"));

        v.MSFlexGrid1->setCols(9);
        v.MSFlexGrid1->setTextMatrix(1, 0, QStringLiteral("T001"));
        v.MSFlexGrid1->setTextMatrix(1, 1, QStringLiteral(" Limpieza"));
        c.MuestraDetalleTareas(v.MSFlexGrid1, v.StatB);
        QCOMPARE(PanelesEstado::panel(v.StatB, 4)->text(), QStringLiteral("T001 - Limpieza"));
        v.MSFlexGrid3->setCols(4);
        v.MSFlexGrid3->setTextMatrix(1, 0, QStringLiteral(" Flete "));
        c.MuestraDetalleOtrosConceptos(v.MSFlexGrid3, v.StatB);
        QCOMPARE(PanelesEstado::panel(v.StatB, 4)->text(), QStringLiteral("Flete"));
        // Called directly, MuestraDetalle does not pass over a missing panel: index 6 throws
        // FueraDeRango.
        try {
            c.MuestraDetalle(QStringLiteral("x"), v.StatB, 6);
            QFAIL("a panel beyond the bar must fail");
        } catch (const ErrorEjecucion& e) {
            QCOMPARE(e.numero(), ErrorEjecucion::FueraDeRango);
        }
    }

    // PintarFila colours every column of row 2 and moves the current row there (it was 3) while
    // keeping column 2 current.
    void pintar() {
        GrillaFlex g;
        g.setRows(4);
        g.setCols(3);
        g.setRow(3);
        g.setCol(2);
        ClsCmnCptes c;
        c.PintarFila(2, &g, 0xC0FFFF);
        for (int col = 0; col < 3; ++col)
            QCOMPARE(SvcGui::colorVb(g.CellBackColor(2, col)), 0xC0FFFFu);
        QVERIFY(SvcGui::colorVb(g.CellBackColor(1, 0)) != 0xC0FFFFu);
        QCOMPARE(g.Row(), 2);
        QCOMPARE(g.Col(), 2);

        // -1, -1 colours rows 1 to 3 of the column and makes it the current column, keeping row 2
        // current; 2, 2 colours row 2 only.
        c.PintarColuma(1, &g, -1, -1, 0xFF);
        for (int f = 1; f < 4; ++f)
            QCOMPARE(SvcGui::colorVb(g.CellBackColor(f, 1)), 0xFFu);
        QCOMPARE(g.Row(), 2);
        QCOMPARE(g.Col(), 1);
        c.PintarColuma(0, &g, 2, 2, 0xFF00);
        QCOMPARE(SvcGui::colorVb(g.CellBackColor(2, 0)), 0xFF00u);
        QVERIFY(SvcGui::colorVb(g.CellBackColor(3, 0)) != 0xFF00u);
        // A column beyond the grid and a null grid are both passed over without an error.
        c.PintarColuma(7, &g, -1, -1, 0xFF00); // beyond the columns: passed over
        c.PintarColuma(0, nullptr, -1, -1, 0xFF00);
    }

    // The search trims and ignores case; the ignored row is skipped, and the title row is never
    // matched. When nothing is found, the found row is left untouched, so the -7 placed before the
    // call stays.
    void repetidos_data() {
        QTest::addColumn<QString>("buscado");
        QTest::addColumn<int>("ignorar");
        QTest::addColumn<bool>("hallado");
        QTest::addColumn<int>("fila");
        QTest::newRow("primera aparición") << "a1" << 0 << true << 1;
        QTest::newRow("la otra fila") << " A1 " << 1 << true << 3;
        QTest::newRow("sólo en la fila ignorada") << "B2" << 2 << false << -7;
        QTest::newRow("ausente") << "Z9" << 0 << false << -7;
        QTest::newRow("la fila de títulos no cuenta") << "Código" << 0 << false << -7;
    }
    void repetidos() {
        QFETCH(QString, buscado);
        QFETCH(int, ignorar);
        QFETCH(bool, hallado);
        QFETCH(int, fila);
        GrillaFlex g;
        g.setRows(4);
        g.setCols(2);
        g.setTextMatrix(0, 0, QStringLiteral("Código"));
        g.setTextMatrix(1, 0, QStringLiteral("A1"));
        g.setTextMatrix(2, 0, QStringLiteral("b2 "));
        g.setTextMatrix(3, 0, QStringLiteral(" a1"));
        ClsCmnCptes c;
        // All three methods are run on the same grid and must agree.
        for (int i = 0; i < 3; ++i) {
            int encontrada = -7;
            const bool r = i == 0   ? c.TareaRepetida(&g, buscado, ignorar, encontrada)
                           : i == 1 ? c.ArticuloRepetido(&g, buscado, ignorar, encontrada)
                                    : c.OtrosConceptosRepetidos(&g, buscado, ignorar, encontrada);
            QCOMPARE(r, hallado);
            QCOMPARE(encontrada, fila);
        }
    }

    // A document without one of the grids passes over that grid's part.
    void grillaAusenteSeSalta() {
        VentanaDocumento v;
        ClsCmnCptes c;
        PanelesEstado::panel(v.StatB, 4)->setText(QStringLiteral("antes"));
        c.MuestraDetalleTareas(nullptr, v.StatB);
        c.MuestraDetalleOtrosConceptos(nullptr, v.StatB);
        QCOMPARE(PanelesEstado::panel(v.StatB, 4)->text(), QStringLiteral("antes"));
        c.PintarFila(1, nullptr, 0xFF);
        for (int i = 0; i < 3; ++i) {
            int encontrada = -7;
            // With a null grid each search reports false and leaves the found row untouched.
            const bool r = i == 0   ? c.TareaRepetida(nullptr, QStringLiteral("A1"), 0, encontrada)
                           : i == 1 ? c.ArticuloRepetido(nullptr, QStringLiteral("A1"), 0, encontrada)
                                    : c.OtrosConceptosRepetidos(nullptr, QStringLiteral("A1"), 0, encontrada);
            QVERIFY(!r);
            QCOMPARE(encontrada, -7);
        }
    }

    // Point and comma both count as the decimal separator; an empty text is not a fraction, and
    // 32767, the largest 16-bit value, is a whole number.
    void fraccion_data() {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("fraccion");
        QTest::newRow("2.5") << "2.5" << true;
        QTest::newRow("2,6") << "2,6" << true;
        QTest::newRow("3") << "3" << false;
        QTest::newRow("-0.5") << "-0.5" << true;
        QTest::newRow("vacío") << "" << false;
        QTest::newRow("tope") << "32767" << false;
    }
    void fraccion() {
        QFETCH(QString, numero);
        QFETCH(bool, fraccion);
        QCOMPARE(ClsCmnCptes::NumeroEsFraccion(numero), fraccion);
    }

    void fraccionFueraDeRango() {
        try {
            // 40000 is beyond the 16-bit range, so the conversion throws Desbordamiento before any
            // fraction is checked.
            ClsCmnCptes::NumeroEsFraccion(QStringLiteral("40000"));
            QFAIL("beyond 16 bits must fail");
        } catch (const ErrorEjecucion& e) {
            QCOMPARE(e.numero(), ErrorEjecucion::Desbordamiento);
        }
    }
};

QTEST_MAIN(TstGrillas)
#include "tst_grillas.moc"
