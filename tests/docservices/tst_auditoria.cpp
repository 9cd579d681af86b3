/*
 * Exercises ClsCmnCptes outside stock posting. ActualizaBuchon writes or returns one audit row in
 * V_MV_CPTEACCIONES, with the action letter taken from its flags and the station from
 * OPHARINA_EQUIPO. EstaRelacionadoAOtroComprobante and ObtieneImporteCptesAsociados look for
 * documents in V_MV_CPTE derived from an RM. ImporteCargosReales sums open charges for an account.
 * ControlDeCargosReales fills a window's Cliente and Matricula properties and opens it by name,
 * through Show or exec. Each database test builds its own BaseDePrueba and OperadorGuion, and ends
 * by requiring no unexpected operator messages.
 */
#include "docservices/ClsCmnCptes.h"
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"
#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

// Reads the first column of the first row as text, then as an integer, so the engine's type for
// COUNT does not matter.
int cuenta(const QString& sql) {
    auto rs = SvcData::AbreRecordset(sql);
    return static_cast<int>(SvcUtil::ValorEntero(SvcUtil::TextoCampo(rs.campo(0))));
}

} // namespace

// A caller's charge-control window, reached only by name.
class VentanaCargos : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Cliente MEMBER cliente)
    Q_PROPERTY(QString Matricula MEMBER matricula)
public:
    // Written through the Cliente and Matricula properties, by name.
    QString cliente, matricula;
    QString visto;
    int modo = 0;
    // Records the mode and the properties as they stand at the call. "C0001/AB123CD" thus proves
    // both were set before Show.
    Q_INVOKABLE void Show(int m) {
        modo = m;
        visto = cliente + u'/' + matricula;
    }
};

// A dialog-like window that offers exec() instead of Show().
class DialogoCargos : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Cliente MEMBER cliente)
    Q_PROPERTY(QString Matricula MEMBER matricula)
public:
    QString cliente, matricula;
    int ejecuciones = 0;
    // Counts calls, so the test can require exactly one.
    Q_INVOKABLE int exec() { return ++ejecuciones; }
};

// Has no Matricula property, so ControlDeCargosReales fails on it with ErrorEjecucion 438.
class SinMatricula : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Cliente MEMBER cliente)
public:
    QString cliente;
    Q_INVOKABLE void Show(int) {}
};

class TstAuditoria : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test, so each audit row's PC column reads "CAJA02".
    void init() { qputenv("OPHARINA_EQUIPO", "CAJA02"); }

    void accionSegunBanderas_data() {
        QTest::addColumn<bool>("alta");
        QTest::addColumn<bool>("modificacion");
        QTest::addColumn<QString>("accion");
        // alta wins over modificacion, and with neither flag set the action is B.
        QTest::newRow("alta") << true << false << "A";
        QTest::newRow("alta y modificación") << true << true << "A";
        QTest::newRow("modificación") << false << true << "M";
        QTest::newRow("ninguna: baja") << false << false << "B";
    }
    void accionSegunBanderas() {
        QFETCH(bool, alta);
        QFETCH(bool, modificacion);
        QFETCH(QString, accion);
        BaseDePrueba db;
        OperadorGuion op;
        ClsCmnCptes c;
        QString sentencia = QStringLiteral("sin tocar");
        // The last flag is false, so the row is written now and sentencia is left as it was. " rm"
        // is trimmed but keeps its case, and "2" is stored as 2.
        c.ActualizaBuchon(QStringLiteral(" rm"), QStringLiteral("000100000007X"), QStringLiteral("2"), alta,
                          modificacion, false, sentencia);
        QCOMPARE(sentencia, QStringLiteral("sin tocar"));
        auto rs = SvcData::AbreRecordset(
            QStringLiteral("SELECT * FROM V_MV_CPTEACCIONES WHERE IdComprobante = '000100000007X'"));
        QVERIFY(!rs.Eof());
        QCOMPARE(rs.campo(QStringLiteral("TC")).toString().trimmed(), QStringLiteral("rm"));
        QCOMPARE(rs.campo(QStringLiteral("IdComplemento")).toInt(), 2);
        QCOMPARE(rs.campo(QStringLiteral("Tipo_accion")).toString(), accion);
        QCOMPARE(rs.campo(QStringLiteral("PC")).toString(), QStringLiteral("CAJA02"));
        QCOMPARE(rs.campo(QStringLiteral("SYSTEMUSER")).toString(), QString());
        // FECHAHORA is text in the shape dd/dd/dd hh:mm.
        QVERIFY(QRegularExpression(QStringLiteral(R"(^\d\d/\d\d/\d\d \d\d:\d\d$)"))
                    .match(rs.campo(QStringLiteral("FECHAHORA")).toString())
                    .hasMatch());
        // Exactly one row per call.
        rs.MoveNext();
        QVERIFY(rs.Eof());
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    void sentenciaDevueltaSinEjecutar() {
        BaseDePrueba db;
        OperadorGuion op;
        ClsCmnCptes c;
        const int antes = cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEACCIONES"));
        QString sentencia;
        // The last flag is true: nothing is stored, and the INSERT text comes back in sentencia.
        c.ActualizaBuchon(QStringLiteral("FC"), QStringLiteral("000100000001A"), QStringLiteral("0"), false,
                          true, true, sentencia);
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEACCIONES")), antes);
        // Usuario is the login from USER, falling back to USERNAME, as a quoted literal.
        const QString usuario =
            SvcData::LiteralTexto(qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME")));
        const QRegularExpression forma(QStringLiteral("^INSERT INTO V_MV_CPTEACCIONES \\(TC, IdComprobante, "
                                                      "IdComplemento, Tipo_accion, FECHAHORA, Usuario, PC, "
                                                      "SYSTEMUSER\\) VALUES \\('FC  ', '000100000001A', 0, "
                                                      "'M', '\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d', ") +
                                       QRegularExpression::escape(usuario) +
                                       QStringLiteral(", 'CAJA02', ''\\)$"));
        QVERIFY2(forma.match(sentencia).hasMatch(), qPrintable(sentencia));
        // The caller runs it later, and it is a valid statement.
        SvcData::conexion().Execute(sentencia);
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEACCIONES")), antes + 1);
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    void comillasNoCambianLaSentencia() {
        BaseDePrueba db;
        OperadorGuion op;
        ClsCmnCptes c;
        QString sentencia;
        // Within the column's 13 characters: servers refuse longer codes.
        const QString clave = QStringLiteral("01');DELETE--");
        // The key holds a quote and the complement holds extra words. Exactly one row matches the
        // key, and V_MV_CPTE keeps its rows.
        c.ActualizaBuchon(QStringLiteral("RM"), clave, QStringLiteral("0 OR 1=1"), true, false, false,
                          sentencia);
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE IdComprobante = ") +
                        SvcData::LiteralTexto(clave)),
                 1);
        QVERIFY(cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE")) > 0);
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    void escrituraFallidaEsSilenciosa() {
        BaseDePrueba db;
        OperadorGuion op;
        // With the table gone the insert fails, and no error reaches the operator.
        SvcData::conexion().Execute(QStringLiteral("DROP TABLE V_MV_CPTEACCIONES"));
        ClsCmnCptes c;
        QString sentencia;
        c.ActualizaBuchon(QStringLiteral("RM"), QStringLiteral("000100000001X"), QStringLiteral("0"), true,
                          false, false, sentencia);
        QVERIFY(op.errores.isEmpty());
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    void relacionados_data() {
        QTest::addColumn<QString>("tc");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("complemento");
        QTest::addColumn<bool>("conAnulados");
        QTest::addColumn<bool>("relacionado");
        QTest::newRow("factura válida") << "RM"
                                        << "000100000001X"
                                        << "0" << false << true;
        // Type and key are trimmed and matched regardless of case.
        QTest::newRow("factura válida, con anulados") << "rm "
                                                      << " 000100000001X "
                                                      << "0" << true << true;
        // Document 2 has only annulled derived documents, so it counts as related only when
        // conAnulados is set.
        QTest::newRow("sólo una anulada") << "RM"
                                          << "000100000002X"
                                          << "0" << false << false;
        QTest::newRow("sólo una anulada, con anulados") << "RM"
                                                        << "000100000002X"
                                                        << "0" << true << true;
        QTest::newRow("otro complemento") << "RM"
                                          << "000100000001X"
                                          << "1" << true << false;
        QTest::newRow("nada deriva") << "FC"
                                     << "000100000001A"
                                     << "0" << true << false;
        QTest::newRow("clave con comilla") << "RM"
                                           << "0001' OR '1'='1"
                                           << "0" << true << false;
    }
    void relacionados() {
        QFETCH(QString, tc);
        QFETCH(QString, clave);
        QFETCH(QString, complemento);
        QFETCH(bool, conAnulados);
        QFETCH(bool, relacionado);
        BaseDePrueba db;
        OperadorGuion op;
        ClsCmnCptes c;
        QCOMPARE(c.EstaRelacionadoAOtroComprobante(tc, clave, complemento, conAnulados), relacionado);
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    void importeAsociados_data() {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("importe");
        QTest::newRow("una factura") << "000100000001X"
                                     << "58080";
        QTest::newRow("sólo anuladas") << "000100000002X"
                                       << "0";
        QTest::newRow("nada deriva") << "000100000099X"
                                     << "0";
        QTest::newRow("clave con comilla") << "0001' OR '1'='1"
                                           << "0";
    }
    void importeAsociados() {
        QFETCH(QString, clave);
        QFETCH(QString, importe);
        BaseDePrueba db;
        OperadorGuion op;
        ClsCmnCptes c;
        // Only valid derived documents add up: key 1 gives 58080, and key 2, whose derived ones
        // are annulled, gives 0.
        QCOMPARE(c.ObtieneImporteCptesAsociados(QStringLiteral("RM"), clave).aTexto(), importe);
        // Two valid derived documents add up.
        SvcData::conexion().Execute(
            QStringLiteral("INSERT INTO V_MV_CPTE (ID, TC, IdComprobante, IdComplemento, Importe, Anulada, "
                           "TCOrigen, ComprobanteOrigen, "
                           "ComplementoOrigen) VALUES (90, 'FC  ', '000100000090A', 0, 0.25, 0, 'RM  ', "
                           "'000100000001X', 0)"));
        // The 0.25 document derives from key 1 only, so only that row's total changes: 58080 +
        // 0.25 = 58080.25.
        if (clave == QStringLiteral("000100000001X"))
            QCOMPARE(c.ObtieneImporteCptesAsociados(QStringLiteral("RM"), clave).aTexto(),
                     QStringLiteral("58080.25"));
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    void cargosReales_data() {
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<QString>("importe");
        // " C0001 " is trimmed, and its two open charges sum to 43000.25.
        QTest::newRow("dos cargos abiertos") << " C0001 "
                                             << "43000.25";
        QTest::newRow("saldados") << "C0002"
                                  << "0";
        QTest::newRow("sin cargos") << "C0099"
                                    << "0";
        QTest::newRow("cuenta con comilla") << "C0001' OR '1'='1"
                                            << "0";
    }
    void cargosReales() {
        QFETCH(QString, cuenta);
        QFETCH(QString, importe);
        BaseDePrueba db;
        OperadorGuion op;
        ClsCmnCptes c;
        QCOMPARE(c.ImporteCargosReales(cuenta).aTexto(), importe);
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    void cargosRealesFallaSeInforma() {
        BaseDePrueba db;
        OperadorGuion op;
        // With the charges table gone, the result is a default Numerico, and one error is
        // reported, named "ImporteCargosReales@".
        SvcData::conexion().Execute(QStringLiteral("DROP TABLE V_MV_CargosAplicados"));
        op.respondeError(RespuestaError::Salir);
        ClsCmnCptes c;
        QCOMPARE(c.ImporteCargosReales(QStringLiteral("C0001")), Numerico());
        QCOMPARE(op.errores.size(), 1);
        QCOMPARE(op.errores.first().procedimiento, QStringLiteral("ImporteCargosReales@"));
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // No database is needed here: each window only records what it received.
    void ventanaDeCargos() {
        ClsCmnCptes c;
        VentanaCargos v;
        c.ControlDeCargosReales(&v, QStringLiteral("C0001"), QStringLiteral("AB123CD"));
        QCOMPARE(v.visto, QStringLiteral("C0001/AB123CD"));
        QCOMPARE(v.modo, 1);

        DialogoCargos d;
        // A window without Show falls back to exec, after both properties are set.
        c.ControlDeCargosReales(&d, QStringLiteral("C0002"), QStringLiteral("AC987ZX"));
        QCOMPARE(d.cliente, QStringLiteral("C0002"));
        QCOMPARE(d.matricula, QStringLiteral("AC987ZX"));
        QCOMPARE(d.ejecuciones, 1);

        SinMatricula s;
        try {
            c.ControlDeCargosReales(&s, QStringLiteral("C0001"), QStringLiteral("X"));
            QFAIL("a window without Matricula must fail");
        } catch (const ErrorEjecucion& e) {
            QCOMPARE(e.numero(), 438);
        }
    }
};

QTEST_GUILESS_MAIN(TstAuditoria)
#include "tst_auditoria.moc"
