// Stock balances read back from the demo movements (two wheat lots, bags, serial-numbered
// sieve cloths, a motor with lot and serial) plus a wheat movement in a second deposit.
#include "docservices/ClsCmnCptes.h"
#include "numbering/ConsultasStock.h"
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"
#include "svclib/SvcData.h"

#include <QTest>

// Each slot opens its own BaseDePrueba and adds whatever movements it needs before asking for a
// balance. OperadorGuion must report nothing unexpected at the end of each slot, and its summary
// is printed on failure.
class TstSaldoStock : public QObject {
    Q_OBJECT

    static void agregaTrigoEnPlanta() {
        // Adds 500 KG of lot L-2026-001 in deposit 0002, padded like the demo rows. This row is
        // why the totals over all deposits below are 75500 and 30500, against 75000 and 30000 for
        // deposit 0001.
        SvcData::conexion().Execute("INSERT INTO V_MV_STOCK (TC, IdComprobante, Secuencia, IdDeposito, "
                                    "IdArticulo, NroLote, IdUnidad, Cantidad) "
                                    "VALUES ('AJ  ', '000100000005X', 1, '0002', 'TRIGO-PAN                "
                                    "', 'L-2026-001               ', 'KG  ', 500)");
    }

    // Wheat movements of one lot in deposit 0001: "lot;quantity" each, the quantity as SQL.
    static void agregaMovimientos(const QStringList& movimientos) {
        // All rows share one document id, so the running sequence keeps each movement a separate
        // row.
        int secuencia = 0;
        for (const QString& m : movimientos) {
            // Field 0 is the lot, quoted through LiteralTexto. Field 1 is inserted as raw SQL, so
            // an expression such as 1.0/3 is computed by SQLite. A missing field becomes empty
            // text.
            const QStringList c = m.split(u';');
            SvcData::conexion().Execute(
                QStringLiteral(
                    "INSERT INTO V_MV_STOCK (TC, IdComprobante, Secuencia, IdDeposito, IdArticulo, "
                    "NroLote, IdUnidad, Cantidad) VALUES ('AJ  ', '000100000009X', %1, '0001', "
                    "'TRIGO-PAN                ', %2, 'KG  ', %3)")
                    .arg(++secuencia)
                    .arg(SvcData::LiteralTexto(c.value(0)), c.value(1)));
        }
    }

private slots:
    // Balances are exact at four decimals, lots compare in any case and deposits without their
    // trailing blanks, as on the suite's server.
    void saldoExactoYPlegado_data() {
        QTest::addColumn<QStringList>("movimientos");
        QTest::addColumn<QString>("deposito");
        QTest::addColumn<QString>("lote");
        QTest::addColumn<double>("esperado");
        // Three movements that net to zero must give exactly 0.
        QTest::newRow("lote agotado: +0.1 +0.2 -0.3")
            << QStringList{"L-DEC;0.1", "L-DEC;0.2", "L-DEC;-0.3"} << "0001"
            << "L-DEC" << 0.0;
        QTest::newRow("tercios") << QStringList{"L-TER;0.3333", "L-TER;0.3333", "L-TER;0.3334"} << "0001"
                                 << "L-TER" << 1.0;
        // Each 1.0/3 is held at four decimals, 0.3333, so three of them give 0.9999 rather than 1.
        QTest::newRow("tercios calculados: cada uno a cuatro decimales")
            << QStringList{"L-TER;1.0/3", "L-TER;1.0/3", "L-TER;1.0/3"} << "0001"
            << "L-TER" << 0.9999;
        // Case folding must cover Ñ as well as ASCII letters.
        QTest::newRow("lote con eñe en minúsculas") << QStringList{"LÑ-1;10"} << "0001"
                                                    << "lñ-1" << 10.0;
        QTest::newRow("depósito con blanco final") << QStringList{"L1;10"} << "0001 "
                                                   << "L1" << 10.0;
    }
    void saldoExactoYPlegado() {
        QFETCH(QStringList, movimientos);
        QFETCH(QString, deposito);
        QFETCH(QString, lote);
        BaseDePrueba db;
        OperadorGuion op;
        agregaMovimientos(movimientos);
        ClsCmnCptes c;
        // QTEST fetches the esperado column itself and compares it to the returned balance.
        QTEST(c.ObtieneStock("TRIGO-PAN", deposito, lote, ClsCmnCptes::Ignorar), "esperado");
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // A lot used up to the last decimal is not offered for allotment.
    void loteAgotadoNoSeAsigna() {
        BaseDePrueba db;
        OperadorGuion op;
        agregaMovimientos({"A-AGOTADO;0.1", "A-AGOTADO;0.2", "A-AGOTADO;-0.3"});
        Renglones asignacion;
        // Asking for 1 unit still finds lots to allot, yet none of the returned rows may be the
        // lot whose three movements net to zero.
        QVERIFY(ArticuloTieneLotes("TRIGO-PAN", "'0001'", asignacion, 1));
        for (const RenglonCantidad& r : asignacion)
            QVERIFY2(r.Codigo.trimmed() != QStringLiteral("A-AGOTADO"), qPrintable(r.Codigo));
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    void saldo_data() {
        // Passing the Ignorar marker leaves that filter out of the query.
        const QString I = ClsCmnCptes::Ignorar;
        QTest::addColumn<QString>("articulo");
        QTest::addColumn<QString>("deposito");
        QTest::addColumn<QString>("lote");
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("unidad");
        QTest::addColumn<double>("esperado");
        // With deposit and unit ignored, only deposit 0001 counts: 75000, against 75500 when an
        // empty deposit sums both.
        QTest::newRow("solo articulo: deposito y unidad por defecto")
            << "TRIGO-PAN" << I << I << I << I << 75000.0;
        QTest::newRow("deposito vacio suma todos") << "TRIGO-PAN"
                                                   << "" << I << I << I << 75500.0;
        QTest::newRow("otro deposito") << "TRIGO-PAN"
                                       << "0002" << I << I << I << 500.0;
        // No movements are in TN, so the balance is 0.
        QTest::newRow("otra unidad") << "TRIGO-PAN" << I << I << I << "TN" << 0.0;
        // Both the article and the marker are matched without regard to case.
        QTest::newRow("marcador en minusculas") << "trigo-pan"
                                                << "ignorar"
                                                << "IGNORAR"
                                                << "ignorar"
                                                << "Ignorar" << 75000.0;
        QTest::newRow("lote en todos los depositos") << "TRIGO-PAN" << I << "L-2026-001" << I << I << 30500.0;
        QTest::newRow("lote en un deposito") << "TRIGO-PAN"
                                             << "0001"
                                             << "l-2026-001" << I << I << 30000.0;
        // A blank serial with the lot ignored sums every lot of the article.
        QTest::newRow("solo lotes, serie en blanco: todos sus lotes")
            << "TRIGO-PAN" << I << I << "" << I << 75500.0;
        QTest::newRow("serie") << "CERN-120" << I << I << "CS-0452" << I << 1.0;
        QTest::newRow("series: lote en blanco suma todas") << "CERN-120"
                                                           << "0001"
                                                           << "" << I << I << 3.0;
        QTest::newRow("lote y serie") << "MOTOR-15HP" << I << "M-77"
                                      << "SN-5501" << I << 1.0;
        // Both an unknown article and an empty article give 0.
        QTest::newRow("articulo sin stock") << "AFRECHO" << I << I << I << I << 0.0;
        QTest::newRow("articulo vacio") << "" << I << I << I << I << 0.0;
    }
    void saldo() {
        QFETCH(QString, articulo);
        QFETCH(QString, deposito);
        QFETCH(QString, lote);
        QFETCH(QString, serie);
        QFETCH(QString, unidad);
        QFETCH(double, esperado);
        BaseDePrueba db;
        QVERIFY(db.abierta());
        OperadorGuion op;
        agregaTrigoEnPlanta();
        ClsCmnCptes c;
        QCOMPARE(c.ObtieneStock(articulo, deposito, lote, serie, ClsCmnCptes::Ignorar, unidad), esperado);
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    void devuelveDepositoYUnidadUsados() {
        BaseDePrueba db;
        OperadorGuion op;
        ClsCmnCptes c;
        QString deposito;
        QString unidad;
        // The two pointers receive the deposit and unit actually used. The unit comes back padded
        // to four, as it is stored.
        QCOMPARE(c.ObtieneStock("BOLSA-50", ClsCmnCptes::Ignorar, ClsCmnCptes::Ignorar, ClsCmnCptes::Ignorar,
                                ClsCmnCptes::Ignorar, ClsCmnCptes::Ignorar, &deposito, &unidad),
                 2000.0);
        QCOMPARE(deposito, QStringLiteral("0001"));
        QCOMPARE(unidad, QStringLiteral("UN  "));
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // An article the catalogue does not hold cannot say how it is managed: the error report.
    void loteGrabadoSinRellenoSeEncuentra() {
        // Posting writes lots as typed; the demo rows hold them padded to 25.
        BaseDePrueba db;
        OperadorGuion op;
        // Lot B is stored unpadded. Lowercase with a trailing blank must still find it, just as
        // the plain B does.
        SvcData::conexion().Execute(
            "INSERT INTO V_MV_STOCK (TC, IdComprobante, Secuencia, IdDeposito, IdArticulo, "
            "NroLote, IdUnidad, Cantidad) VALUES ('RMC ', '000100000077X', 1, '0001', "
            "'TRIGO-PAN                ', 'B', 'KG  ', 10)");
        ClsCmnCptes c;
        QCOMPARE(c.ObtieneStock("TRIGO-PAN", "0001", "B", ClsCmnCptes::Ignorar), 10.0);
        QCOMPARE(c.ObtieneStock("TRIGO-PAN", "0001", "b ", ClsCmnCptes::Ignorar), 10.0);
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }
    void articuloDesconocidoPorLote() {
        BaseDePrueba db;
        OperadorGuion op;
        // Answers the error report with Salir. The call then returns 0 and records exactly one
        // error, raised from ObtieneStock.
        op.respondeError(RespuestaError::Salir);
        ClsCmnCptes c;
        QCOMPARE(c.ObtieneStock("NO-EXISTE", ClsCmnCptes::Ignorar, "L1"), 0.0);
        QCOMPARE(op.errores.size(), 1);
        QCOMPARE(op.errores[0].procedimiento, QStringLiteral("ObtieneStock"));
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }
};

QTEST_GUILESS_MAIN(TstSaldoStock)
#include "tst_saldostock.moc"
