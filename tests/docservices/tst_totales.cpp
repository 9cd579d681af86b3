/*
 * Exercises ClsCmnCptes on the grids of a VentanaDocumento. CuentaItems counts task, article and
 * other-concept rows. ValidaCantidadLineasCpte checks a document's used plus added lines against a
 * per-form limit read from PRINTERS.PRN. TotalizadorControl fills the summary grid MSFlexGrid4.
 * The helpers fill grids from row 1 down, leave row 0 as the header, and write PRINTERS.PRN as
 * fixed-width records into the folder of a BaseDePrueba. An OperadorGuion scripts the answers to
 * error prompts and records the errors raised, and most tests end by checking its sinSorpresas.
 */
#include "VentanaDocumento.h"
#include "docservices/ClsCmnCptes.h"
#include "session/Formato.h"
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/gui/ColorVb.h"

#include <QFile>
#include <QtTest>

namespace {

// Sizes the grid to one row more than the data, since row 0 stays as the header and data starts at
// row 1: three lists give four rows. Only the cells each list supplies are written, so a
// one-element list fills column 0 alone.
void filas(GrillaFlex* g, int columnas, const QList<QStringList>& datos) {
    g->setCols(columnas);
    g->setRows(static_cast<int>(datos.size()) + 1);
    for (int f = 0; f < datos.size(); ++f)
        for (int c = 0; c < datos[f].size(); ++c)
            g->setTextMatrix(f + 1, c, datos[f][c]);
}

// An article row: code, quantity, type and group.
QStringList articulo(const QString& codigo, const QString& cantidad, const QString& tipo = {},
                     const QString& rubro = {}) {
    // Thirty-five empty strings, matching the 35 columns the tests give MSFlexGrid2, so the
    // indexes set below stay in range and every other column stays empty.
    QStringList f(35);
    f[0] = codigo;
    f[5] = cantidad;
    f[17] = tipo;
    f[18] = rubro;
    return f;
}

// Latin-1 bytes padded with spaces to exactly largo, and cut to largo when longer because of the
// true flag: "FC" at width 4 becomes "FC" followed by two blanks.
QByteArray campo(const QString& texto, int largo) {
    return texto.toLatin1().leftJustified(largo, ' ', true);
}

// Each record is 796 bytes with no separator: 255 for the name, 4 for the form code, 1 for the
// letter, 510 of fixed text, 3 fixed, 3 for the line limit and 20 blanks. Tests put the form code
// and letter in r[1] and r[2] and the limit in r[3], then look them up with the same pair.
void escribeImpresoras(const QString& dir, const QList<QStringList>& registros) {
    QFile f(dir + QStringLiteral("/PRINTERS.PRN"));
    // Truncate makes each call replace the whole file, which archivoSinCambiosSeLeeUnaVez relies
    // on to change the limit in place.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QStringList& r : registros)
        f.write(campo(r[0], 255) + campo(r[1], 4) + campo(r[2], 1) + campo(QStringLiteral("Laser"), 510) +
                campo(QStringLiteral("1"), 3) + campo(r[3], 3) + campo(QString(), 20));
}

// Background of column 0 of a row, turned into the number form that the tests compare with literal
// values.
quint32 color(const GrillaFlex* g, int fila) {
    return SvcGui::colorVb(g->CellBackColor(fila, 0));
}

} // namespace

class TstTotales : public QObject {
    Q_OBJECT
private slots:
    // The four counters are outputs that are overwritten, not added to. The return value is the
    // sum of the task, article and other counts, not the units.
    void cuentaItems() {
        VentanaDocumento v;
        ClsCmnCptes c;
        // Seeded with 9, so a result of 0 proves each counter was written.
        qint32 tareas = 9, articulos = 9, otros = 9, unidades = 9;
        QCOMPARE(
            c.CuentaItems(v.MSFlexGrid1, v.MSFlexGrid2, v.MSFlexGrid3, tareas, articulos, otros, unidades),
            0);
        QCOMPARE(QList<qint32>({tareas, articulos, otros, unidades}), QList<qint32>({0, 0, 0, 0}));

        // The row whose code is two blanks is not counted, which leaves two tasks.
        filas(v.MSFlexGrid1, 9, {{"T001"}, {"  "}, {"T002"}});
        // The running total is rounded after every row: 2.5 -> 2, 2 + 3 = 5, 5 + 1.5 = 6.5 -> 6.
        filas(v.MSFlexGrid2, 35,
              {articulo("A", "2,5"), articulo("B", "3"), articulo("", "100"), articulo("C", "1.5")});
        // One concept in MSFlexGrid3. The article with an empty code and quantity 100 adds neither
        // an article nor units, so there are 3 articles.
        filas(v.MSFlexGrid3, 4, {{"Flete"}});
        QCOMPARE(
            c.CuentaItems(v.MSFlexGrid1, v.MSFlexGrid2, v.MSFlexGrid3, tareas, articulos, otros, unidades),
            6);
        // The return of 6 is 2 tasks + 3 articles + 1 other, which happens to equal the 6 units;
        // the next call tells the two apart.
        QCOMPARE(QList<qint32>({tareas, articulos, otros, unidades}), QList<qint32>({2, 3, 1, 6}));
        // With null task and concept grids those counts become 0. The return is then the 3
        // articles alone, while the units would still be 6.
        QCOMPARE(c.CuentaItems(nullptr, v.MSFlexGrid2, nullptr, tareas, articulos, otros, unidades), 3);
        QCOMPARE(tareas, 0);
    }

    // Tasks, articles, other concepts in that order: leaving at a failing article keeps the
    // counters as they stood and returns nothing.
    void cuentaItemsAlSalir() {
        VentanaDocumento v;
        OperadorGuion op;
        // Every error prompt in this test is answered with Salir.
        op.respondeError(RespuestaError::Salir);
        ClsCmnCptes c;
        filas(v.MSFlexGrid1, 9, {{"T001"}, {"T002"}});
        // 3000000000 is above the qint32 maximum of 2147483647, so B's quantity fails after A's
        // has been added.
        filas(v.MSFlexGrid2, 35, {articulo("A", "3"), articulo("B", "3000000000"), articulo("C", "1")});
        filas(v.MSFlexGrid3, 4, {{"Flete"}});
        qint32 tareas = 9, articulos = 9, otros = 9, unidades = 9;
        QCOMPARE(
            c.CuentaItems(v.MSFlexGrid1, v.MSFlexGrid2, v.MSFlexGrid3, tareas, articulos, otros, unidades),
            0);
        // Articles read 2 because B was counted before its quantity failed. Units are 3, from A
        // alone, and others stay 0 because MSFlexGrid3 was never reached.
        QCOMPARE(QList<qint32>({tareas, articulos, otros, unidades}), QList<qint32>({2, 2, 0, 3}));
        QCOMPARE(op.errores.size(), 1);
        // The procedure name is recorded as it stands, with the trailing &.
        QCOMPARE(op.errores[0].procedimiento, QStringLiteral("CuentaItems&"));
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // Without the file the limit stays 0 and any count fits. With it, the form allows 10 lines,
    // and a document fits while used plus added is at most 10: 3 + 7 = 10 fits, 3 + 8 = 11 does
    // not.
    void lineasDelFormulario_data() {
        QTest::addColumn<bool>("conArchivo");
        QTest::addColumn<int>("usadas");
        QTest::addColumn<int>("agregar");
        QTest::addColumn<int>("lineasEsperadas");
        QTest::addColumn<bool>("cabe");
        QTest::newRow("sin PRINTERS.PRN: sin límite") << false << 30 << 500 << 0 << true;
        QTest::newRow("vacío, agrega 10 de 10") << true << 0 << 10 << 10 << true;
        QTest::newRow("vacío, agrega 11 de 10") << true << 0 << 11 << 10 << false;
        QTest::newRow("3 usadas, agrega 7") << true << 3 << 7 << 10 << true;
        QTest::newRow("3 usadas, agrega 8") << true << 3 << 8 << 10 << false;
    }
    void lineasDelFormulario() {
        QFETCH(bool, conArchivo);
        QFETCH(int, usadas);
        QFETCH(int, agregar);
        QFETCH(int, lineasEsperadas);
        QFETCH(bool, cabe);
        BaseDePrueba db;
        OperadorGuion op;
        // The two records share the form code and differ in letter; asking for letter A must yield
        // 10, not 40.
        if (conArchivo)
            escribeImpresoras(db.dir(),
                              {{"OTRA|persona", "FC", "A", "10"}, {"OTRA|persona", "FC", "B", "40"}});
        VentanaDocumento v;
        QList<QStringList> datos;
        for (int i = 0; i < usadas; ++i)
            datos << articulo(QString::number(i), "1");
        // With no used lines, one row with an empty code is still written; the expected used count
        // of 0 shows that it is not counted.
        filas(v.MSFlexGrid2, 35, datos.isEmpty() ? QList<QStringList>{articulo("", "")} : datos);
        ClsCmnCptes c;
        // Starting lineas at 0 lets the limit come from the file.
        qint16 lineas = 0, usadasVistas = 0, anteriores = 0;
        QCOMPARE(c.ValidaCantidadLineasCpte(QStringLiteral("FC"), QStringLiteral("A"), v.MSFlexGrid1,
                                            v.MSFlexGrid2, v.MSFlexGrid3, lineas, usadasVistas, agregar,
                                            anteriores),
                 cabe);
        QCOMPARE(int(lineas), lineasEsperadas);
        // When no file was found, lineas stays 0 and the other two outputs are left unchecked.
        if (lineasEsperadas > 0) {
            QCOMPARE(int(usadasVistas), usadas);
            QCOMPARE(int(anteriores), lineasEsperadas);
        }
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // lineas comes in as 5 while the file gives 50 for the same form. The 5 is kept: 2 used lines
    // in MSFlexGrid3 plus 4 added make 6, so the document does not fit.
    void lineasDadasPorElLlamador() {
        BaseDePrueba db;
        OperadorGuion op;
        escribeImpresoras(db.dir(), {{"X|y", "FC", "A", "50"}});
        VentanaDocumento v;
        filas(v.MSFlexGrid3, 4, {{"a"}, {"b"}});
        ClsCmnCptes c;
        qint16 lineas = 5, usadas = 0, anteriores = -1;
        QVERIFY(!c.ValidaCantidadLineasCpte(QStringLiteral("FC"), QStringLiteral("A"), nullptr, nullptr,
                                            v.MSFlexGrid3, lineas, usadas, 4, anteriores));
        QCOMPARE(int(lineas), 5);
        QCOMPARE(int(usadas), 2);
        // No file date is remembered, so the file was not read at all.
        QVERIFY(c.fechaArchivoImpresoras().isEmpty());
    }

    // 32768 used lines do not fit the 16-bit count: an overflow reported, never a wrapped count
    // of -32768 that fits any form; answered with Ignore, the document still does not fit.
    void lineasQueDesbordanLaCuenta_data() {
        QTest::addColumn<int>("usadas");
        QTest::addColumn<bool>("desborda");
        QTest::newRow("32767 caben en la cuenta") << 32767 << false;
        QTest::newRow("32768 desbordan") << 32768 << true;
    }
    void lineasQueDesbordanLaCuenta() {
        QFETCH(int, usadas);
        QFETCH(bool, desborda);
        BaseDePrueba db;
        OperadorGuion op;
        VentanaDocumento v;
        // Rows are filled one by one in column 0. With 32768 of them, the used count no longer
        // fits in qint16, whose maximum is 32767.
        v.MSFlexGrid3->setCols(1);
        v.MSFlexGrid3->setRows(usadas + 1);
        for (int f = 1; f <= usadas; ++f)
            v.MSFlexGrid3->setTextMatrix(f, 0, QStringLiteral("x"));
        // Only the overflowing case scripts an answer, Ignorar, to the error it expects.
        if (desborda) op.respondeError(RespuestaError::Ignorar);
        ClsCmnCptes c;
        // A limit of 100 is below either count, so the call returns false in both rows and only
        // the error differs.
        qint16 lineas = 100, usadasSalida = 0, anteriores = -1;
        QVERIFY(!c.ValidaCantidadLineasCpte(QStringLiteral("FC"), QStringLiteral("A"), nullptr, nullptr,
                                            v.MSFlexGrid3, lineas, usadasSalida, 0, anteriores));
        QCOMPARE(op.errores.size(), desborda ? 1 : 0);
        if (desborda) {
            QCOMPARE(op.errores.first().numero, int(ErrorEjecucion::Desbordamiento));
            QCOMPARE(op.errores.first().procedimiento, QStringLiteral("ValidaCantidadLineasCpte"));
        } else {
            // Without overflow, the full 32767 used lines are reported.
            QCOMPARE(int(usadasSalida), 32767);
        }
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // Quantities are added at four decimals: 0,1 + 0,2 is 0,3 in the tab's total and its group's.
    void totalesConDecimales() {
        BaseDePrueba db;
        OperadorGuion op;
        VentanaDocumento v;
        filas(v.MSFlexGrid2, 35,
              {articulo("A1", "0,1", "PT"), articulo("A2", "0,2", "PT"), articulo("A3", "0,7", "MP")});
        v.MSFlexGrid4->setCols(3);
        // Hiding tabs 0 and 2 leaves only the articles' rows, so row 1 holds their total: 0,1 +
        // 0,2 + 0,7, shown as 1.
        v.SSTab1->setTabVisible(0, false);
        v.SSTab1->setTabVisible(2, false);
        ClsCmnCptes c;
        // The last two arguments choose the grouping, by rubro false and by type true, which gives
        // one row per type after the total.
        c.TotalizadorControl(v.MSFlexGrid1, v.MSFlexGrid2, v.MSFlexGrid3, v.MSFlexGrid4, v.SSTab1, false,
                             true);
        GrillaFlex* r = v.MSFlexGrid4;
        QCOMPARE(r->TextMatrix(1, 2), QStringLiteral("1"));
        // Group captions join the type key and a name with a hyphen.
        QCOMPARE(r->TextMatrix(2, 0), QStringLiteral("PT-Producto terminado"));
        QCOMPARE(r->TextMatrix(2, 2), QStringLiteral("0,3"));
        QCOMPARE(r->TextMatrix(3, 2), QStringLiteral("0,7"));
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // PRINTERS.PRN is read once, and its limit is kept while the file's modification time stays
    // the same; a different time makes the next call read it again.
    void archivoSinCambiosSeLeeUnaVez() {
        BaseDePrueba db;
        OperadorGuion op;
        escribeImpresoras(db.dir(), {{"X|y", "RM", "X", "10"}});
        const QString ruta = db.dir() + QStringLiteral("/PRINTERS.PRN");
        ClsCmnCptes c;
        qint16 lineas = 0, usadas = 0, anteriores = 0;
        QVERIFY(c.ValidaCantidadLineasCpte(QStringLiteral("RM"), QStringLiteral("X"), nullptr, nullptr,
                                           nullptr, lineas, usadas, 0, anteriores));
        // With lineas at 0 and null grids, the call only looks up the limit: 10 for form RM letter
        // X, also returned in anteriores.
        QCOMPARE(int(lineas), 10);
        QCOMPARE(int(anteriores), 10);
        const QString recordada = c.fechaArchivoImpresoras();
        QVERIFY(!recordada.isEmpty());

        // Same date and time, other contents: the remembered count is used.
        QFile f(ruta);
        // Opened before the rewrite to read the current modification time, which is stamped back
        // once the new contents are written.
        QVERIFY(f.open(QIODevice::ReadWrite));
        const QDateTime fecha = f.fileTime(QFileDevice::FileModificationTime);
        escribeImpresoras(db.dir(), {{"X|y", "RM", "X", "20"}});
        QVERIFY(f.setFileTime(fecha, QFileDevice::FileModificationTime));
        f.close();
        // Reset to 0 so the limit is looked up again rather than taken from the caller.
        lineas = 0;
        QVERIFY(c.ValidaCantidadLineasCpte(QStringLiteral("RM"), QStringLiteral("X"), nullptr, nullptr,
                                           nullptr, lineas, usadas, 0, anteriores));
        QCOMPARE(int(lineas), 10);

        // A changed file is read again.
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Moving the time one minute forward is enough for the file to count as changed, with no
        // change of contents.
        QVERIFY(f.setFileTime(fecha.addSecs(60), QFileDevice::FileModificationTime));
        f.close();
        // lineas still holds 10, equal to anteriores from the last call, and is replaced by the
        // reread 20.
        QVERIFY(c.ValidaCantidadLineasCpte(QStringLiteral("RM"), QStringLiteral("X"), nullptr, nullptr,
                                           nullptr, lineas, usadas, 0, anteriores));
        QCOMPARE(int(lineas), 20);
        QCOMPARE(int(anteriores), 20);
        QVERIFY(c.fechaArchivoImpresoras() != recordada);
    }

    void totalesPorPestana_data() {
        QTest::addColumn<bool>("porRubro");
        QTest::addColumn<bool>("porTipo");
        QTest::addColumn<QStringList>("grupos"); // caption|quantity
        // PT is 2 + 3, the lowercase pt row joining it, and MP is 1. PT is listed first here,
        // though MP sorts first.
        QTest::newRow("por tipo") << false << true
                                  << QStringList{"PT-Producto terminado|5", "MP-Materia prima|1"};
        // When both flags are set the groups are by rubro. ENV is 2 + 0,5 from the lowercase env
        // row and HAR is 3 + 1; the empty-code row of 50 is in no group.
        QTest::newRow("por rubro gana") << true << true << QStringList{"ENV-Envases|2,5", "HAR-Harinas|4"};
        QTest::newRow("sin apertura: sin filas de grupo") << false << false << QStringList{};
    }
    void totalesPorPestana() {
        QFETCH(bool, porRubro);
        QFETCH(bool, porTipo);
        QFETCH(QStringList, grupos);
        BaseDePrueba db;
        OperadorGuion op;
        VentanaDocumento v;
        // Column 2 holds hh:mm durations; the row with an empty code and 09:00 is not counted.
        filas(v.MSFlexGrid1, 9, {{"T001", "", "02:30"}, {"T002", "", "01:35"}, {"", "", "09:00"}});
        filas(v.MSFlexGrid2, 35,
              {articulo("A1", "2", "PT", "ENV"), articulo("A2", "3", "pt", "HAR"),
               articulo("B1", "1", "MP", "HAR"), articulo("", "50", "MP", "HAR"),
               articulo("C1", "0,5", "", "env")});
        v.MSFlexGrid4->setCols(3);
        ClsCmnCptes c;
        c.TotalizadorControl(v.MSFlexGrid1, v.MSFlexGrid2, v.MSFlexGrid3, v.MSFlexGrid4, v.SSTab1, porRubro,
                             porTipo);
        GrillaFlex* r = v.MSFlexGrid4;
        // Minutes of 60 or more are carried into the hours.
        QCOMPARE(r->TextMatrix(1, 0), QStringLiteral("Tareas"));
        QCOMPARE(r->TextMatrix(1, 1), QStringLiteral("2"));
        // 02:30 + 01:35 is 03:65, shown as 04:05.
        QCOMPARE(r->TextMatrix(1, 2), QStringLiteral("04:05"));
        QCOMPARE(color(r, 1), 0xC0FFFFu);
        QCOMPARE(r->TextMatrix(2, 0), QStringLiteral("Artículos"));
        QCOMPARE(r->TextMatrix(2, 1), QStringLiteral("4"));
        // Four articles, the empty-code one excluded, totalling 2 + 3 + 1 + 0,5 = 6,5.
        QCOMPARE(r->TextMatrix(2, 2), QStringLiteral("6,5"));
        int fila = 3;
        if (porTipo && !porRubro) {
            // A row without a type is a group of its own, with an empty key.
            grupos << "-|0,5";
        }
        // Group rows leave column 1 empty and share one background, different from that of the
        // summary rows.
        for (const QString& g : grupos) {
            const auto partes = g.split(u'|');
            QCOMPARE(r->TextMatrix(fila, 0), partes[0]);
            QCOMPARE(r->TextMatrix(fila, 1), QString());
            QCOMPARE(r->TextMatrix(fila, 2), partes[1]);
            QCOMPARE(color(r, fila), 0xC0E0FFu);
            ++fila;
        }
        QCOMPARE(r->TextMatrix(fila, 0), QStringLiteral("Otros conceptos"));
        // No concepts were loaded into MSFlexGrid3, so the count is 0.
        QCOMPARE(r->TextMatrix(fila, 1), QStringLiteral("0"));
        QCOMPARE(color(r, fila), 0xC0FFFFu);
        // Rows run from header row 0 to one last row after Otros conceptos, hence fila + 2.
        QCOMPARE(r->Rows(), fila + 2);
        QCOMPARE(color(r, fila + 1), 0xFF0000u);
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // With no visible tab, the summary keeps only the header and the final row, even though the
    // grid was given 5 rows beforehand.
    void sinPestanasVisibles() {
        BaseDePrueba db;
        OperadorGuion op;
        VentanaDocumento v;
        filas(v.MSFlexGrid2, 35, {articulo("A1", "2", "PT")});
        v.MSFlexGrid4->setRows(5);
        v.MSFlexGrid4->setCols(3);
        for (int i = 0; i < 3; ++i)
            v.SSTab1->setTabVisible(i, false);
        ClsCmnCptes c;
        c.TotalizadorControl(v.MSFlexGrid1, v.MSFlexGrid2, v.MSFlexGrid3, v.MSFlexGrid4, v.SSTab1, false,
                             true);
        QCOMPARE(v.MSFlexGrid4->Rows(), 2);
        QCOMPARE(color(v.MSFlexGrid4, 1), 0xFF0000u);
        // A null tab control gives the same two rows as one with every tab hidden.
        c.TotalizadorControl(v.MSFlexGrid1, v.MSFlexGrid2, v.MSFlexGrid3, v.MSFlexGrid4, nullptr, false,
                             true);
        QCOMPARE(v.MSFlexGrid4->Rows(), 2);
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }
};

// Runs every private slot of TstTotales, each _data function feeding the rows of its test.
QTEST_MAIN(TstTotales)
#include "tst_totales.moc"
