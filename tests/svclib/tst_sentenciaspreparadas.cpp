// Insertions prepared once and run with bound values: the values the literals stand for, rows
// equal to what the statement text stores, and failures as Execute raises them.
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/SentenciasPreparadas.h"
#include "svclib/SvcData.h"

#include <QTest>

namespace {

// "value|type" of each column of the rows whose Observaciones is `marca`, in key order.
QStringList filas(const QString& marca) {
    // SQLite's `NULL || '|'` is NULL, so Silo1 is wrapped in ifnull to keep its row readable as
    // '-' while typeof still reports the stored type; the marca goes through LiteralTexto so it is
    // quoted as text.
    auto rs = SvcData::AbreRecordset(
        QStringLiteral(
            "SELECT TipoDeHarina || '|' || typeof(TipoDeHarina), Cantidad || '|' || typeof(Cantidad), "
            "CantidadTrigo || '|' || typeof(CantidadTrigo), anulado || '|' || typeof(anulado), "
            "ifnull(Silo1, '-') || '|' || typeof(Silo1) FROM V_MV_OPHarina WHERE Observaciones = %1 "
            "ORDER BY IdOrden")
            .arg(SvcData::LiteralTexto(marca)));
    // The result is flat, five entries per row, so two matching rows give ten strings.
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext())
        for (int i = 0; i < 5; ++i)
            r << rs.campo(i).toString();
    return r;
}

} // namespace

class TstSentenciasPreparadas : public QObject {
    Q_OBJECT
private slots:
    // Accepted cases cover NULL in any case, quoted text and plain signed integers or decimals;
    // exponents, a dangling or leading dot, expressions, function calls, unbalanced quotes, the
    // empty string and integers beyond qlonglong are rejected.
    void valorDeLiteral_data() {
        QTest::addColumn<QString>("literal");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QVariant>("valor");
        QTest::newRow("NULL") << "NULL" << true << QVariant();
        QTest::newRow("null en minúsculas") << "null" << true << QVariant();
        QTest::newRow("texto") << "'Tela 120'" << true << QVariant(QStringLiteral("Tela 120"));
        QTest::newRow("texto vacío") << "''" << true << QVariant(QString());
        // Each doubled quote inside the literal decodes to one, so 'O''Brien ''' becomes O'Brien
        // followed by a blank and a quote.
        QTest::newRow("comillas dobladas")
            << "'O''Brien '''" << true << QVariant(QStringLiteral("O'Brien '"));
        QTest::newRow("entero negativo") << "-12" << true << QVariant(qlonglong(-12));
        QTest::newRow("decimal") << "1500.2500" << true << QVariant(1500.25);
        // Twenty nines exceed the qlonglong maximum of about 9.22e18, so the literal is rejected
        // rather than turned into a double.
        QTest::newRow("entero que no cabe") << "99999999999999999999" << false << QVariant();
        QTest::newRow("comilla suelta") << "'a'b'" << false << QVariant();
        QTest::newRow("sin cerrar") << "'abc" << false << QVariant();
        QTest::newRow("exponente") << "1e5" << false << QVariant();
        QTest::newRow("punto al final") << "5." << false << QVariant();
        QTest::newRow("punto al principio") << ".5" << false << QVariant();
        QTest::newRow("expresión") << "1+1" << false << QVariant();
        QTest::newRow("función") << "getdate()" << false << QVariant();
        QTest::newRow("vacío") << "" << false << QVariant();
    }
    void valorDeLiteral() {
        QFETCH(QString, literal);
        QFETCH(bool, valido);
        QFETCH(QVariant, valor);
        const auto v = ::valorDeLiteral(literal);
        QCOMPARE(v.has_value(), valido);
        if (!valido) return;
        QCOMPARE(v->isNull(), valor.isNull());
        // When the expected value is null the type is compared with itself, so only nullness
        // counts; otherwise "-12" must come back as qlonglong and "1500.2500" as a double, not as
        // text.
        QCOMPARE(v->typeId(), valor.isNull() ? v->typeId() : valor.typeId());
        if (!valor.isNull()) QCOMPARE(*v, valor);
    }

    // Each row bound stores what its text would, type included (integers stay integers, a
    // decimal with no fraction becomes an integer in a NUMERIC column either way).
    void guardaLoMismoQueElTexto() {
        if (BaseDePrueba::porPostgres()) QSKIP("quote() and typeof() are SQLite's");
        BaseDePrueba db;
        QVERIFY(db.abierta());
        OperadorGuion op;
        const QList<ParesSQL> casos{
            {{"IdOrden", "'000900000001A'"},
             {"TipoDeHarina", "'0''00 '"},
             {"Cantidad", "30000"},
             {"CantidadTrigo", "40000.5000"},
             {"anulado", "0"},
             {"Silo1", "NULL"}},
            {{"IdOrden", "'000900000002A'"},
             {"TipoDeHarina", "''"},
             {"Cantidad", "-0.2500"},
             {"CantidadTrigo", "12.0000"},
             {"anulado", "1"},
             {"Silo1", "'0001'"}},
        };
        // One InsercionesPreparadas for the table serves every row of the first pass.
        InsercionesPreparadas preparadas(SvcData::conexion(), QStringLiteral("V_MV_OPHarina"));
        // Pass 0 binds each row with a key ending in A and marks it 'ligada'; pass 1 sends the
        // same pairs as statement text with the key ending in B and marks it 'texto', so the
        // passes never collide on IdOrden.
        for (int lado = 0; lado < 2; ++lado) {
            // Taken by value so that the key change and the appended Observaciones pair do not
            // alter casos for the next pass.
            for (ParesSQL pares : casos) {
                pares[0].second.replace(u'A', lado == 0 ? u'A' : u'B');
                pares << qMakePair(QStringLiteral("Observaciones"), lado == 0 ? "'ligada'" : "'texto'");
                if (lado == 0)
                    QVERIFY(preparadas.inserta(pares));
                else
                    SvcData::conexion().Execute(
                        SvcData::ArmaInsert(QStringLiteral("INSERT INTO V_MV_OPHarina"), pares));
            }
        }
        // Two rows of five columns give ten entries; an empty result would make the next
        // comparison pass trivially.
        QCOMPARE(filas(QStringLiteral("ligada")).size(), 10);
        // Values and storage types must match column by column, e.g. CantidadTrigo 12.0000 must be
        // stored the same way by binding as by the statement text.
        QCOMPARE(filas(QStringLiteral("ligada")), filas(QStringLiteral("texto")));
        // Checked last so that anything OperadorGuion recorded during both passes counts; its
        // summary becomes the failure message.
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // A literal it cannot bind sends nothing: the caller runs the text.
    void expresionNoSeEnvia() {
        BaseDePrueba db;
        InsercionesPreparadas preparadas(SvcData::conexion(), QStringLiteral("V_MV_OPHarina"));
        // "1+1" cannot be bound, so inserta returns false for the whole row.
        QVERIFY(!preparadas.inserta({{"IdOrden", "'000900000003A'"}, {"Cantidad", "1+1"}}));
        // The key must be absent: none of the row reached the table, not even the bindable
        // IdOrden.
        QVERIFY(!SvcData::ExisteValor(QStringLiteral("V_MV_OPHarina"), QStringLiteral("000900000003A"),
                                      QStringLiteral("IdOrden")));
    }

    // A prepared insert must fail on a repeated key with the same ErrorEjecucion number that
    // Execute gives for a duplicate.
    void claveDuplicadaComoExecute() {
        BaseDePrueba db;
        InsercionesPreparadas preparadas(SvcData::conexion(), QStringLiteral("V_MV_OPHarina"));
        const ParesSQL pares{{"IdOrden", "'000900000004A'"}, {"Observaciones", "'una'"}};
        QVERIFY(preparadas.inserta(pares));
        try {
            // The return value is ignored because this call must throw.
            preparadas.inserta(pares);
            QFAIL("a second row with the same key was accepted");
        } catch (const ErrorEjecucion& e) {
            QCOMPARE(e.numero(), ErrorEjecucion::ClaveDuplicada);
        }
    }
};

QTEST_GUILESS_MAIN(TstSentenciasPreparadas)
#include "tst_sentenciaspreparadas.moc"
