// Document numbering: catalogue reads, free keys against posted movements, writing the last
// number back, accounting equivalences and the letter rule.
#include "numbering/Numeracion.h"
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"
#include "support/Sentencias.h"
#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"

#include <QTest>

namespace {

// A type "ZZ" in V_TA_CPTE with the given letters and X numbering.
void tipoZZ(const QString& letras, int sucursalX, int ultimoX) {
    // Type ZZ gets fixed A numbering (branch 7, last number 900) and the caller's X numbering. A
    // null letras becomes SQL NULL, unlike an empty one. ModificaNumeracion is 'NO'.
    ejecuta(QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO, SISTEMA, Letras, A_SUC_DEFAULT, A_ULTIMO_NRO, "
                           "X_SUC_DEFAULT, X_ULTIMO_NRO, "
                           "ModificaNumeracion, ES) VALUES ('ZZ  ', 'STOCK', %1, 7, 900, %2, %3, 'NO', 'S')")
                .arg(letras.isNull() ? QStringLiteral("NULL") : SvcData::LiteralTexto(letras))
                .arg(sucursalX)
                .arg(ultimoX));
}

void movimiento(const QString& tc, const QString& clave) {
    // Posts one AFRECHO movement under the type, padded to 4 characters, and the key exactly as
    // given.
    ejecuta(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IdComprobante, Secuencia, IdArticulo, Cantidad) "
                           "VALUES (%1, %2, 1, 'AFRECHO', 1)")
                .arg(SvcData::LiteralTexto(SvcUtil::AnchoFijo(tc, 4)), SvcData::LiteralTexto(clave)));
}

// Reads one column as text from the catalogue row whose CODIGO is the code padded to 4 characters.
QString valorCatalogo(const QString& tabla, const QString& columna, const QString& codigo) {
    return SvcUtil::TextoCampo(
        SvcData::BuscaValor(tabla, SvcUtil::AnchoFijo(codigo, 4), QStringLiteral("CODIGO"), columna));
}

} // namespace

class TstNumeracion : public QObject {
    Q_OBJECT

private slots:
    // Company 1 gets A with counterpart 1 or 2 and B with 5. Company 6 gets C. An empty or
    // non-numeric company gets C. An empty counterpart with company 1 gets A. " 1 RI" and "3
    // monotributo" are read as 1 and 3 and give B.
    void letra_data() {
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QString>("contraparte");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("1 y 1") << "1"
                               << "1"
                               << "A";
        QTest::newRow("1 y 2") << "1"
                               << "2"
                               << "A";
        QTest::newRow("1 y 5") << "1"
                               << "5"
                               << "B";
        QTest::newRow("6 y 1") << "6"
                               << "1"
                               << "C";
        QTest::newRow("empresa vacia") << ""
                                       << "1"
                                       << "C";
        QTest::newRow("contraparte vacia") << "1"
                                           << ""
                                           << "A";
        QTest::newRow("texto que empieza con numero") << " 1 RI"
                                                      << "3 monotributo"
                                                      << "B";
        QTest::newRow("empresa no numerica") << "RI"
                                             << "1"
                                             << "C";
    }
    void letra() {
        QFETCH(QString, empresa);
        QFETCH(QString, contraparte);
        QFETCH(QString, esperada);
        QCOMPARE(ObtenerLetraComprobante(empresa, contraparte), esperada);
    }

    // Leading blanks are skipped and reading stops at the first character that cannot continue a
    // number: "12abc" gives 12 and "2.5x" gives 2.5. Text that starts with a letter gives 0, and
    // so does an empty string.
    void valorDeTexto_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("valor");
        QTest::newRow("vacio") << "" << 0.0;
        QTest::newRow("blancos delante") << "   42" << 42.0;
        QTest::newRow("numero y texto") << "12abc" << 12.0;
        QTest::newRow("texto") << "abc12" << 0.0;
        QTest::newRow("decimales con punto") << "2.5x" << 2.5;
        QTest::newRow("negativo") << "-3" << -3.0;
        QTest::newRow("ceros a la izquierda") << "00000041" << 41.0;
    }
    void valorDeTexto() {
        QFETCH(QString, texto);
        QFETCH(double, valor);
        QCOMPARE(ValorDeTexto(texto), valor);
    }

    void equivalencia() {
        BaseDePrueba db;
        OperadorGuion op;
        ponConfiguracion("EQU_FC", "  FA ");
        ponConfiguracion("EQU_RM", "RE");
        // The setting is stored as "  FA " and comes back trimmed. The requested type " fc " is
        // matched after trimming and in any case.
        QCOMPARE(ObtenerEquivalenciaContable(" fc "), QStringLiteral("FA"));
        QCOMPARE(ObtenerEquivalenciaContable("RM"), QString()); // not an accounting type
        QCOMPARE(ObtenerEquivalenciaContable("NC"), QString()); // accounting type without a setting
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // With Letras "AX" and no letter asked, the first letter, A, is used, and its numbering (7 and
    // 900) comes back padded to 4 and 8 digits. Null Letras with a blank letter falls to X, which
    // reads 1 and 41 as "0001" and "00000041". A letter that is given is kept.
    void leeCatalogo_data() {
        QTest::addColumn<QString>("letras");
        QTest::addColumn<QString>("letraPedida");
        QTest::addColumn<QString>("sucursal");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("letra");
        QTest::newRow("letra vacia: primera de Letras") << "AX"
                                                        << ""
                                                        << "0007"
                                                        << "00000900"
                                                        << "A";
        QTest::newRow("Letras Null: X") << QString() << " "
                                        << "0001"
                                        << "00000041"
                                        << "X";
        QTest::newRow("letra dada se conserva") << "AX"
                                                << "X "
                                                << "0001"
                                                << "00000041"
                                                << "X";
    }
    void leeCatalogo() {
        QFETCH(QString, letras);
        QFETCH(QString, letraPedida);
        BaseDePrueba db;
        OperadorGuion op;
        tipoZZ(letras, 1, 41);
        // The placeholder "x" values show every output is overwritten. modifica goes from true to
        // false, matching the catalogue's 'NO'.
        QString sucursal = "x", numero = "x", letra = letraPedida;
        bool modifica = true;
        // The type is asked for in lower case and the ZZ row is still found.
        Obtener_Nro_Comprobante("zz", sucursal, numero, letra, modifica);
        QTEST(sucursal, "sucursal");
        QTEST(numero, "numero");
        QTEST(letra, "letra");
        QCOMPARE(modifica, false);
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    void tipoDesconocido() {
        BaseDePrueba db;
        OperadorGuion op;
        QString sucursal = "0001", numero = "1", letra = "A";
        bool modifica = true;
        // For a type with no catalogue row, all three strings are cleared and modifica keeps its
        // value.
        Obtener_Nro_Comprobante("QQ", sucursal, numero, letra, modifica);
        QVERIFY(sucursal.isEmpty() && numero.isEmpty() && letra.isEmpty());
        QCOMPARE(modifica, true);
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // With an accounting equivalence and a TA_Comprobantes row the numbering comes from there.
    void numeracionContable_data() {
        QTest::addColumn<QString>("equivalencia");
        QTest::addColumn<QString>("letraPedida");
        QTest::addColumn<QString>("sucursal");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("letra");
        // C's last number is set to 0 and reads as 1. Asking for B when Letras holds only "C"
        // yields C. Without the setting the numbering comes from V_TA_CPTE's FC row instead: 0001,
        // 874 and B.
        QTest::newRow("contable, numero 0 se lee 1") << "FA"
                                                     << "C"
                                                     << "0003"
                                                     << "00000001"
                                                     << "C";
        QTest::newRow("contable, letra fuera de Letras de una letra") << "FA"
                                                                      << "B"
                                                                      << "0003"
                                                                      << "00000001"
                                                                      << "C";
        QTest::newRow("sin equivalencia: V_TA_CPTE") << ""
                                                     << "B"
                                                     << "0001"
                                                     << "00000874"
                                                     << "B";
    }
    void numeracionContable() {
        QFETCH(QString, equivalencia);
        QFETCH(QString, letraPedida);
        BaseDePrueba db;
        OperadorGuion op;
        if (!equivalencia.isEmpty()) ponConfiguracion("EQU_FC", equivalencia);
        // The accounting row is given a system other than the one V_TA_CPTE's type belongs to,
        // with C as its only letter and C numbering of branch 3, last number 0.
        ejecuta("UPDATE TA_Comprobantes SET SISTEMA = 'OTRO', Letras = 'C', C_SUC_DEFAULT = 3, C_ULTIMO_NRO "
                "= 0 WHERE CODIGO = 'FC  '");
        QString sucursal, numero, letra = letraPedida;
        bool modifica = false;
        Obtener_Nro_Comprobante("FC", sucursal, numero, letra, modifica);
        QTEST(sucursal, "sucursal");
        QTEST(numero, "numero");
        QTEST(letra, "letra");
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    void contableLetras() {
        BaseDePrueba db;
        OperadorGuion op;
        ejecuta("UPDATE TA_Comprobantes SET Letras = 'AC', C_SUC_DEFAULT = 2, C_ULTIMO_NRO = 15 WHERE CODIGO "
                "= 'FC'");
        ejecuta("UPDATE TA_Comprobantes SET B_SUC_DEFAULT = 4, B_ULTIMO_NRO = 9 WHERE CODIGO = 'FC  '");
        QString sucursal, numero, letra = "B";
        // With Letras "AC", a letter outside it (B) is kept and B's own numbering, 4 and 9, is
        // read.
        Obtener_Nro_Comprobante_Contable("FC", sucursal, numero, letra);
        QCOMPARE(sucursal + numero + letra, QStringLiteral("000400000009B")); // "B" not in "AC": kept
        ejecuta("UPDATE TA_Comprobantes SET Letras = 'A' WHERE CODIGO = 'FC  '");
        letra = "B";
        // With Letras holding only "A", the asked B is replaced by A and A's numbering is read.
        Obtener_Nro_Comprobante_Contable("FC", sucursal, numero, letra);
        QCOMPARE(sucursal + numero + letra, QStringLiteral("000100001520A"));
        letra = "";
        // An unknown type gives 1, 1 and X, unpadded, rather than the cleared strings
        // Obtener_Nro_Comprobante leaves.
        Obtener_Nro_Comprobante_Contable("QQ", sucursal, numero, letra);
        QCOMPARE(QStringList({sucursal, numero, letra}), QStringList({"1", "1", "X"}));
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    void asigna_data() {
        QTest::addColumn<QStringList>("movimientos");
        QTest::addColumn<QString>("esperada");
        // The catalogue's 0001 and 41, with no movement posted, is free as it stands. With posted
        // keys, the highest number in branch 0001 with letter X is 57, so the answer is 58. Branch
        // 0002's 99 and letter A's 90 are ignored.
        QTest::newRow("numero del catalogo libre") << QStringList{} << "000100000041X";
        QTest::newRow("usado: el mayor posteado + 1")
            << QStringList{"000100000041X", "000100000057X", "000200000099X", "000100000090A"}
            << "000100000058X";
        // A key posted under another type (RM) does not block the ZZ key.
        QTest::newRow("usado por otro tipo no cuenta") << QStringList{"RM:000100000041X"} << "000100000041X";
        // the letter compares as the key does, in any case
        QTest::newRow("letra en minúscula: el mayor posteado + 1")
            << QStringList{"x:000100000041X", "x:000100000057X"} << "000100000058x";
    }
    void asigna() {
        QFETCH(QStringList, movimientos);
        BaseDePrueba db;
        OperadorGuion op;
        tipoZZ("X", 1, 41);
        QString letra = "X";
        // A prefix longer than one character before ':' names another type. A one-character prefix
        // is the letter to ask for, with the movement posted as ZZ. Without ':' the key is posted
        // as ZZ. The key is whatever follows the last ':'.
        for (const QString& m : movimientos) {
            const QString antes = m.section(u':', 0, 0);
            const bool otroTipo = m.contains(u':') && antes.size() > 1;
            if (m.contains(u':') && !otroTipo) letra = antes;
            movimiento(otroTipo ? antes : "ZZ", m.section(u':', -1));
        }
        // The branch passed in, "0009", is replaced by the catalogue's 0001.
        QString sucursal = "0009";
        QTEST(AsignarNumeroComprobante("ZZ", sucursal, letra), "esperada");
        QCOMPARE(sucursal, QStringLiteral("0001"));
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    void actualiza_data() {
        QTest::addColumn<QString>("sucursal");
        QTest::addColumn<bool>("genera");
        QTest::addColumn<QString>("ultimo");
        QTest::addColumn<QString>("sentencia");
        // With genera false and branch 0001, 58 is written. Branch 0002 neither writes nor builds,
        // so sql keeps "previa". Branch "1" with genera true builds the statement and writes
        // nothing: "1" stands for 0001, and the system " STOCK " is trimmed. The built statement
        // replaces sql and starts with a blank.
        QTest::newRow("escribe") << "0001" << false << "58"
                                 << "previa";
        QTest::newRow("otra sucursal no escribe") << "0002" << false << "41"
                                                  << "previa";
        QTest::newRow("otra sucursal no genera") << "0002" << true << "41"
                                                 << "previa";
        QTest::newRow("genera la sentencia")
            << "1" << true << "41"
            << " UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 58 WHERE CODIGO = 'ZZ  ' AND SISTEMA = 'STOCK'";
    }
    void actualiza() {
        QFETCH(QString, sucursal);
        QFETCH(bool, genera);
        BaseDePrueba db;
        OperadorGuion op;
        tipoZZ("X", 1, 41);
        QString letra = "X", sql = "previa";
        ActualizarNumeroComprobante("ZZ", " STOCK ", sucursal, "58", letra, genera, sql);
        QTEST(valorCatalogo("V_TA_CPTE", "X_ULTIMO_NRO", "ZZ"), "ultimo");
        QTEST(sql, "sentencia");
        // The modification timestamp is set only when a number was written.
        const bool escribio = !genera && sucursal == "0001";
        QCOMPARE(valorCatalogo("V_TA_CPTE", "fechahora_modificacion", "ZZ").isEmpty(), !escribio);
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // Two stations write their numbers in the other order: the later, lower one leaves the
    // higher in place.
    void actualizaNoRetrocede() {
        BaseDePrueba db;
        OperadorGuion op;
        tipoZZ("X", 1, 41);
        QString letra = "X", sql;
        ActualizarNumeroComprobante("ZZ", "STOCK", "0001", "58", letra, false, sql);
        ActualizarNumeroComprobante("ZZ", "STOCK", "0001", "50", letra, false, sql);
        QCOMPARE(valorCatalogo("V_TA_CPTE", "X_ULTIMO_NRO", "ZZ"), QStringLiteral("58"));
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // A number that is none is reported under the lookup's name and nothing is written or built.
    void actualizaNumeroNoNumerico_data() {
        QTest::addColumn<bool>("genera");
        QTest::newRow("escribiendo") << false;
        QTest::newRow("generando") << true;
    }
    void actualizaNumeroNoNumerico() {
        QFETCH(bool, genera);
        BaseDePrueba db;
        OperadorGuion op;
        // Ignorar lets the call carry on past the reported error so its results can be checked.
        op.respondeError(RespuestaError::Ignorar);
        tipoZZ("X", 1, 41);
        QString letra = "X", sql = "previa";
        ActualizarNumeroComprobante("ZZ", "STOCK", "0001", "abc", letra, genera, sql);
        QCOMPARE(valorCatalogo("V_TA_CPTE", "X_ULTIMO_NRO", "ZZ"), QStringLiteral("41"));
        QVERIFY(valorCatalogo("V_TA_CPTE", "fechahora_modificacion", "ZZ").isEmpty());
        QCOMPARE(sql, QStringLiteral("previa"));
        // "abc" produces exactly one error, number 13, under the name ConsultaComprobante. Nothing
        // is written and sql stays "previa".
        QCOMPARE(op.errores.size(), 1);
        QCOMPARE(op.errores[0].procedimiento, QStringLiteral("ConsultaComprobante"));
        QCOMPARE(op.errores[0].numero, 13);
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    void actualizaTablaContable() {
        BaseDePrueba db;
        OperadorGuion op;
        // NC asked with an empty letter comes back with X, and since NC has no X numbering, sql is
        // left as it was.
        QString letra = "", sql = "previa";
        ActualizarNumeroComprobante("NC", "VENTAS", "1", "62", letra, true, sql);
        QCOMPARE(letra, QStringLiteral("X")); // no X numbering for NC: nothing built
        QCOMPARE(sql, QStringLiteral("previa"));
        letra = "a";
        // A lowercase letter goes into the column name just as given.
        ActualizarNumeroComprobante("NC", "VENTAS", "1", "62", letra, true, sql);
        QCOMPARE(sql,
                 QStringLiteral(
                     " UPDATE V_TA_CPTE SET a_ULTIMO_NRO = 62 WHERE CODIGO = 'NC  ' AND SISTEMA = 'VENTAS'"));
        // Once the V_TA_CPTE row is gone, the number and the modification timestamp are written to
        // TA_Comprobantes.
        ejecuta("DELETE FROM V_TA_CPTE WHERE CODIGO = 'NC  '");
        letra = "A";
        ActualizarNumeroComprobante("NC", "VENTAS", "1", "62", letra, false, sql);
        QCOMPARE(valorCatalogo("TA_Comprobantes", "A_ULTIMO_NRO", "NC"), QStringLiteral("62"));
        QVERIFY(!valorCatalogo("TA_Comprobantes", "fechahora_modificacion", "NC").isEmpty());
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    void actualizaSinCatalogo() {
        BaseDePrueba db;
        OperadorGuion op;
        // PE has no catalogue row, so the call shows a message titled ATENCION and leaves sql
        // alone. esperaMensaje declares that message in advance so sinSorpresas still passes.
        op.esperaMensaje(
            "Error en grabación del Comprobante, no se ha encontrado el comprobante configurado");
        QString letra = "X", sql = "previa";
        ActualizarNumeroComprobante("PE", "VENTAS", "1", "2", letra, true, sql);
        QCOMPARE(sql, QStringLiteral("previa"));
        QCOMPARE(op.mensajes.value(0).titulo, QStringLiteral("ATENCION"));
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // Texts spliced into the statements cannot change them.
    void comillasNoCambianSentencias() {
        BaseDePrueba db;
        OperadorGuion op;
        op.esperaMensaje(
            "Error en grabación del Comprobante, no se ha encontrado el comprobante configurado");
        QString letra = "X", sql = "previa";
        // A system holding quotes matches no row and gets the same not-found message, with no
        // statement built.
        ActualizarNumeroComprobante("PE", "STOCK' OR '1'='1", "1", "5", letra, true, sql);
        QCOMPARE(sql, QStringLiteral("previa"));
        QString sucursal;
        letra = "X";
        // A number holding a statement is rejected with one error, and sql is unchanged.
        op.respondeError(RespuestaError::Salir);
        ActualizarNumeroComprobante("PE", "STOCK", "1", "5; DELETE FROM V_TA_CPTE", letra, true, sql);
        QCOMPARE(sql, QStringLiteral("previa"));
        QCOMPARE(op.errores.size(), 1);
        // A type holding quotes comes back empty, the same as any unknown type.
        QCOMPARE(AsignarNumeroComprobante("PE' OR ''='", sucursal, letra), QString()); // an unknown type
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }
};

QTEST_GUILESS_MAIN(TstNumeracion)
#include "tst_numeracion.moc"
