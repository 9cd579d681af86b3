// Values reach the engine only as literals: the order's statements, sent through the driver
// (which hands SQLite UTF-16), with hostile values in adjacent fields, change that order's
// fields and nothing else, or are refused before anything is sent.
#include "order/datos/OrdenOP.h"
#include "support/BaseDePrueba.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/SvcData.h"

#include <QTest>

#include <sqlite3.h>

namespace {

const QString kOrden = QStringLiteral("000300000099X");

QStringList tabla() {
    QStringList filas;
    auto rs = SvcData::AbreRecordset(QStringLiteral("SELECT * FROM V_MV_OPHarina ORDER BY IdOrden"));
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList campos;
        for (int i = 0; i < rs.cantidadCampos(); ++i)
            campos << rs.campo(i).toString();
        filas << campos.join(u'|');
    }
    return filas;
}

QStringList campos(const QString& columnas) {
    auto rs = SvcData::AbreRecordset(
        QStringLiteral("SELECT %1 FROM V_MV_OPHarina WHERE IdOrden = '%2'").arg(columnas, kOrden));
    QStringList r;
    for (int i = 0; i < rs.cantidadCampos(); ++i)
        r << rs.campo(i).toString();
    return r;
}

// The literal as SQLite reads it when the driver hands it over in UTF-16: the value it stands
// for, or the engine's error; `resto` gets whatever followed the first statement.
QString leidoPorElMotor(const QString& literal, QString& resto) {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    const QString sql = QStringLiteral("SELECT ") + literal;
    sqlite3_stmt* st = nullptr;
    const void* cola = nullptr;
    QString r;
    if (sqlite3_prepare16_v2(db, sql.utf16(), static_cast<int>(sql.size() * 2), &st, &cola) != SQLITE_OK) {
        r = QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
    } else if (sqlite3_step(st) == SQLITE_ROW) {
        r = QString::fromUtf16(static_cast<const char16_t*>(sqlite3_column_text16(st, 0)),
                               sqlite3_column_bytes16(st, 0) / 2);
        const auto* fin = reinterpret_cast<const char16_t*>(sql.utf16()) + sql.size();
        resto =
            QString::fromUtf16(static_cast<const char16_t*>(cola), fin - static_cast<const char16_t*>(cola));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return r;
}

} // namespace

class TstLiterales : public QObject {
    Q_OBJECT
private slots:
    void ningunValorCambiaLaSentencia_data();
    void ningunValorCambiaLaSentencia();
};

void TstLiterales::ningunValorCambiaLaSentencia_data() {
    QTest::addColumn<QString>("primero");
    QTest::addColumn<QString>("segundo");
    QTest::addColumn<bool>("rechazado");
    const QString emoji = QStringLiteral("ABCDEFGHIJKLMN") + QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("emoji cortado a la mitad") << emoji.left(15) << ",anulado=1 --" << true;
    QTest::newRow("mitad baja suelta") << emoji.right(1) + QStringLiteral("A") << "',anulado=1 --" << true;
    QTest::newRow("nulo en el medio")
        << QStringLiteral("AB") + QChar(u'\0') + QStringLiteral("C") << ",anulado=1 --" << true;
    QTest::newRow("emoji entero") << emoji << ",anulado=1 --" << false;
    QTest::newRow("comillas") << "O'Brien''"
                              << "'; UPDATE V_MV_OPHarina SET anulado=1; --" << false;
    QTest::newRow("comentarios y barras") << "/* \\"
                                          << "*/ --" << false;
    QTest::newRow("acentos y letras de otros alfabetos") << "ñandú" << QString::fromUtf8("Ωмир漢字") << false;
}

void TstLiterales::ningunValorCambiaLaSentencia() {
    QFETCH(QString, primero);
    QFETCH(QString, segundo);
    QFETCH(bool, rechazado);
    // Each value as a literal, read by the engine: the value itself and nothing after it.
    for (const QString& valor : {primero, segundo}) {
        QString literal;
        try {
            literal = SvcData::LiteralSQL(valor, QStringLiteral("'"));
        } catch (const ErrorEjecucion&) {
            QVERIFY2(rechazado && valor == primero, "a valid text was refused");
            continue;
        }
        QString resto;
        QCOMPARE(leidoPorElMotor(literal, resto), valor);
        QCOMPARE(resto, QString());
    }
    BaseDePrueba base;
    QVERIFY(base.abierta());
    Orden c;
    c.id = kOrden;
    c.fechaEmision = Orden::Dia(QStringLiteral("01/12/2026"));
    c.observaciones = QStringLiteral("original");
    c.destinos[0] = {QStringLiteral("C0001"), Numerico::desdeEntero(1), {}};
    QCOMPARE(OrdenOP::GrabaNueva(c), 1);
    const QStringList antes = tabla();

    // The two values side by side in the header and in two destination rows.
    c.tipoDeHarina = primero;
    c.diaMezcla = Orden::Dia(segundo);
    c.observaciones = primero;
    c.destinos[0] = {primero, Numerico::desdeEntero(1), {}};
    c.destinos[1] = {segundo, Numerico::desdeEntero(2), {}};
    c.destinos[2] = {QStringLiteral("C0003"), Numerico::desdeEntero(3), {}};
    bool fueRechazado = false;
    try {
        OrdenOP::GrabaCambios(c);
    } catch (const ErrorEjecucion& e) {
        fueRechazado = true;
        QVERIFY2(e.descripcion().contains(QStringLiteral("no es válido")), qPrintable(e.descripcion()));
    }
    QCOMPARE(fueRechazado, rechazado);
    const QStringList despues = tabla();
    QCOMPARE(despues.size(), antes.size());
    if (rechazado) {
        QCOMPARE(despues, antes);
        return;
    }
    // Every other order as it was; this one holds exactly the values given.
    for (int i = 0; i < antes.size(); ++i)
        if (!antes[i].startsWith(kOrden)) QCOMPARE(despues[i], antes[i]);
    QCOMPARE(campos(QStringLiteral("TipoDeHarina, DiaMezcla, Observaciones, CliDestino1, CliDestino2, "
                                   "CliDestino3, anulado")),
             (QStringList{BaseDePrueba::comoSeGuarda(QStringLiteral("TipoDeHarina"), primero.trimmed()),
                          segundo, primero.trimmed(),
                          BaseDePrueba::comoSeGuarda(QStringLiteral("CliDestino1"), primero.trimmed()),
                          BaseDePrueba::comoSeGuarda(QStringLiteral("CliDestino2"), segundo.trimmed()),
                          QStringLiteral("C0003"), QStringLiteral("0")}));
}

QTEST_GUILESS_MAIN(TstLiterales)
#include "tst_literales.moc"
