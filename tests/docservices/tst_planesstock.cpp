// Every stock query the program runs reads the movements through an index: the balance views by
// article and deposit, the look-ups by document. The statements are the program's own, taken from
// its SQL trace, and SQLite's plan for each is read back.
#include "docservices/ClsCmnCptes.h"
#include "numbering/ConsultasStock.h"
#include "numbering/Numeracion.h"
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"
#include "svclib/SvcData.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

class TstPlanesStock : public QObject {
    Q_OBJECT

private slots:
    // Each stock entry point runs once with SQL tracing on. Every traced SELECT on the movement
    // view or an STK_ object is then replayed under SQLite's EXPLAIN QUERY PLAN, and its steps are
    // checked.
    void consultasDeStockBuscanPorIndice() {
        BaseDePrueba db;
        OperadorGuion op;
        const QString traza = db.dir() + QStringLiteral("/traza.sql");
        // Tracing must be on before the calls below so that their statements reach the file. It is
        // switched off again before the file is read.
        SvcData::estableceTrazaSQL(traza);
        ClsCmnCptes c;
        const QString I = ClsCmnCptes::Ignorar;
        c.ObtieneStock(QStringLiteral("TRIGO-PAN"), QStringLiteral("0001"), QStringLiteral("L-2026-001"), I);
        c.ObtieneStock(QStringLiteral("CERN-120"), QStringLiteral("0001"), I, QStringLiteral("S-0001"));
        c.ObtieneStock(QStringLiteral("TRIGO-PAN"), I, I, I, I, I);
        double saldo = 0;
        ControlStock(QString(), QStringLiteral("BOLSA-50"), QStringLiteral("UN"), saldo);
        Renglones asignacion;
        // The deposit goes in already quoted as an SQL literal.
        ArticuloTieneLotes(QStringLiteral("TRIGO-PAN"), QStringLiteral("'0001'"), asignacion, 10);
        QString sucursal = QStringLiteral("0001"), letra = QStringLiteral("X");
        // Document numbering also reads stock tables, so its statements are checked too.
        AsignarNumeroComprobante(QStringLiteral("PE"), sucursal, letra);
        SvcData::estableceTrazaSQL(QString());

        QFile f(traza);
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        QStringList vistos;
        while (!f.atEnd()) {
            const QString sentencia = QString::fromUtf8(f.readLine()).trimmed();
            // Statements that are not SELECTs, or that touch neither V_MV_STOCK nor an STK_
            // object, are skipped.
            if (!sentencia.startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive) ||
                !sentencia.contains(QRegularExpression(QStringLiteral("V_MV_STOCK|STK_"),
                                                       QRegularExpression::CaseInsensitiveOption)))
                continue;
            QSqlQuery plan(SvcData::conexion().db());
            // Each failure message carries the statement, so a bad trace line names itself.
            QVERIFY2(plan.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sentencia), qPrintable(sentencia));
            QStringList pasos;
            // Column 3 of SQLite's plan output is the human-readable detail of each step.
            while (plan.next())
                pasos << plan.value(3).toString();
            // A SCAN of anything but the view's own grouped rows reads every movement.
            for (const QString& paso : std::as_const(pasos))
                QVERIFY2(!paso.startsWith(QStringLiteral("SCAN ")) ||
                             paso.startsWith(QStringLiteral("SCAN STK_")),
                         qPrintable(sentencia + QStringLiteral("\n  ") + pasos.join(QStringLiteral("\n  "))));
            // Exactly one step must be a SEARCH through IX_Stock_Articulo or UX_Stock_Movimiento.
            // A plan with none or with two fails and prints its steps.
            QVERIFY2(
                pasos.filter(QRegularExpression(QStringLiteral("^SEARCH .* USING (COVERING )?INDEX "
                                                               "(IX_Stock_Articulo|UX_Stock_Movimiento)")))
                        .size() == 1,
                qPrintable(sentencia + QStringLiteral("\n  ") + pasos.join(QStringLiteral("\n  "))));
            // Kept so the final check can prove every expected object was queried at least once.
            vistos << sentencia;
        }
        // Both balance views and the table itself were reached.
        for (const char* objeto : {"STK_SERIES_Y_LOTES", "STK_SALDOS_UNIDADES", "V_MV_STOCK"})
            QVERIFY2(!vistos.filter(QLatin1String(objeto), Qt::CaseInsensitive).isEmpty(), objeto);
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }
};

QTEST_GUILESS_MAIN(TstPlanesStock)
#include "tst_planesstock.moc"
