// The order number has eight digits: when the next one would need nine, the window says so and
// proposes nothing, so no proposal can name (and a save overwrite) a stored order.
#include "VentanaDePrueba.h"
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"
#include "svclib/SvcData.h"

class TstNumeracionAgotada : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("es_AR"))); }
    void noSeProponeNadaQueExista();
};

void TstNumeracionAgotada::noSeProponeNadaQueExista() {
    BaseDePrueba db;
    QVERIFY(db.abierta());
    // The last number, and the order a proposal cut to eight digits would name.
    for (const QString& id : {QStringLiteral("000399999999X"), QStringLiteral("000310000000X")})
        SvcData::conexion().Execute(
            QStringLiteral("INSERT INTO V_MV_OPHarina (IdOrden, Observaciones) VALUES ('%1', 'guardada')")
                .arg(id));
    OperadorGuion op;
    const QString agotada = QStringLiteral(
        "Se agotó la numeración de órdenes: la última es 000399999999 y el número siguiente no cabe en 8 "
        "cifras.\nNo se propone ningún número. Informe otra sucursal y su número a mano.");
    op.esperaMensaje(agotada);
    VentanaDePrueba v;
    QCOMPARE(v.texto("SUCURSAL") + v.texto("NUMERO") + v.texto("LETRA"), QStringLiteral("0003X"));

    // Confirming the box without a number asks for it instead of loading or creating anything.
    op.esperaMensaje(QStringLiteral("Se debe informar el Campo: NUMERO"));
    v.enter("LETRA");
    QCOMPARE(v.modo(), FrmOPHarina::Modo::Ninguno);

    // Another branch starts its own numbers: the typed identification is kept as a new order.
    v.escribeYEnter("SUCURSAL", "4");
    v.escribeYEnter("NUMERO", "1");
    v.escribeYEnter("LETRA", "X");
    QCOMPARE(v.modo(), FrmOPHarina::Modo::Nuevo);
    QCOMPARE(v.texto("SUCURSAL") + v.texto("NUMERO") + v.texto("LETRA"), QStringLiteral("000400000001X"));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

QTEST_MAIN(TstNumeracionAgotada)
#include "tst_numeracion_agotada.moc"
