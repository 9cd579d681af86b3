// Exact at four decimals on every path: every numeric column of every table, and every view, on
// values such as +0.1 +0.2 -0.3 and thirds.
#include "docservices/SentenciasComprobante.h"
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"
#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"

#include <QTest>

namespace {

// Reads column 0 of every row as text, in the order the statement returns them.
QStringList primeraColumna(const QString& sql) {
    QStringList r;
    for (auto rs = SvcData::AbreRecordset(sql); !rs.Eof(); rs.MoveNext())
        r << SvcUtil::TextoCampo(rs.campo(0));
    return r;
}

// The first value is read as text, parsed into a Numerico and printed back, so the check compares
// decimal text and not floating point; "sin fila" makes a missing row fail with a readable value.
QString exacto(const QString& sql) {
    auto rs = SvcData::AbreRecordset(sql);
    return rs.Eof() ? QStringLiteral("sin fila")
                    : SvcUtil::ValorNumerico(SvcUtil::TextoCampo(rs.campo(0))).aTexto();
}

struct Columna {
    QString nombre, tipo;
    bool requerida = false;
};

QList<Columna> columnas(const QString& tabla) {
    QList<Columna> r;
    for (auto rs = SvcData::AbreRecordset(QStringLiteral("PRAGMA table_info(%1)").arg(tabla)); !rs.Eof();
         rs.MoveNext()) {
        // table_info gives the name in field 1 and the declared type in field 2; the type is
        // uppercased so a lower-case "numeric" still counts as numeric.
        Columna c{SvcUtil::TextoCampo(rs.campo(1)), SvcUtil::TextoCampo(rs.campo(2)).toUpper()};
        // Field 3 is the NOT NULL flag and field 4 the default value: a column counts as required
        // only if it is NOT NULL with no default, since columns with a default may be left out of
        // the insert.
        c.requerida = rs.campo(3).toInt() == 1 && rs.campo(4).isNull();
        r << c;
    }
    return r;
}

// One row whose numeric columns all hold `expresion`, the other required ones a plain value.
void insertaFila(const QString& tabla, const QList<Columna>& cs, const QString& expresion) {
    // Names and values are built in step. A numeric column gets the expression itself as SQL, so
    // the database evaluates it (say 1.0 / 3); a required integer gets 987 and any other required
    // column the text 'Z-DEC'; an optional non-numeric column is left out.
    QStringList nombres, valores;
    for (const Columna& c : cs) {
        if (c.tipo.startsWith(QStringLiteral("NUMERIC")))
            valores << expresion;
        else if (!c.requerida)
            continue;
        else if (c.tipo.startsWith(QStringLiteral("INT")))
            valores << QStringLiteral("987");
        else
            valores << QStringLiteral("'Z-DEC'");
        nombres << c.nombre;
    }
    SvcData::conexion().Execute(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla, nombres.join(u','), valores.join(u',')));
}

// The three quantities of each case, as SQL.
void movimientos(const QStringList& q) {
    // Secuencia runs 1, 2, 3 so each quantity is its own row; each quantity goes in as SQL text,
    // so "1.0/3" is evaluated on insert.
    for (int i = 0; i < q.size(); ++i)
        SvcData::conexion().Execute(
            QStringLiteral(
                "INSERT INTO V_MV_STOCK (TC, IdComprobante, Secuencia, IdDeposito, IdArticulo, NroLote, "
                "IdUnidad, Cantidad) VALUES ('AJ  ', 'DEC', %1, '0001', 'DEC-ART', 'L-DEC', 'KG  ', %2)")
                .arg(i + 1)
                .arg(q[i]));
}

// One invoice header, then one applied line per quantity. The origin type is written in lower case
// and padded ('rm  '), while the view is queried with 'RM', so the match must ignore case and
// blanks.
void aplicaciones(const QStringList& q) {
    auto& c = SvcData::conexion();
    c.Execute(QStringLiteral("INSERT INTO V_MV_CPTE (ID, TC, IdComprobante, IdComplemento, Anulada) "
                             "VALUES (99001, 'FC  ', 'DEC', 0, 0)"));
    for (const QString& x : q)
        c.Execute(
            QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, "
                           "Cantidad, TCOrigen, IdComprobanteOrigen) VALUES ('FC  ', 'DEC', 0, 'DEC-ART', "
                           "%1, 'rm  ', 'R-DEC')")
                .arg(x));
}

// The quantities go in as one expression, say "1.0/3 + 1.0/3 + 1.0/3", stored once as the amount
// of ID 99002 in both the sales and the purchase table.
void pendiente(const QStringList& q) {
    const QString suma = q.join(QStringLiteral(" + "));
    SvcData::conexion().Execute(QStringLiteral("INSERT INTO V_MV_CPTE (ID, TC, IdComprobante, Importe) "
                                               "VALUES (99002, 'RM  ', 'DEC', %1)")
                                    .arg(suma));
    SvcData::conexion().Execute(
        QStringLiteral("INSERT INTO C_MV_CPTE (ID, TC, IdComprobante, Cuenta, Importe) "
                       "VALUES (99002, 'RMC ', 'DEC', 'P1', %1)")
            .arg(suma));
}

// Each view: how its rows are made and the statements that read its amount and, for the views
// that sum, count its positive rows (a pending list shows a stored amount as it is).
struct Vista {
    // The view's name, as compared in cadaVistaTieneSusCasos.
    const char* nombre;
    // Inserts the rows the view reads for one case's quantities.
    void (*prepara)(const QStringList&);
    const char* importe;
    const char* positivas; // null: the view shows one stored amount, no sum
};

// Seven views. The three stock and applied views get one row per quantity; the four pending lists
// get one stored amount. The lot is queried as 'l-dec' while it is stored as 'L-DEC', so that
// lookup must ignore case.
const Vista kVistas[] = {
    {"STK_SERIES_Y_LOTES", movimientos,
     "SELECT Cantidad FROM STK_SERIES_Y_LOTES WHERE IdArticulo = 'DEC-ART' AND NroLote = 'l-dec'",
     "SELECT COUNT(*) FROM STK_SERIES_Y_LOTES WHERE IdArticulo = 'DEC-ART' AND CANTIDAD > 0"},
    {"STK_SALDOS_UNIDADES", movimientos,
     "SELECT STOCK FROM STK_SALDOS_UNIDADES WHERE IDARTICULO = 'DEC-ART' AND IDDEPOSITO = '0001'",
     "SELECT COUNT(*) FROM STK_SALDOS_UNIDADES WHERE IDARTICULO = 'DEC-ART' AND STOCK > 0"},
    {"VT_V_MV_INSUMOS_APLICACION", aplicaciones,
     "SELECT CantidadAplicada FROM VT_V_MV_INSUMOS_APLICACION WHERE TCO_ORIGEN = 'RM' AND "
     "IDCOMPROBANTEORIGEN = 'R-DEC'",
     "SELECT COUNT(*) FROM VT_V_MV_INSUMOS_APLICACION WHERE IDCOMPROBANTEORIGEN = 'R-DEC' AND "
     "CantidadAplicada > 0"},
    {"V_RemitosPendientes", pendiente, "SELECT Importe FROM V_RemitosPendientes WHERE ID = 99002", nullptr},
    {"C_RemitosPendientes", pendiente, "SELECT Importe FROM C_RemitosPendientes WHERE ID = 99002", nullptr},
    {"V_OT_Pendientes", pendiente, "SELECT Importe FROM V_OT_Pendientes WHERE ID = 99002", nullptr},
    {"V_PR_PENDIENTES", pendiente, "SELECT Importe FROM V_PR_PENDIENTES WHERE ID = 99002", nullptr},
};

// suma and valor differ because each quantity is rounded to four decimals when stored. Thirds:
// 0,3333 three times makes 0,9999, while one expression stores 1. Last case: 0,6667 − 0,3333 +
// 0,0001 = 0,3335, but 0,66667 − 0,33333 + 0,0001 rounds to 0,3334.
struct Caso {
    const char* nombre;
    QStringList cantidades;
    const char* suma;  // each quantity as the server stores it (four decimals), then summed
    const char* valor; // the three as one stored amount
};

const Caso kCasos[] = {
    {"+0.1 +0.2 -0.3", {"0.1", "0.2", "-0.3"}, "0", "0"},
    {"tercios escritos", {"0.3333", "0.3333", "0.3334"}, "1", "1"},
    {"tercios calculados", {"1.0/3", "1.0/3", "1.0/3"}, "0.9999", "1"},
    {"dos tercios y un tercio negativo", {"2.0/3", "-1.0/3", "0.0001"}, "0.3335", "0.3334"},
};

} // namespace

class TstDecimales : public QObject {
    Q_OBJECT

private slots:
    // The last row checks that a large integer part, 11 digits, still keeps its four decimals.
    void columnasNumericas_data() {
        QTest::addColumn<QString>("expresion");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("+0.1 +0.2 -0.3") << "0.1 + 0.2 - 0.3"
                                        << "0";
        QTest::newRow("un tercio") << "1.0 / 3"
                                   << "0.3333";
        QTest::newRow("dos tercios negativos") << "-2.0 / 3"
                                               << "-0.6667";
        QTest::newRow("grande con tercio") << "12345678901.0 + 1.0 / 3"
                                           << "12345678901.3333";
    }
    void columnasNumericas() {
        QFETCH(QString, expresion);
        QFETCH(QString, esperado);
        BaseDePrueba db;
        OperadorGuion op;
        // Every user table, leaving out SQLite's internal tables.
        const QStringList tablas = primeraColumna(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                           "ORDER BY name"));
        // Keeps an empty schema from passing without checking anything.
        QVERIFY(tablas.size() > 10);
        for (const QString& tabla : tablas) {
            const QList<Columna> cs = columnas(tabla);
            QStringList numericas;
            for (const Columna& c : cs)
                if (c.tipo.startsWith(QStringLiteral("NUMERIC"))) numericas << c.nombre;
            // A table with no numeric column has nothing to check and gets no row.
            if (numericas.isEmpty()) continue;
            insertaFila(tabla, cs, expresion);
            for (const QString& columna : numericas) {
                // last_insert_rowid picks the row just inserted on the same connection.
                const QString leido =
                    exacto(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = last_insert_rowid()")
                               .arg(columna, tabla));
                QVERIFY2(leido == esperado,
                         qPrintable(tabla + u'.' + columna + QStringLiteral(": ") + leido));
            }
        }
        QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    }

    // One row per view and case, 7 × 4 = 28. Summing views expect suma; stored-amount views expect
    // valor.
    void vistas_data() {
        QTest::addColumn<int>("vista");
        QTest::addColumn<QStringList>("cantidades");
        QTest::addColumn<QString>("suma");
        for (int v = 0; v < int(std::size(kVistas)); ++v)
            for (const Caso& c : kCasos)
                QTest::addRow("%s: %s", kVistas[v].nombre, c.nombre)
                    << v << c.cantidades << QString::fromLatin1(kVistas[v].positivas ? c.suma : c.valor);
    }
    void vistas() {
        QFETCH(int, vista);
        QFETCH(QStringList, cantidades);
        QFETCH(QString, suma);
        BaseDePrueba db;
        const Vista& v = kVistas[vista];
        // Each row opens its own database, so one case's rows never reach another's.
        v.prepara(cantidades);
        QCOMPARE(exacto(QString::fromLatin1(v.importe)), suma);
        // The three inserted rows come out of the view as one, so the count of positive rows is 0
        // when the sum is 0 and 1 otherwise.
        if (v.positivas)
            QCOMPARE(exacto(QString::fromLatin1(v.positivas)), suma == QStringLiteral("0") ? "0" : "1");
    }

    // Every view of the schema has its cases above.
    void cadaVistaTieneSusCasos() {
        // Both lists are uppercased and sorted before they are compared, so a view added to the
        // schema without an entry in kVistas, or an entry whose view is gone, fails.
        BaseDePrueba db;
        QStringList conCasos;
        for (const Vista& v : kVistas)
            conCasos << QString::fromLatin1(v.nombre).toUpper();
        QStringList vistas =
            primeraColumna(QStringLiteral("SELECT UPPER(name) FROM sqlite_master WHERE type = 'view'"));
        vistas.sort();
        conCasos.sort();
        QCOMPARE(vistas, conCasos);
    }

    // The applied quantities of a delivery note keep their decimals whatever the first article
    // applied, and the origin type matches in any case.
    void aplicadasDeUnRemito() {
        BaseDePrueba db;
        auto& c = SvcData::conexion();
        c.Execute(QStringLiteral("INSERT INTO V_MV_CPTE (ID, TC, IdComprobante, IdComplemento, Anulada) "
                                 "VALUES (99003, 'FC  ', 'APL', 0, 0)"));
        // The origin type appears as 'RM  ', 'rm  ' and 'RM', padded and in either case, and all
        // three lines must be counted.
        const char* lineas[][3] = {
            {"A-ENTERO", "6", "RM  "}, {"B-MEDIO", "2.5", "rm  "}, {"C-OTRO", "3", "RM"}};
        for (const auto& l : lineas)
            c.Execute(
                QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, "
                               "Cantidad, TCOrigen, IdComprobanteOrigen) VALUES ('FC  ', 'APL', 0, '%1', %2, "
                               "'%3', '000100000005R')")
                    .arg(QLatin1String(l[0]), QLatin1String(l[1]), QLatin1String(l[2])));
        // aTexto prints without trailing zeros, hence "6" and "2.5".
        const QHash<QString, Numerico> aplicadas = CantidadesAplicadasRemito(QStringLiteral("000100000005R"));
        QCOMPARE(aplicadas.value(QStringLiteral("A-ENTERO")).aTexto(), QStringLiteral("6"));
        QCOMPARE(aplicadas.value(QStringLiteral("B-MEDIO")).aTexto(), QStringLiteral("2.5"));
        QCOMPARE(aplicadas.value(QStringLiteral("C-OTRO")).aTexto(), QStringLiteral("3"));
    }
};

// No widgets here, so no GUI application is created.
QTEST_GUILESS_MAIN(TstDecimales)
#include "tst_decimales.moc"
