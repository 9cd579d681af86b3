/*
 * Checks how configuration values are read from the TA_CONFIGURACION table and copied into the
 * shared Global() state. Each test builds a fresh test database with BaseDePrueba and stores
 * values with ponConfiguracion. It then reads them back either one key at a time through Cfg or
 * all together through CargaConfiguracion. An OperadorGuion stands in for the operator: it answers
 * error prompts and records messages and errors, and the test fails if anything unexpected reached
 * it.
 */
#include "session/Configuracion.h"
#include "session/ModGlobal.h"
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"
#include "support/Sentencias.h"
#include "svclib/SvcData.h"

#include <QTest>

class TstConfiguracion : public QObject {
    Q_OBJECT
private slots:
    void cfg_data();
    void cfg();
    void claveConComillaSeLeeSinFallar();
    void fallaSeInformaBajoCfg_data();
    void fallaSeInformaBajoCfg();
    void colores_data();
    void colores();
    void verdades_data();
    void verdades();
};

void TstConfiguracion::cfg_data() {
    // A null QString means ponConfiguracion writes no row at all, which is how the first case
    // tests a missing key.
    QTest::addColumn<QString>("valorGuardado"); // null: no row
    QTest::addColumn<QString>("clavePedida");
    QTest::addColumn<QString>("esperado");
    // A missing row comes back as a single blank, not as an empty string, so callers can tell
    // "absent" apart from a stored "".
    QTest::newRow("sin fila es un blanco") << QString() << "UsaConsultaLike"
                                           << " ";
    QTest::newRow("valor tal cual") << "si"
                                    << "UsaConsultaLike"
                                    << "si";
    // The requested key is trimmed and matched without regard to case: "  usaconsultalike " finds
    // the row saved as "UsaConsultaLike". The stored value is returned as it is, still "SI".
    QTest::newRow("clave sin distinguir mayúsculas ni blancos") << "SI"
                                                                << "  usaconsultalike "
                                                                << "SI";
    QTest::newRow("valor vacío") << ""
                                 << "UsaConsultaLike"
                                 << "";
}

void TstConfiguracion::cfg() {
    QFETCH(QString, valorGuardado);
    QFETCH(QString, clavePedida);
    QFETCH(QString, esperado);
    BaseDePrueba db;
    OperadorGuion op;
    ponConfiguracion(QStringLiteral("UsaConsultaLike"), valorGuardado);
    QCOMPARE(Cfg(clavePedida), esperado);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstConfiguracion::claveConComillaSeLeeSinFallar() {
    BaseDePrueba db;
    OperadorGuion op;
    ponConfiguracion(QStringLiteral("O'Clave"), QStringLiteral("valor"));
    QCOMPARE(Cfg(QStringLiteral("O'Clave")), QStringLiteral("valor"));
    // A key containing quotes that would change the meaning of a quoted query finds no row and
    // gives the blank, so the key is handled as plain data.
    QCOMPARE(Cfg(QStringLiteral("x' OR '1'='1")), QStringLiteral(" "));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstConfiguracion::fallaSeInformaBajoCfg_data() {
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<QString>("esperado");
    // Every answer to the failure ends the lookup without retrying. Salir and Reintentar give "",
    // while Ignorar carries on as if no row existed and gives the blank.
    QTest::newRow("anular devuelve vacío") << int(RespuestaError::Salir) << "";
    QTest::newRow("reintentar no reintenta: sale") << int(RespuestaError::Reintentar) << "";
    QTest::newRow("omitir sigue sin fila") << int(RespuestaError::Ignorar) << " ";
}

void TstConfiguracion::fallaSeInformaBajoCfg() {
    QFETCH(int, respuesta);
    QFETCH(QString, esperado);
    BaseDePrueba db;
    // Dropping the table makes Cfg's query fail, so that the failure has to pass through the
    // operator's error prompt.
    SvcData::conexion().Execute(QStringLiteral("DROP TABLE TA_CONFIGURACION"));
    OperadorGuion op;
    op.respondeError(static_cast<RespuestaError>(respuesta));
    QCOMPARE(Cfg(QStringLiteral("NOMBRE")), esperado);
    QCOMPARE(op.errores.size(), 1);
    // The failure is reported exactly once and is attributed to the procedure name "Cfg".
    QCOMPARE(op.errores[0].procedimiento, QStringLiteral("Cfg"));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstConfiguracion::colores_data() {
    QTest::addColumn<QString>("fondo");
    QTest::addColumn<QString>("letra");
    QTest::addColumn<uint>("colorFondo");
    QTest::addColumn<uint>("colorLetra");
    // Without rows, with "0", or with text that is not a number, the colours fall back to 0xFFFF00
    // for the background and 0 for the text. Only a nonzero numeric value such as "255" is used.
    QTest::newRow("sin filas") << QString() << QString() << 0xFFFF00u << 0u;
    QTest::newRow("cero") << "0"
                          << "0" << 0xFFFF00u << 0u;
    QTest::newRow("valores") << "255"
                             << "65280" << 255u << 65280u;
    QTest::newRow("no numérico") << "azul"
                                 << "rojo" << 0xFFFF00u << 0u;
}

void TstConfiguracion::colores() {
    QFETCH(QString, fondo);
    QFETCH(QString, letra);
    QFETCH(uint, colorFondo);
    QFETCH(uint, colorLetra);
    BaseDePrueba db;
    ponConfiguracion(QStringLiteral("CFondo"), fondo);
    ponConfiguracion(QStringLiteral("CLetra"), letra);
    CargaConfiguracion(QStringLiteral("/opt/molino/"));
    QCOMPARE(Global().ColorFondo, colorFondo);
    QCOMPARE(Global().ColorLetra, colorLetra);
    // CargaConfiguracion appends the file name CVDOCTareas.crv directly to the folder it is given,
    // so that folder must end in '/'.
    QCOMPARE(Global().ArchivoTareas, QStringLiteral("/opt/molino/CVDOCTareas.crv"));
}

void TstConfiguracion::verdades_data() {
    QTest::addColumn<QString>("modulo");
    QTest::addColumn<bool>("moduloActivo");
    QTest::addColumn<QString>("decimales");
    QTest::addColumn<QString>("decimalesGuardados");
    // A missing module flag counts as active. A missing decimal count is kept as the blank that
    // Cfg returns.
    QTest::newRow("ausentes") << QString() << true << QString() << " ";
    // The module flag is trimmed before being tested, so " no " turns the module off.
    // CantidadDecimales keeps the raw text, blanks included.
    QTest::newRow("no con blancos") << " no " << false << " 2 "
                                    << " 2 ";
    QTest::newRow("si") << "SI" << true << "3"
                        << "3";
}

void TstConfiguracion::verdades() {
    QFETCH(QString, modulo);
    QFETCH(bool, moduloActivo);
    QFETCH(QString, decimales);
    QFETCH(QString, decimalesGuardados);
    BaseDePrueba db;
    ponConfiguracion(QStringLiteral("ModuloOrdenDeTrabajo"), modulo);
    ponConfiguracion(QStringLiteral("CantidadDecimales"), decimales);
    CargaConfiguracion(QString());
    QCOMPARE(Global().ModuloOrdenDeTrabajo, moduloActivo);
    QCOMPARE(Global().CantidadDecimales, decimalesGuardados);
}

QTEST_GUILESS_MAIN(TstConfiguracion)
#include "tst_configuracion.moc"
