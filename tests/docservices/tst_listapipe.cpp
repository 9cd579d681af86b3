// Pipe lists of lot and serial numbers: every operation over the same shapes of list.
#include "docservices/ClsCmnCptes.h"

#include <QTest>

namespace {
const QChar Y(0xFF); // the stock key separator
// Builds a stock key as lot, separator, serial; with an empty serial the key ends in the
// separator, which the search rows below rely on.
QString clave(const QString& lote, const QString& serie) {
    return lote + Y + serie;
}
} // namespace

// Table-driven QtTest cases: each _data slot fills rows that QtTest runs one at a time through the
// slot of the same name without the suffix, and that slot fetches the columns by name. One
// ClsCmnCptes instance serves every row and slot.
class TstListaPipe : public QObject {
    Q_OBJECT
    ClsCmnCptes c;

private slots:
    // Expected output is each item with one leading blank, in order of first appearance.
    // Duplicates are dropped without regard to case, and the first spelling wins, so l1 vanishes
    // after L1. Items are trimmed, and empty or blank ones are dropped. Text after the last bar is
    // never an item, so "A|B" gives only " A" and text with no bar gives nothing.
    void strSerieLote_data() {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("vacia") << ""
                               << "";
        QTest::newRow("solo barra") << "|"
                                    << "";
        QTest::newRow("primera mayuscula gana") << "|L1|L2|l1|"
                                                << " L1 L2";
        QTest::newRow("sin barra inicial") << "L1|L2|"
                                           << " L1 L2";
        QTest::newRow("cola sin terminar") << "A|B"
                                           << " A";
        QTest::newRow("sin ninguna barra") << "ABC"
                                           << "";
        // A hyphen is an ordinary item here: two of them collapse to one.
        QTest::newRow("guiones") << "|-|-|"
                                 << " -";
        QTest::newRow("items vacios") << "|||A||"
                                      << " A";
        QTest::newRow("solo blancos") << "   "
                                      << "";
        QTest::newRow("items de blancos") << "| |  | A |"
                                          << " A";
        QTest::newRow("blancos tras la ultima barra") << "|A|   "
                                                      << " A";
    }
    void strSerieLote() {
        QFETCH(QString, lista);
        QFETCH(QString, esperado);
        QCOMPARE(c.StrSerieLote(lista), esperado);
    }

    // The expected list always ends in one empty entry, even for empty input. Items are trimmed,
    // while empty inner items and duplicates are kept. An unterminated tail such as "B" in "|A|B"
    // is not kept; only the closing empty entry follows "A".
    void descompone_data() {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("vacia") << "" << QStringList{""};
        QTest::newRow("solo barra") << "|" << QStringList{""};
        QTest::newRow("duplicados quedan") << "|L1|L2|l1|" << QStringList{"L1", "L2", "l1", ""};
        QTest::newRow("sin barra inicial") << "L1|L2|" << QStringList{"L1", "L2", ""};
        QTest::newRow("recorta") << "| A |B|" << QStringList{"A", "B", ""};
        QTest::newRow("items vacios") << "|A||B|" << QStringList{"A", "", "B", ""};
        QTest::newRow("cola sin terminar") << "|A|B" << QStringList{"A", ""};
    }
    void descompone() {
        QFETCH(QString, lista);
        QFETCH(QStringList, esperado);
        // Prefilled, so the rows prove the call replaces the list's contents rather than appending
        // to them.
        QStringList arreglo{"viejo", "contenido"};
        c.DescomponeSerieLote(lista, arreglo);
        QCOMPARE(arreglo, esperado);
    }

    // Serial and lot items pair by position, and the expected value counts distinct pairs without
    // regard to case. With no serials, distinct lots are counted: L1, L2, L1 gives 2.
    void cuenta_data() {
        QTest::addColumn<QString>("series");
        QTest::addColumn<QString>("lotes");
        QTest::addColumn<int>("esperado");
        QTest::newRow("ambas vacias") << ""
                                      << "" << 0;
        QTest::newRow("ambas barra") << "|"
                                     << "|" << 0;
        QTest::newRow("guiones") << "|-|-|"
                                 << "" << 1;
        QTest::newRow("series distintas mismo lote") << "|S1|S2|"
                                                     << "|L1|L1|" << 2;
        QTest::newRow("pares repetidos") << "|S1|S1|"
                                         << "|L1|L1|" << 1;
        QTest::newRow("solo lotes") << ""
                                    << "|L1|L2|L1|" << 2;
        QTest::newRow("series sin mayusculas") << "|S1|s1|"
                                               << "" << 1;
        // Two serials against three lots: (S1,L1), (S2,L1) and a blank serial with L9 make 3.
        QTest::newRow("lote extra con serie vacia") << "|S1|S2|"
                                                    << "|L1|L1|L9|" << 3;
        // A fourth lot adds nothing: with two serials, the count stays 3.
        QTest::newRow("lotes pasados no se visitan") << "|S1|S2|"
                                                     << "|L1|L1|L9|L8|" << 3;
        // Three serials against one lot still count three pairs.
        QTest::newRow("menos lotes que series") << "|S1|S2|S3|"
                                                << "|L1|" << 3;
        // The series text is "|L1", separator, "|L2", separator, "|", so each item carries the
        // separator. The two items differ and count 2.
        QTest::newRow("claves de salida") << clave("|L1", "|") + clave("L2", "|") << "" << 2;
        // The unterminated tail S2 is not an item, so only S1 counts.
        QTest::newRow("cola sin terminar") << "|S1|S2"
                                           << "" << 1;
    }
    void cuenta() {
        QFETCH(QString, series);
        QFETCH(QString, lotes);
        QFETCH(int, esperado);
        QCOMPARE(c.Cuenta_Series_Lotes(series, lotes), esperado);
    }

    // Positions start at 1 and the item comes back untrimmed. Zero, negative and past-the-end
    // positions give empty text, as do an empty item and the unterminated tail. A stock key comes
    // back whole, separator included.
    void extrae_data() {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<int>("posicion");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sin recortar") << "|A| B |C|" << 2 << " B ";
        QTest::newRow("primera") << "|A| B |C|" << 1 << "A";
        QTest::newRow("ultima") << "|A| B |C|" << 3 << "C";
        QTest::newRow("pasada") << "|A| B |C|" << 4 << "";
        QTest::newRow("cero") << "|A| B |C|" << 0 << "";
        QTest::newRow("negativa") << "|A| B |C|" << -3 << "";
        QTest::newRow("vacia") << "" << 1 << "";
        QTest::newRow("solo barra") << "|" << 1 << "";
        QTest::newRow("sin barra inicial") << "A|B|" << 2 << "B";
        QTest::newRow("cola no es item") << "|A|B" << 2 << "";
        QTest::newRow("item vacio") << "|A||C|" << 2 << "";
        QTest::newRow("clave de stock") << "|" + clave("L1", "S1") + "|" << 1 << clave("L1", "S1");
    }
    void extrae() {
        QFETCH(QString, lista);
        QFETCH(int, posicion);
        QFETCH(QString, esperado);
        // The method takes a qint16, so every position in the table must fit that range.
        QCOMPARE(c.ExtraeSerieLote(lista, static_cast<qint16>(posicion)), esperado);
    }

    // The expected value is the 1-based position of the first match, compared trimmed and without
    // regard to case. A missing value gives the item count plus one: two keys give 3. An empty or
    // bar-only list gives 0.
    void busca_data() {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("buscado");
        QTest::addColumn<int>("esperado");
        // Two keys: L1 with serial S1, and L2 with an empty serial, which ends in the separator.
        const QString claves = "|" + clave("L1", "S1") + "|" + clave("L2", "") + "|";
        QTest::newRow("segunda clave") << claves << clave("L2", "") << 2;
        QTest::newRow("ausente") << claves << clave("L3", "") << 3;
        QTest::newRow("sin mayusculas y recortada") << claves << "  " + clave("l1", "s1") + " " << 1;
        QTest::newRow("lista vacia") << ""
                                     << "L1" << 0;
        QTest::newRow("solo barra") << "|"
                                    << "L1" << 0;
        // Only A is an item here, so B is not found and the answer is one past the single item.
        QTest::newRow("cola no es item") << "|A|B"
                                         << "B" << 2;
        QTest::newRow("primera de repetidas") << "|A|B|A|"
                                              << "a" << 1;
    }
    void busca() {
        QFETCH(QString, lista);
        QFETCH(QString, buscado);
        QFETCH(int, esperado);
        QCOMPARE(c.Busca_Lotes_Series(lista, buscado), esperado);
    }

    // 100,000 items must be handled in one pass: the whole round takes well under a second
    // even in a sanitizer build, where a quadratic scan would take minutes.
    void listasGrandes() {
        // Serial items are all distinct, while lots cycle through ten values, so each count below
        // is known in advance.
        const int n = 100000;
        QString series;
        QString lotes;
        for (int i = 0; i < n; ++i) {
            series += QStringLiteral("|S%1").arg(i);
            lotes += QStringLiteral("|L%1").arg(i % 10);
        }
        // The closing bar turns S99999 into an item instead of an unterminated tail.
        series += u'|';
        lotes += u'|';
        QStringList arreglo;
        c.DescomponeSerieLote(series, arreglo);
        // n items plus the closing empty entry.
        QCOMPARE(arreglo.size(), n + 1);
        // Deduplication leaves the ten lots in the order they first appear.
        QCOMPARE(c.StrSerieLote(lotes), QStringLiteral(" L0 L1 L2 L3 L4 L5 L6 L7 L8 L9"));
        // Every serial differs, so each of the n positions is a distinct pair.
        QCOMPARE(c.Cuenta_Series_Lotes(series, lotes), n);
        QCOMPARE(c.Busca_Lotes_Series(series, QStringLiteral("S99999")), n);
        // Absent, so one past the last item: n + 1.
        QCOMPARE(c.Busca_Lotes_Series(series, QStringLiteral("nada")), n + 1);
        // 32767 is the largest qint16. Serials start at S0, so position 32767 holds S32766.
        QCOMPARE(c.ExtraeSerieLote(series, 32767), QStringLiteral("S32766"));
    }
};

// Builds main with a QCoreApplication, so the tests need no GUI. The moc include follows because
// the Q_OBJECT class lives in this .cpp.
QTEST_GUILESS_MAIN(TstListaPipe)
#include "tst_listapipe.moc"
