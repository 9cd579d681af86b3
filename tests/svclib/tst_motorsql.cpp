// What differs between engines, asked of the engine behind the session: each answer is run on it.
#include "support/BaseDePrueba.h"
#include "support/Sentencias.h"
#include "svclib/MotorSql.h"
#include "svclib/SvcData.h"

#include <QtTest>

namespace {

// The engine description for the session's current connection; every test asks it and runs its
// answer on that same connection.
const MotorSql& motor() {
    return MotorSql::de(SvcData::conexion());
}

// Reads column 0 of every row, from the first, trimmed, into a list.
QStringList columna(Recordset rs) {
    QStringList v;
    for (; !rs.Eof(); rs.MoveNext())
        v << rs.campo(0).toString().trimmed();
    return v;
}

} // namespace

class TstMotorSql : public QObject {
    Q_OBJECT
private slots:
    // Each test gets its own freshly opened database, with the orders table emptied and the six
    // rows below inserted; cleanup closes it.
    void init() {
        m_db = std::make_unique<BaseDePrueba>();
        QVERIFY(m_db->abierta());
        // Keys of the program's shape and of others, days whose text sorts apart from the days.
        ejecuta(QStringLiteral("DELETE FROM V_MV_OPHarina"));
        // Each entry is "IdOrden|DiaMolienda", with days as dd/MM/yyyy: as text, "01/02/2026"
        // would sort before "05/01/2026".
        const QStringList filas{"000300000001X|05/01/2026", "99999|04/12/2025",
                                "00030000003AX|30/11/2026", "9999ABCD0000X|01/02/2026",
                                "000300000005Z|31/01/2026", "ABCD0000000XY|15/01/2027"};
        for (const QString& f : filas)
            ejecuta(QStringLiteral("INSERT INTO V_MV_OPHarina (IdOrden, DiaMolienda) VALUES (%1, %2)")
                        .arg(SvcData::LiteralTexto(f.section(u'|', 0, 0)),
                             SvcData::LiteralTexto(f.section(u'|', 1))));
    }
    void cleanup() { m_db.reset(); }
    void diasOrdenadosComoDias();
    void clavesDeDigitosYLetra();
    void paginas_data();
    void paginas();
    void esperaDeBloqueoSeAcepta();

private:
    std::unique_ptr<BaseDePrueba> m_db;
};

// claveDeDia turns the day into something comparable with yyyymmdd literals: only the four 2026
// days pass, 04/12/2025 and 15/01/2027 do not, and they come out in calendar order.
void TstMotorSql::diasOrdenadosComoDias() {
    const QString clave = motor().claveDeDia(QStringLiteral("DiaMolienda"));
    QCOMPARE(columna(SvcData::conexion().abre(
                 QStringLiteral("SELECT DiaMolienda FROM V_MV_OPHarina WHERE %1 BETWEEN '20260101' "
                                "AND '20261231' ORDER BY %1")
                     .arg(clave))),
             (QStringList{"05/01/2026", "31/01/2026", "01/02/2026", "30/11/2026"}));
}

// With 12 digits asked, only keys of twelve digits and a final letter pass: "00030000003AX" has a
// letter in the twelfth place and "99999" is too short.
void TstMotorSql::clavesDeDigitosYLetra() {
    QCOMPARE(columna(SvcData::conexion().abre(
                 QStringLiteral("SELECT IdOrden FROM V_MV_OPHarina WHERE %1 ORDER BY IdOrden")
                     .arg(motor().claveDeDigitosYLetra(QStringLiteral("IdOrden"), 12)))),
             (QStringList{"000300000001X", "000300000005Z"}));
}

// Every page, read from where it starts (or from the first row where the engine cannot), gives
// the rows in order, none twice.
void TstMotorSql::paginas_data() {
    QTest::addColumn<int>("filas");
    QTest::addColumn<int>("desde");
    QTest::newRow("primera") << 2 << 0;
    QTest::newRow("del medio") << 2 << 2;
    QTest::newRow("la última, corta") << 2 << 4;
    QTest::newRow("más allá del final") << 3 << 7;
}

// Where the engine can start at any row, limitada gives the page directly and desdeFila alone must
// give the rest; otherwise desde plus filas rows are read from the start and the first desde are
// dropped. Example: filas 2, desde 4 gives "9999ABCD0000X" and "ABCD0000000XY"; desde 7 gives an
// empty page.
void TstMotorSql::paginas() {
    QFETCH(int, filas);
    QFETCH(int, desde);
    // All six keys in the order the engine sorts IdOrden, digits before letters.
    const QStringList todas{"000300000001X", "000300000005Z", "00030000003AX",
                            "99999",         "9999ABCD0000X", "ABCD0000000XY"};
    const QString orden = QStringLiteral(" ORDER BY IdOrden");
    const QString fuente = QStringLiteral("(SELECT IdOrden FROM V_MV_OPHarina) AS q");
    QStringList pagina;
    if (motor().paginaDesdeCualquierFila()) {
        pagina = columna(SvcData::conexion().abre(motor().limitada(fuente, orden, filas, desde)));
        QCOMPARE(columna(SvcData::conexion().abre(QStringLiteral("SELECT * FROM ") + fuente + orden +
                                                  motor().desdeFila(desde))),
                 todas.mid(desde));
    } else {
        pagina =
            columna(SvcData::conexion().abre(motor().limitada(fuente, orden, desde + filas, 0))).mid(desde);
    }
    QCOMPARE(pagina, todas.mid(desde, filas));
}

// The wait statement for 250 must exist, and the engine must accept it without throwing.
void TstMotorSql::esperaDeBloqueoSeAcepta() {
    const std::optional<QString> espera = motor().esperaDeBloqueo(250);
    QVERIFY(espera);
    SvcData::conexion().Execute(*espera);
}

QTEST_GUILESS_MAIN(TstMotorSql)
#include "tst_motorsql.moc"
