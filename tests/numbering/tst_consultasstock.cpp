// Bills of inputs, lot allotments and balances per unit, over the demo articles.
#include "numbering/ConsultasStock.h"
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"
#include "support/Sentencias.h"
#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"

#include <QTest>

namespace {

// An article code as the tables keep it: a literal filled with blanks to 25.
QString codigo(const QString& c) {
    // Pads the code with blanks on the right to 25 characters, then turns it into an SQL text
    // literal. "AFRECHO" becomes its 7 letters followed by 18 blanks.
    return SvcData::LiteralTexto(c.leftJustified(25));
}

// "code:quantity" per element, codes trimmed.
QStringList forma(const Renglones& r) {
    // A padded "BOLSA-50" with quantity 0.5 gives "BOLSA-50:0.5". An element with a blank code and
    // zero quantity gives ":0".
    QStringList s;
    for (const auto& e : r)
        s << QStringLiteral("%1:%2").arg(e.Codigo.trimmed()).arg(e.Cantidad);
    return s;
}

// Posts one AFRECHO movement under lot nro with the given quantity, in deposit 0003 unless another
// is named.
void lote(const QString& nro, double cantidad, const QString& deposito = "0003") {
    // The static counter lives for the whole process, across rows and test functions. Every
    // inserted row shares the same TC and IdComprobante, so the sequence alone keeps their keys
    // apart.
    static int secuencia = 0; // each movement of the document its own line
    ejecuta(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IdComprobante, Secuencia, IdDeposito, IdArticulo, "
                           "NroLote, Cantidad) "
                           "VALUES ('AJ  ', '000100000001X', %1, %2, %3, %4, %5)")
                .arg(QString::number(++secuencia), SvcData::LiteralTexto(deposito), codigo("AFRECHO"),
                     SvcData::LiteralTexto(nro), SvcData::LiteralNumero(cantidad)));
}

} // namespace

class TstConsultasStock : public QObject {
    Q_OBJECT

private slots:
    // The bill of HAR000 has BOLSA-50's quantity set to 0.5 before it is read.
    void insumos() {
        BaseDePrueba db;
        OperadorGuion op;
        ejecuta(QStringLiteral("UPDATE V_MA_INSUMOS SET Cantidad = 0.5 WHERE IDARTICULO = %1 "
                               "AND IdArticuloInsumo = %2")
                    .arg(codigo("HAR000"), codigo("BOLSA-50")));
        // r starts with four elements and ends with three, so the call replaces its contents
        // instead of appending to them.
        Renglones r{RenglonCantidad{}, RenglonCantidad{}, RenglonCantidad{}, RenglonCantidad{}};
        // The code is given with blanks around it and is still found.
        QVERIFY(IdArticuloTieneInsumos(" HAR000 ", r));
        QCOMPARE(r.size(), 3);
        QCOMPARE(r[0].Codigo, QStringLiteral("BOLSA-50").leftJustified(25));
        QCOMPARE(r[0].Unidad, QStringLiteral("UN  "));
        QCOMPARE(r[0].Cantidad, 0.5);
        QCOMPARE(r[1].Codigo.trimmed(), QStringLiteral("TRIGO-PAN"));
        QCOMPARE(r[1].Cantidad, 68.0);
        // The last element comes back blank, with a code that trims to nothing and a quantity of
        // 0.
        QCOMPARE(forma(r).last(), QStringLiteral(":0"));

        // With the third argument true, only the blank element is left. For AFRECHO, which has no
        // inputs, the call returns false and r ends as that same single blank element.
        QVERIFY(IdArticuloTieneInsumos("HAR000", r, true));
        QCOMPARE(forma(r), QStringList{":0"});
        QVERIFY(!IdArticuloTieneInsumos("AFRECHO", r));
        QCOMPARE(forma(r), QStringList{":0"});
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // Lots are inserted in the order listed, but the result comes back by lot name: "L2:8", "L1:4"
    // yields L1 first. With 10 needed, L1 gives 4 and L2 covers the other 6 of its 8. When the
    // lots cover the need exactly, a blank ":0" follows. When they fall short, as 3 of 10, a ":0"
    // and the shortfall ":7" follow. With no usable lot the result is false and ":10" twice. Lots
    // that sum to zero or less are skipped, and "L1:4" plus "L1:-4" sums to 0.
    void asignacion_data() {
        QTest::addColumn<QStringList>("lotes"); // "lot:quantity" in stock, deposit 0003
        QTest::addColumn<double>("necesario");
        QTest::addColumn<bool>("tiene");
        QTest::addColumn<QStringList>("esperada");
        QTest::newRow("sin lotes") << QStringList{} << 10.0 << false << QStringList{":10", ":10"};
        QTest::newRow("el ultimo cubre en parte")
            << QStringList{"L2:8", "L1:4"} << 10.0 << true << QStringList{"L1:4", "L2:6"};
        QTest::newRow("cubren justo")
            << QStringList{"L1:4", "L2:6"} << 10.0 << true << QStringList{"L1:4", "L2:6", ":0"};
        QTest::newRow("no cubren") << QStringList{"L1:3"} << 10.0 << true << QStringList{"L1:3", ":0", ":7"};
        QTest::newRow("lotes sin stock no se leen")
            << QStringList{"L0:0", "L1:-2", "L2:5"} << 3.0 << true << QStringList{"L2:3"};
        QTest::newRow("lote consumido por completo")
            << QStringList{"L1:4", "L1:-4"} << 2.0 << false << QStringList{":2", ":2"};
        // Decimals compared at four places, as stored: in binary 0.1 + 0.7 falls short of 0.8 and
        // 0.1 + 0.2 passes 0.3.
        QTest::newRow("0,8 de 0,1 y 0,7 cubren justo")
            << QStringList{"L1:0.1", "L2:0.7"} << 0.8 << true << QStringList{"L1:0.1", "L2:0.7", ":0"};
        QTest::newRow("0,3 de 0,1 y 0,2 cubren justo")
            << QStringList{"L1:0.1", "L2:0.2"} << 0.3 << true << QStringList{"L1:0.1", "L2:0.2", ":0"};
        QTest::newRow("0,6 de tres lotes de 0,2") << QStringList{"L1:0.2", "L2:0.2", "L3:0.2"} << 0.6 << true
                                                  << QStringList{"L1:0.2", "L2:0.2", "L3:0.2", ":0"};
        QTest::newRow("0,7 de 0,1 y 0,7: el segundo en parte")
            << QStringList{"L1:0.1", "L2:0.7"} << 0.7 << true << QStringList{"L1:0.1", "L2:0.6"};
    }
    void asignacion() {
        QFETCH(QStringList, lotes);
        QFETCH(double, necesario);
        BaseDePrueba db;
        OperadorGuion op;
        for (const QString& l : lotes)
            lote(l.section(u':', 0, 0), l.section(u':', 1).toDouble());
        // 100 units in deposit 0001 would cover any row, so an allotment that read it would show.
        lote("L9", 100, "0001"); // another deposit is not read
        Renglones r;
        // The deposit is passed already quoted, as an SQL literal.
        QTEST(ArticuloTieneLotes("AFRECHO", "'0003'", r, necesario), "tiene");
        QTEST(forma(r), "esperada");
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // A blank deposit means all deposits: the 75000 expected in 0001 plus the 120.5 inserted in
    // 0002 gives 75120.5. The unit matches in any case, "kg" as "KG". Another unit, or an article
    // with no balance row, gives 0. A blank article leaves the result untouched.
    void saldo_data() {
        QTest::addColumn<QString>("deposito");
        QTest::addColumn<QString>("articulo");
        QTest::addColumn<QString>("unidad");
        QTest::addColumn<double>("esperado");
        QTest::newRow("un deposito") << "0001"
                                     << "TRIGO-PAN"
                                     << "KG" << 75000.0;
        QTest::newRow("todos los depositos") << "  "
                                             << "TRIGO-PAN"
                                             << "kg" << 75120.5;
        QTest::newRow("otra unidad") << "0001"
                                     << "TRIGO-PAN"
                                     << "TN" << 0.0;
        QTest::newRow("sin fila de saldo") << "0001"
                                           << "AFRECHO"
                                           << "KG" << 0.0;
        QTest::newRow("articulo vacio deja el saldo") << "0001"
                                                      << " "
                                                      << "KG" << -1.0;
    }
    void saldo() {
        QFETCH(QString, deposito);
        QFETCH(QString, articulo);
        QFETCH(QString, unidad);
        BaseDePrueba db;
        OperadorGuion op;
        // The inserted movement has a NULL unit, yet the all-deposits row expects it in the kg
        // total.
        ejecuta(
            QStringLiteral("INSERT INTO V_MV_STOCK (TC, IdComprobante, Secuencia, IdDeposito, IdArticulo, "
                           "IdUnidad, Cantidad) VALUES ('AJ  ', '000100000001X', 1, '0002', %1, NULL, 120.5)")
                .arg(codigo("TRIGO-PAN")));
        // Starting at -1 shows whether ControlStock wrote the result at all.
        double s = -1;
        ControlStock(deposito, articulo, unidad, s);
        QTEST(s, "esperado");
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }
};

QTEST_GUILESS_MAIN(TstConsultasStock)
#include "tst_consultasstock.moc"
