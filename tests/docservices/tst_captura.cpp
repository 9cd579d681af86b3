// The document services that open a dialog, when the dialog cannot be loaded.
#include "dialogs/lookup/FrmConsComprobantes.h"
#include "docservices/ClsCmnCptes.h"
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

class TstCaptura : public QObject {
    Q_OBJECT
private slots:
    // A lookup whose list cannot be read opens no empty window after "ignore", and answers nothing.
    void consultaQueNoCargaNoSeAbre() {
        BaseDePrueba db;
        OperadorGuion op;
        op.respondeError(RespuestaError::Ignorar);
        int abiertos = 0;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<FrmConsComprobantes*>(QApplication::activeModalWidget())) {
                ++abiertos;
                d->close();
            }
        });
        vigia.start(5);
        ClsCmnCptes c;
        QString respuesta = QStringLiteral("previa");
        c.ConsultaComprobante(QStringLiteral("RM"), respuesta, QStringLiteral("columna_que_no_existe = 1"));
        QCOMPARE(abiertos, 0);
        QCOMPARE(respuesta, QString());
        QCOMPARE(op.errores.size(), 1);
        QCOMPARE(op.errores[0].procedimiento, QStringLiteral("ConsultaComprobante"));
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }
};

QTEST_MAIN(TstCaptura)
#include "tst_captura.moc"
