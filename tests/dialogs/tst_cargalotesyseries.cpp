// The lot and serial dialog against a real database: entry mode with its previous lists, keys
// and fill buttons; outgoing mode with the stock, the spread, the checks and their messages; and
// the two capture operations that drive it.
#include "dialogs/lotserial/FrmCargaLotesySeries.h"
#include "docservices/ClsCmnCptes.h"
#include "docservices/LectorGrilla.h"
#include "support/BaseDePrueba.h"
#include "support/CuandoSeAbra.h"
#include "support/OperadorGuion.h"
#include "support/Sentencias.h"
#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"
#include "svclib/gui/GrillaFlex.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

// Joins the lot and the serial inside a key of the lists that outgoing mode builds and reads. Row
// A/X has the key "|A" + Y + "X|", a lot-only key ends with it, and a serial-only key starts with
// it.
const QString Y = QString(QChar(0xFF));

// Quotes a text as an SQL literal for the statements built below.
QString lit(const QString& t) {
    return SvcData::LiteralTexto(t);
}

void articulo(const QString& codigo, bool serie, bool lote) {
    // The article code goes in padded to 25 characters by AnchoFijo. The usage flags are written
    // as 0 or 1, and the unit 'UN' is the same one postea puts on every line.
    ejecuta("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IdUnidad, USASERIE, USALOTE) VALUES (" +
            lit(SvcUtil::AnchoFijo(codigo, 25)) + ", 'Articulo de prueba', 'UN', " + QString::number(serie) +
            ", " + QString::number(lote) + ")");
}

// Posts a document through the stock posting, one line per "article;quantity;lots;serials;deposit",
// so the balances are stored as posting stores them (lots padded, blanks as NULL).
bool postea(const QString& tc, const QStringList& lineas) {
    // The counter raises the voucher number on each call, so the postings of one run get different
    // numbers.
    static int numero = 0;
    GrillaDatos g;
    for (const QString& l : lineas) {
        // Missing fields come back empty from QStringList::value, so a line may leave out its
        // lots, serials or deposit.
        const QStringList c = l.split(u';');
        const int f = g.agregaFila();
        g.ponTexto(f, ColArticulo::Codigo, c.value(0));
        g.ponTexto(f, ColArticulo::Cant, c.value(1));
        g.ponTexto(f, ColArticulo::AuxNroLote, c.value(2));
        g.ponTexto(f, ColArticulo::AuxNroSerie, c.value(3));
        g.ponTexto(f, ColArticulo::Dep, c.value(4));
        g.ponTexto(f, ColArticulo::UD, QStringLiteral("UN"));
    }
    // The deposit argument is "0001", while each line carries its own deposit in ColArticulo::Dep.
    // This is how stockDePrueba places lot C in "0002" and lot D in "1".
    ClsCmnCptes c;
    QString deposito = QStringLiteral("0001"), destino, motivo, tcOrigen, cpteOrigen, sql;
    bool error = false;
    c.ActualizaStock(g, tc, "0009" + SvcUtil::FormatoCeros(++numero, 8) + "X", "0", "2026-12-01", deposito,
                     destino, motivo, tcOrigen, cpteOrigen, false, QStringLiteral("NULL"), false, sql, error);
    // Reports success as a bool, so that callers can wrap the posting in QVERIFY.
    return !error;
}

// The dialog sits behind a unique_ptr, so entrada and salida can return a Dialogo by value while
// the widget keeps its address. Row 0 of the grid is the header, and data rows start at 1.
struct Dialogo {
    std::unique_ptr<FrmCargaLotesySeries> d = std::make_unique<FrmCargaLotesySeries>();
    GrillaFlex& g() const { return *d->grilla(); }
    QLineEdit& editor() const { return *d->editor(); }
    QString celda(int f, int c) const { return g().TextMatrix(f, c); }
    // Collects one column from row 1 to the last row, leaving out the header.
    QStringList columna(int c) const {
        QStringList t;
        for (int f = 1; f < g().Rows(); ++f)
            t << celda(f, c);
        return t;
    }
    // CargaDatos reads the fields set beforehand, so those fields must be in place before this
    // call. The window is then made active and the grid takes focus, so the QTest key events reach
    // it.
    void carga() {
        d->CargaDatos();
        d->show();
        QApplication::setActiveWindow(d.get());
        g().setFocus();
    }
    // Types a text into a cell: the first key opens the editor, the rest go to it, then `fin`.
    void escribe(int fila, int col, const QString& texto, Qt::Key fin = Qt::Key_Return) {
        // Focus returns to the grid each time, because the editor held it after the previous
        // entry.
        g().setFocus();
        g().setRow(fila);
        g().setCol(col);
        // An empty text sends no key to the grid, so only `fin` goes to the editor.
        QTest::keyClicks(&g(), texto.left(1));
        if (texto.size() > 1) QTest::keyClicks(&editor(), texto.mid(1));
        QTest::keyClick(&editor(), fin);
    }
    void acepta() {
        // The button is found by its object name and clicked, so the test runs through the same
        // click handling the operator would use.
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
    }
};

// Entry mode for article "TART", which needs no stock. The previous lists load into the rows the
// quantity gives.
Dialogo entrada(double cantidad, bool serie, bool lote, const QString& seriesAnt = {},
                const QString& lotesAnt = {}) {
    Dialogo x;
    x.d->Cantidad = cantidad;
    x.d->EsSerie = serie;
    x.d->EsLote = lote;
    x.d->Articulo = QStringLiteral("TART");
    x.d->SeriesAnteriores = seriesAnt;
    x.d->LotesAnteriores = lotesAnt;
    x.carga();
    return x;
}

// Outgoing mode in deposit "0001". The previous keys go into Lotes and the previous quantities
// into Series, the same two fields that hold the lists the dialog builds on accept. `mostrar` is
// left true by every caller in this file.
Dialogo salida(const QString& art, double cantidad, bool serie, bool lote, const QString& claves = {},
               const QString& cantidades = {}, bool mostrar = true) {
    Dialogo x;
    x.d->Cantidad = cantidad;
    x.d->Articulo = art;
    x.d->EsConsultaDeSerieLote = true;
    x.d->EsSerie = serie;
    x.d->EsLote = lote;
    x.d->Deposito = QStringLiteral("0001");
    x.d->Lotes = claves;
    x.d->Series = cantidades;
    x.d->MostrarForm = mostrar;
    x.carga();
    return x;
}

// Lot A: 5, lot B: 10 of a lot-only article (and lot C in another deposit, lot D in deposit "1");
// lots A/X: 4, A/Y: 2, B/Z: 6 of a lot-and-serial one; serials S1 to S3 of a serial-only one.
void stockDePrueba() {
    // A lot-only article, a lot-and-serial article and a serial-only article, all with their usage
    // flags as inserted.
    articulo(QStringLiteral("TLOTE"), false, true);
    articulo(QStringLiteral("TAMBOS"), true, true);
    articulo(QStringLiteral("TSERIE"), true, false);
    // "RMC" posts incoming stock. TSERIE takes its three serials from one line of quantity 3. Lot
    // C in "0002" and lot D in "1" never appear in the "0001" views.
    QVERIFY(postea(QStringLiteral("RMC"), {"TLOTE;10;|B|;;0001", "TLOTE;5;|A|;;0001", "TLOTE;50;|C|;;0002",
                                           "TLOTE;3;|D|;;1", "TAMBOS;4;|A|;|X|;0001", "TAMBOS;2;|A|;|Y|;0001",
                                           "TAMBOS;6;|B|;|Z|;0001", "TSERIE;3;;|S1|S2|S3|;0001"}));
}

// Counts the lot dialogs shown while it lives.
class VigiaDeDialogos : public QObject {
public:
    // The filter sits on the whole application, so it also sees the dialogs opened inside the
    // capture calls.
    VigiaDeDialogos() { qApp->installEventFilter(this); }
    ~VigiaDeDialogos() override { qApp->removeEventFilter(this); }
    int mostrados = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // Returning false lets every event go on to its target. Only the Show of this dialog type
        // is counted.
        if (e->type() == QEvent::Show && qobject_cast<FrmCargaLotesySeries*>(o)) ++mostrados;
        return false;
    }
};

// Arranges an action for the next time the dialog opens. Each action given in this file ends by
// calling CmdAceptar_Click or CmdCancelar_Click.
void alAbrirse(std::function<void(FrmCargaLotesySeries&)> accion) {
    cuandoSeAbra<FrmCargaLotesySeries>(std::move(accion));
}

} // namespace

class TstCargaLotesYSeries : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // A fresh database for every test function and data row, so the postings of one row never
        // reach the next one.
        m_db = std::make_unique<BaseDePrueba>();
        QVERIFY(m_db->abierta());
    }
    // Releases the database after each row, before init opens the next one.
    void cleanup() { m_db.reset(); }

    void entradaCarga_data();
    void entradaCarga();
    void entradaAcepta_data();
    void entradaAcepta();
    void entradaTeclas();
    void botonesDeLlenado();
    void salidaCarga_data();
    void salidaCarga();
    void salidaValidaCelda_data();
    void salidaValidaCelda();
    void salidaCantidadDesbordada();
    void salidaSaldoCambiado_data();
    void salidaSaldoCambiado();
    void salidaConcilia_data();
    void salidaConcilia();
    void cancela();
    void pideSerieLote();
    void listaAnteriorMasLargaSeInforma();
    void pideSerieLoteSalidas_data();
    void pideSerieLoteSalidas();
    void pideSerieLoteSalidasMostrando();
    void salidaPosteada();

private:
    std::unique_ptr<BaseDePrueba> m_db;
};

void TstCargaLotesYSeries::entradaCarga_data() {
    QTest::addColumn<double>("cantidad");
    QTest::addColumn<bool>("serie");
    QTest::addColumn<bool>("lote");
    QTest::addColumn<QString>("seriesAnt");
    QTest::addColumn<QString>("lotesAnt");
    QTest::addColumn<QStringList>("titulos");
    QTest::addColumn<QStringList>("col2");
    QTest::addColumn<QStringList>("col3");
    QTest::addColumn<QString>("titulo");
    const QStringList lote{"", "ITEM", "Número de Lote", ""};
    // With a lot only, the fourth header is empty and the quantity of 3 gives three rows.
    QTest::newRow("3 unidades") << 3.0 << false << true << ""
                                << "" << lote << QStringList{"", "", ""} << QStringList{"", "", ""}
                                << "Números de Lote (Deposito: )";
    // A fractional quantity rounds up to whole rows: 2.5 gives 3.
    QTest::newRow("2,5 unidades son 3 filas")
        << 2.5 << true << false << ""
        << "" << QStringList{"", "ITEM", "Número de Serie", ""} << QStringList{"", "", ""}
        << QStringList{"", "", ""} << "Números de Serie (Deposito: )";
    // Previous lists fill the rows in order. The lot goes in column 2 and the serial in column 3.
    QTest::newRow("lote y serie anteriores")
        << 2.0 << true << true << "|S1|S2|"
        << "|L1|L1|" << QStringList{"", "ITEM", "Número de Lote", "Número de Serie"}
        << QStringList{"L1", "L1"} << QStringList{"S1", "S2"} << "Números de Lote y Serie (Deposito: )";
    // A list without a leading bar still splits at the bars. The "-" is shown as it stands, and
    // the blanks around " S3 " are kept.
    QTest::newRow("serie anterior con guion, sin barra inicial")
        << 3.0 << true << false << "S1|-| S3 |"
        << "" << QStringList{"", "ITEM", "Número de Serie", ""} << QStringList{"S1", "-", " S3 "}
        << QStringList{"", "", ""} << "Números de Serie (Deposito: )";
    // With neither flag, the title has no deposit part, and the lot headers come with a single
    // row.
    QTest::newRow("sin serie ni lote")
        << 1.0 << false << false << ""
        << "" << lote << QStringList{""} << QStringList{""} << "Numeros de Serie";
}

void TstCargaLotesYSeries::entradaCarga() {
    QFETCH(double, cantidad);
    QFETCH(bool, serie);
    QFETCH(bool, lote);
    QFETCH(QString, seriesAnt);
    QFETCH(QString, lotesAnt);
    QFETCH(QStringList, titulos);
    QFETCH(QStringList, col2);
    QFETCH(QStringList, col3);
    QFETCH(QString, titulo);
    // The final QVERIFY2 on op.sinSorpresas() fails the row, with op.resumen() as its text.
    OperadorGuion op;
    auto x = entrada(cantidad, serie, lote, seriesAnt, lotesAnt);
    QCOMPARE(x.d->windowTitle(), titulo);
    // Data rows plus the header row.
    QCOMPARE(x.g().Rows(), static_cast<int>(col2.size()) + 1);
    QStringList t;
    for (int c = 0; c < 4; ++c)
        t << x.celda(0, c);
    QCOMPARE(t, titulos);
    QStringList items;
    for (int f = 1; f < x.g().Rows(); ++f)
        items << QString::number(f);
    QCOMPARE(x.columna(1), items);
    QCOMPARE(x.columna(2), col2);
    QCOMPARE(x.columna(3), col3);
    // Column 0 is hidden in entry mode, and column 3 has width only when both serial and lot are
    // asked for.
    QCOMPARE(x.g().ColWidth(0), 0);
    QCOMPARE(x.g().ColWidth(3) > 0, serie && lote);
    // Screenshots are saved only when OPHARINA_CAPTURAS names a folder, one per data tag.
    if (qEnvironmentVariableIsSet("OPHARINA_CAPTURAS"))
        x.d->grab().save(qEnvironmentVariable("OPHARINA_CAPTURAS") + "/entrada_" + QTest::currentDataTag() +
                         ".png");
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstCargaLotesYSeries::entradaAcepta_data() {
    QTest::addColumn<bool>("serie");
    QTest::addColumn<bool>("lote");
    QTest::addColumn<int>("unidades");
    // Each entry is typed through Dialogo::escribe and confirmed with Enter.
    QTest::addColumn<QStringList>("tecleo"); // "fila,col,texto"
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("lotes");
    // A lot typed in row 1 alone fills every unit: three units give "|L1|L1|L1|".
    QTest::newRow("solo lote, fila 1") << false << true << 3 << QStringList{"1,2,L1"} << ""
                                       << "|L1|L1|L1|";
    QTest::newRow("solo serie, fila 1") << true << false << 2 << QStringList{"1,2,S1"} << "|S1|S1|"
                                        << "";
    // Rows typed out of order still come out in row order.
    QTest::newRow("solo serie, filas distintas")
        << true << false << 2 << QStringList{"2,2,S2", "1,2,S1"} << "|S1|S2|"
        << "";
    // The lot of row 1 is copied to row 2, and the serial left empty in row 2 is written as "-".
    QTest::newRow("lote y serie") << true << true << 2 << QStringList{"1,2,L1", "1,3,S1"} << "|S1|-|"
                                  << "|L1|L1|";
}

void TstCargaLotesYSeries::entradaAcepta() {
    QFETCH(bool, serie);
    QFETCH(bool, lote);
    QFETCH(int, unidades);
    QFETCH(QStringList, tecleo);
    QFETCH(QString, series);
    QFETCH(QString, lotes);
    OperadorGuion op;
    auto x = entrada(unidades, serie, lote);
    for (const QString& t : tecleo) {
        const QStringList p = t.split(QLatin1Char(','));
        x.escribe(p[0].toInt(), p[1].toInt(), p[2]);
    }
    x.acepta();
    // Accepting hides the dialog and writes both lists.
    QVERIFY(!x.d->isVisible());
    QCOMPARE(x.d->Series, series);
    QCOMPARE(x.d->Lotes, lotes);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstCargaLotesYSeries::entradaTeclas() {
    OperadorGuion op;
    auto x = entrada(3, true, true, "|S1|S2|S3|", "|L1|L2|L3|");
    // Enter moves along the row, then to the next row's first number.
    x.escribe(1, 2, QStringLiteral("LA"));
    QCOMPARE(x.g().Col(), 3);
    // On a cell that already holds text, Enter opens the editor with that text.
    QTest::keyClick(&x.g(), Qt::Key_Return); // opens the editor with the cell's text
    QVERIFY(x.editor().isVisible());
    QCOMPARE(x.editor().text(), QStringLiteral("S1"));
    // Enter in the last column goes to the next row's lot column (column 2).
    QTest::keyClick(&x.editor(), Qt::Key_Return);
    QCOMPARE(x.g().Row(), 2);
    QCOMPARE(x.g().Col(), 2);
    // Escape drops the typed text of a row other than the first.
    x.escribe(2, 2, QStringLiteral("ZZ"), Qt::Key_Escape);
    QVERIFY(!x.editor().isVisible());
    QCOMPARE(x.celda(2, 2), QStringLiteral("L2"));
    // Up and Down store the text and move.
    x.escribe(2, 3, QStringLiteral("T2"), Qt::Key_Up);
    QCOMPARE(x.celda(2, 3), QStringLiteral("T2"));
    QCOMPARE(x.g().Row(), 1);
    x.escribe(1, 3, QStringLiteral("T1"), Qt::Key_Down);
    QCOMPARE(x.celda(1, 3), QStringLiteral("T1"));
    QCOMPARE(x.g().Row(), 2);
    // Clicking another cell stores the text too.
    x.g().setRow(3);
    x.g().setCol(2);
    QTest::keyClicks(&x.g(), QStringLiteral("N"));
    QTest::keyClicks(&x.editor(), QStringLiteral("3"));
    const QRect r = x.g().visualRect(x.g().model()->index(0, 3));
    // The click lands on the header cell of column 3, yet the text being edited is still stored.
    QTest::mouseClick(x.g().viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(x.celda(3, 2), QStringLiteral("N3"));
    // The fixed ITEM column opens nothing.
    x.g().setCol(1);
    QTest::keyClicks(&x.g(), QStringLiteral("Q"));
    QVERIFY(!x.editor().isVisible());
    // Typing in ITEM opens no editor and leaves the row number.
    QCOMPARE(x.celda(1, 1), QStringLiteral("1"));
    x.acepta();
    // The final lists mix the typed values with the previous ones that were left untouched.
    QCOMPARE(x.d->Lotes, QStringLiteral("|LA|L2|N3|"));
    QCOMPARE(x.d->Series, QStringLiteral("|T1|T2|S3|"));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstCargaLotesYSeries::botonesDeLlenado() {
    OperadorGuion op;
    auto x = entrada(5, true, false, "|A|B|C|D|E|");
    QList<QAction*> botones = x.d->findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions();
    // Both actions are told apart by their tooltips, and their order is checked as well.
    QCOMPARE(botones.size(), 2);
    QCOMPARE(botones[0]->toolTip(),
             QStringLiteral("Llenar las demas celdas con el valor de las seleccionadas"));
    QCOMPARE(botones[1]->toolTip(), QStringLiteral("Blanquear las Celdas a partir de la celda seleccionada"));
    x.g().setRow(2);
    x.g().setCol(2);
    // With row 2 selected, blanking keeps rows 1 and 2 and empties rows 3 to 5.
    botones[1]->trigger();
    QCOMPARE(x.columna(2), (QStringList{"A", "B", "", "", ""}));
    x.g().setRow(4);
    QTest::keyClick(x.d.get(), Qt::Key_D, Qt::ControlModifier); // the fill button's shortcut
    // Row 4 is empty by now, so Ctrl+D from there leaves the column as it was.
    QCOMPARE(x.columna(2), (QStringList{"A", "B", "", "", ""}));
    x.g().setRow(1);
    botones[0]->trigger();
    // Filling from row 1 copies "A" into every row.
    QCOMPARE(x.columna(2), (QStringList{"A", "A", "A", "A", "A"}));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstCargaLotesYSeries::salidaCarga_data() {
    QTest::addColumn<QString>("art");
    QTest::addColumn<bool>("serie");
    QTest::addColumn<bool>("lote");
    QTest::addColumn<double>("cantidad");
    QTest::addColumn<QString>("claves");
    QTest::addColumn<QString>("cantidades");
    QTest::addColumn<QStringList>("filas"); // "lot/serial" of each row
    QTest::addColumn<QStringList>("stock");
    QTest::addColumn<QStringList>("tomar");
    QTest::addColumn<QString>("listaClaves");
    QTest::addColumn<QString>("listaCantidades");
    // The automatic spread takes the lots in order until the quantity is reached: 7 is A 5 plus B
    // 2.
    QTest::newRow("reparto automatico") << "TLOTE" << false << true << 7.0 << ""
                                        << "" << QStringList{"A/", "B/"} << QStringList{"5", "10"}
                                        << QStringList{"5", "2"} << "|A" + Y + "|B" + Y + "|"
                                        << "|5|2|";
    // 20 requested against 15 in stock takes everything there is.
    QTest::newRow("reparto con poco stock: todo lo que hay")
        << "TLOTE" << false << true << 20.0 << ""
        << "" << QStringList{"A/", "B/"} << QStringList{"5", "10"} << QStringList{"5", "10"}
        << "|A" + Y + "|B" + Y + "|"
        << "|5|10|";
    // For 3, the spread takes all 3 from A/X and leaves the other rows empty, and an empty row is
    // written as "-" in the quantity list.
    QTest::newRow("reparto que se detiene")
        << "TAMBOS" << true << true << 3.0 << ""
        << "" << QStringList{"A/X", "A/Y", "B/Z"} << QStringList{"4", "2", "6"} << QStringList{"3", "", ""}
        << "|A" + Y + "X|A" + Y + "Y|B" + Y + "Z|"
        << "|3|-|-|";
    // Each serial holds one unit, so 2 takes S1 and S2.
    QTest::newRow("reparto por series")
        << "TSERIE" << true << false << 2.0 << ""
        << "" << QStringList{"/S1", "/S2", "/S3"} << QStringList{"1", "1", "1"} << QStringList{"1", "1", ""}
        << "|" + Y + "S1|" + Y + "S2|" + Y + "S3|"
        << "|1|1|-|";
    // Previous quantities replace the spread. A key that is not listed gets 0, not the spread's
    // share.
    QTest::newRow("cantidades anteriores por clave")
        << "TAMBOS" << true << true << 3.0 << "|A" + Y + "X|"
        << "|3|" << QStringList{"A/X", "A/Y", "B/Z"} << QStringList{"4", "2", "6"}
        << QStringList{"3", "0", "0"} << "|A" + Y + "X|A" + Y + "Y|B" + Y + "Z|"
        << "|3|0|0|";
    // Previous quantities are matched by key, not by position: B 7 and A 2 land on rows B and A.
    QTest::newRow("cantidades anteriores en otro orden")
        << "TLOTE" << false << true << 9.0 << "|B" + Y + "|A" + Y + "|"
        << "|7|2|" << QStringList{"A/", "B/"} << QStringList{"5", "10"} << QStringList{"2", "7"}
        << "|A" + Y + "|B" + Y + "|"
        << "|2|7|";
    // Keys compare trimmed and without regard to case; a repeated key takes its first quantity.
    QTest::newRow("claves anteriores en minusculas, con blancos y repetidas")
        << "TLOTE" << false << true << 7.0 << "| b" + Y + " |a" + Y + "|B" + Y + "|"
        << "|6|1|9|" << QStringList{"A/", "B/"} << QStringList{"5", "10"} << QStringList{"1", "6"}
        << "|A" + Y + "|B" + Y + "|"
        << "|1|6|";
    // A previous "-" reads as 0 and "2.0" as 2, and the requested quantity of 0 does not zero
    // them.
    QTest::newRow("cantidad anterior con guion")
        << "TLOTE" << false << true << 0.0 << "|A" + Y + "|B" + Y + "|"
        << "|-|2.0|" << QStringList{"A/", "B/"} << QStringList{"5", "10"} << QStringList{"0", "2"}
        << "|A" + Y + "|B" + Y + "|"
        << "|0|2|";
}

void TstCargaLotesYSeries::salidaCarga() {
    QFETCH(QString, art);
    QFETCH(bool, serie);
    QFETCH(bool, lote);
    QFETCH(double, cantidad);
    QFETCH(QString, claves);
    QFETCH(QString, cantidades);
    QFETCH(QStringList, filas);
    QFETCH(QStringList, stock);
    QFETCH(QStringList, tomar);
    QFETCH(QString, listaClaves);
    QFETCH(QString, listaCantidades);
    OperadorGuion op;
    stockDePrueba();
    auto x = salida(art, cantidad, serie, lote, claves, cantidades);
    // The header of the quantity column ends with a blank.
    QCOMPARE(x.celda(0, 0), QStringLiteral("LOTE"));
    QCOMPARE(x.celda(0, 3), QStringLiteral("CANT. "));
    // The lot and serial columns have width only when their flag is set.
    QCOMPARE(x.g().ColWidth(0) > 0, lote);
    QCOMPARE(x.g().ColWidth(1) > 0, serie);
    QStringList vistas;
    for (int f = 1; f < x.g().Rows(); ++f)
        vistas << x.celda(f, 0) + '/' + x.celda(f, 1);
    QCOMPARE(vistas, filas);
    QCOMPARE(x.columna(2), stock);
    QCOMPARE(x.columna(3), tomar);
    if (qEnvironmentVariableIsSet("OPHARINA_CAPTURAS"))
        x.d->grab().save(qEnvironmentVariable("OPHARINA_CAPTURAS") + "/salida_" + QTest::currentDataTag() +
                         ".png");
    // Setting Cantidad to SumaFilas(-1) means the accept finds no difference from the request to
    // ask about, as in the row that asks for 20 with only 15 in stock.
    x.d->Cantidad = x.d->SumaFilas(-1); // accepted as it stands
    x.acepta();
    QVERIFY(!x.d->isVisible());
    // In outgoing mode, Lotes holds the keys and Series the quantities.
    QCOMPARE(x.d->Lotes, listaClaves);
    QCOMPARE(x.d->Series, listaCantidades);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// A quantity typed in CANT. and confirmed with Enter, checked against the stock of its row.
// Spread of 7: lots A 5, B 2 | A/X 4, A/Y 2, B/Z 1 | S1 1, S2 1, S3 1.
void TstCargaLotesYSeries::salidaValidaCelda_data() {
    QTest::addColumn<QString>("art");
    QTest::addColumn<bool>("serie");
    QTest::addColumn<bool>("lote");
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("tecleo");
    QTest::addColumn<QString>("rechazo"); // empty: accepted
    QTest::addColumn<QString>("celda");
    const QString menor = QStringLiteral("La Cantidad no puede ser Menor a Cero");
    const QString entera = QStringLiteral("No Puede Informase Cantidades que no Sean Enteras");
    const QString supera = QStringLiteral("La Cantidad supera a la cantidad disponible en Stock");
    // Row 2 is lot B, which holds 10 with 2 from the spread of 7. A refused entry leaves that 2 in
    // the cell.
    QTest::newRow("negativa") << "TLOTE" << false << true << 2 << "-1" << menor << "2";
    QTest::newRow("fraccion") << "TLOTE" << false << true << 2 << "2,5" << entera << "2";
    QTest::newRow("mas que el lote") << "TLOTE" << false << true << 2 << "11" << supera << "2";
    QTest::newRow("todo el lote") << "TLOTE" << false << true << 2 << "10"
                                  << ""
                                  << "10";
    QTest::newRow("cero") << "TLOTE" << false << true << 1 << "0"
                          << ""
                          << "0";
    // "3,0" is a whole number and is shown as 3.
    QTest::newRow("entera escrita con decimales") << "TLOTE" << false << true << 1 << "3,0"
                                                  << ""
                                                  << "3";
    // The quantity cell takes a number only: letters are dropped, "." is the regional ",".
    QTest::newRow("letras descartadas") << "TLOTE" << false << true << 1 << "a3b"
                                        << ""
                                        << "3";
    QTest::newRow("punto del teclado numérico, escrito en su forma llana")
        << "TLOTE" << false << true << 1 << "3.0"
        << ""
        << "3";
    // Lot A holds 6 in all, but only 4 of serial X.
    QTest::newRow("lote y serie: mas que la serie") << "TAMBOS" << true << true << 1 << "5" << supera << "4";
    QTest::newRow("lote y serie: toda la serie") << "TAMBOS" << true << true << 3 << "6"
                                                 << ""
                                                 << "6";
    // Each serial of TSERIE holds one unit, so 2 is refused on row 2.
    QTest::newRow("solo serie: mas de una unidad") << "TSERIE" << true << false << 2 << "2" << supera << "1";
    QTest::newRow("solo serie: una unidad") << "TSERIE" << true << false << 3 << "1"
                                            << ""
                                            << "1";
}

void TstCargaLotesYSeries::salidaValidaCelda() {
    QFETCH(QString, art);
    QFETCH(bool, serie);
    QFETCH(bool, lote);
    QFETCH(int, fila);
    QFETCH(QString, tecleo);
    QFETCH(QString, rechazo);
    QFETCH(QString, celda);
    OperadorGuion op;
    stockDePrueba();
    auto x = salida(art, 7, serie, lote);
    // The stock column must stay the same whether the entry is accepted or refused.
    const QString stockAntes = x.celda(fila, 2);
    // The message is announced before typing, since it appears while escribe runs.
    if (!rechazo.isEmpty()) op.esperaMensaje(rechazo);
    x.escribe(fila, 3, tecleo);
    QCOMPARE(x.d->hayError(), !rechazo.isEmpty());
    // A refused entry keeps the editor open with the error flag set.
    QCOMPARE(x.editor().isVisible(), !rechazo.isEmpty());
    QCOMPARE(x.celda(fila, 3), celda);
    QCOMPARE(x.celda(fila, 2), stockAntes);
    if (!rechazo.isEmpty()) {
        QCOMPARE(op.mensajes.value(0).titulo, QStringLiteral("Aviso al Operador"));
        QCOMPARE(op.mensajes.value(0).icono, Operador::Icono::Error);
        // Still refused: every key that leaves the editor checks again and goes nowhere.
        op.esperaMensaje(rechazo);
        // Down from the editor checks the same text again. It raises the same message, keeps the
        // row, and leaves the text in the editor.
        QTest::keyClick(&x.editor(), Qt::Key_Down);
        QCOMPARE(x.g().Row(), fila);
        QVERIFY(x.editor().isVisible());
        QCOMPARE(x.editor().text(), tecleo);
    }
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// A quantity beyond a 16-bit whole number is a run-time error of the check; going on with the
// next step (answer 5) still compares it with the stock.
void TstCargaLotesYSeries::salidaCantidadDesbordada() {
    OperadorGuion op;
    stockDePrueba();
    auto x = salida(QStringLiteral("TLOTE"), 7, false, true);
    // The run-time error is answered with Ignorar, so the check carries on to the stock
    // comparison, which raises the announced message.
    op.respondeError(RespuestaError::Ignorar);
    op.esperaMensaje(QStringLiteral("La Cantidad supera a la cantidad disponible en Stock"));
    x.escribe(2, 3, QStringLiteral("40000"));
    QCOMPARE(op.errores.size(), 1);
    // Exactly one run-time error is expected, and it comes from CampoValida.
    QCOMPARE(op.errores[0].procedimiento, QStringLiteral("CampoValida"));
    QVERIFY(x.d->hayError());
    QVERIFY(x.editor().isVisible());
    // The cell keeps the spread's 2 for lot B.
    QCOMPARE(x.celda(2, 3), QStringLiteral("2"));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// Another workstation moves lot B (10, 2 taken by the spread of 7) while the dialog is open.
void TstCargaLotesYSeries::salidaSaldoCambiado_data() {
    QTest::addColumn<QString>("tc");
    QTest::addColumn<QString>("movimiento");
    QTest::addColumn<QString>("tecleo");
    QTest::addColumn<QString>("saldo");
    QTest::addColumn<bool>("supera");
    QTest::addColumn<QString>("celda");
    // "RM" takes 3 out of B with a line in the form the capture hands back: a key with Y and "|3|"
    // as quantities. This leaves B with 7, so 8 is refused.
    QTest::newRow("bajo y lo tecleado lo supera") << "RM"
                                                  << "TLOTE;3;|B" + Y + "|;|3|;0001"
                                                  << "8"
                                                  << "7" << true << "2";
    QTest::newRow("bajo y lo tecleado alcanza") << "RM"
                                                << "TLOTE;3;|B" + Y + "|;|3|;0001"
                                                << "7"
                                                << "7" << false << "7";
    // "RMC" adds 5 to B, so the shown balance rises to 15 and 12 fits.
    QTest::newRow("subio") << "RMC"
                           << "TLOTE;5;|B|;;0001"
                           << "12"
                           << "15" << false << "12";
}

void TstCargaLotesYSeries::salidaSaldoCambiado() {
    QFETCH(QString, tc);
    QFETCH(QString, movimiento);
    QFETCH(QString, tecleo);
    QFETCH(QString, saldo);
    QFETCH(bool, supera);
    QFETCH(QString, celda);
    OperadorGuion op;
    stockDePrueba();
    auto x = salida(QStringLiteral("TLOTE"), 7, false, true);
    // The balance before the change comes from the spread's view of lot B.
    QCOMPARE(x.celda(2, 2), QStringLiteral("10"));
    QVERIFY(postea(tc, {movimiento}));
    // The warning about changed balances comes first, before any stock refusal.
    op.esperaMensaje(QStringLiteral("Atención han cambiado los saldos del Articulo Solicitado"));
    if (supera) op.esperaMensaje(QStringLiteral("La Cantidad supera a la cantidad disponible en Stock"));
    x.escribe(2, 3, tecleo);
    // This title has a lower-case "operador", unlike the error messages.
    QCOMPARE(op.mensajes.value(0).titulo, QStringLiteral("Aviso al operador"));
    QCOMPARE(op.mensajes.value(0).icono, Operador::Icono::Advertencia);
    QCOMPARE(x.celda(2, 2), saldo);
    // The refreshed balance cell is painted yellow.
    QCOMPARE(x.g().CellBackColor(2, 2), QColor(255, 255, 0));
    QCOMPARE(x.celda(2, 3), celda);
    // Row 1 keeps the spread's 5 for lot A.
    QCOMPARE(x.celda(1, 3), QStringLiteral("5"));
    QCOMPARE(x.d->hayError(), supera);
    QCOMPARE(x.editor().isVisible(), supera);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// Lots A (5) and B (10), 7 requested; the operator types both quantities and accepts.
void TstCargaLotesYSeries::salidaConcilia_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("pregunta"); // empty: the sums match
    QTest::addColumn<bool>("si");
    QTest::addColumn<QString>("corrigeB"); // typed in B after a No, then accepted again
    QTest::addColumn<double>("cantidadFinal");
    QTest::addColumn<QString>("series");
    const QString supera = QStringLiteral(
        "La suma de las cantidades Informadas, supera a la solicitada en el Formulario de Carga de Datos");
    const QString menor = QStringLiteral(
        "La suma de las cantidades Informadas, Es Menor a la solicitada en el Formulario de Carga de Datos");
    // 3 plus 4 equals the requested 7, so no question is asked.
    QTest::newRow("iguales") << "3"
                             << "4"
                             << "" << false << "" << 7.0 << "|3|4|";
    // 9 is more than 7. Yes raises the requested quantity to 9, while No demands the sum 7, and B
    // is then corrected to 2.
    QTest::newRow("supera, si") << "5"
                                << "4" << supera << true << "" << 9.0 << "|5|4|";
    QTest::newRow("supera, no") << "5"
                                << "4" << supera << false << "2" << 7.0 << "|5|2|";
    // 5 is less than 7. Yes lowers the request to 5, while No leads to B being corrected to 4.
    QTest::newRow("es menor, si") << "5"
                                  << "0" << menor << true << "" << 5.0 << "|5|0|";
    QTest::newRow("es menor, no") << "3"
                                  << "2" << menor << false << "4" << 7.0 << "|3|4|";
}

void TstCargaLotesYSeries::salidaConcilia() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, pregunta);
    QFETCH(bool, si);
    QFETCH(QString, corrigeB);
    QFETCH(double, cantidadFinal);
    QFETCH(QString, series);
    OperadorGuion op;
    stockDePrueba();
    auto x = salida(QStringLiteral("TLOTE"), 7, false, true);
    x.escribe(1, 3, a);
    x.escribe(2, 3, b);
    // The answer is set before accepting, since the question appears while acepta runs.
    if (!pregunta.isEmpty()) op.respondePregunta(si);
    // After a No comes an error that tells the required sum.
    if (!pregunta.isEmpty() && !si)
        op.esperaMensaje(QStringLiteral("Debe Ajustar la suma de las cantidades a :7"));
    x.acepta();
    if (!pregunta.isEmpty()) {
        const auto& q = op.mensajes.value(0);
        QCOMPARE(q.texto, pregunta + "\r\n¿Desea Ajustar la Cantidad Solicitada en el Formulario?");
        QCOMPARE(q.titulo, QStringLiteral("Aviso al Operador!!!"));
        QCOMPARE(q.icono, Operador::Icono::Pregunta);
        // The question has No as its default answer.
        QVERIFY(q.esPregunta && q.noPorDefecto);
    }
    if (!corrigeB.isEmpty()) {
        // Refused: the dialog stays open with nothing built, the requested quantity kept.
        QCOMPARE(op.mensajes.value(1).titulo, QStringLiteral("Aviso al Operador"));
        QCOMPARE(op.mensajes.value(1).icono, Operador::Icono::Error);
        QVERIFY(x.d->isVisible());
        QCOMPARE(x.d->Cantidad, 7.0);
        QCOMPARE(x.d->Lotes, QString());
        QCOMPARE(x.d->Series, QString());
        // The corrected quantity is typed and accepted again, and this time the sums match.
        x.escribe(2, 3, corrigeB);
        x.acepta();
    }
    QVERIFY(!x.d->isVisible());
    QCOMPARE(x.d->Cantidad, cantidadFinal);
    // Both lots always appear in the keys. Only the quantities differ between rows.
    QCOMPARE(x.d->Lotes, "|A" + Y + "|B" + Y + "|");
    QCOMPARE(x.d->Series, series);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstCargaLotesYSeries::cancela() {
    OperadorGuion op;
    stockDePrueba();
    // Outgoing mode starts with a one-key previous list.
    auto x = salida(QStringLiteral("TLOTE"), 7, false, true, "|A" + Y + "|", "|1|");
    QTest::mouseClick(x.d->findChild<QPushButton*>(QStringLiteral("CmdCancelar")), Qt::LeftButton);
    QVERIFY(!x.d->isVisible());
    // Cancelling leaves the caller's lists exactly as they were passed in.
    QCOMPARE(x.d->Lotes, "|A" + Y + "|");
    QCOMPARE(x.d->Series, QStringLiteral("|1|"));
    // In entry mode, cancelling leaves Series empty.
    auto e = entrada(2, true, false);
    e.d->CmdCancelar_Click();
    QVERIFY(!e.d->isVisible());
    QCOMPARE(e.d->Series, QString());
}

void TstCargaLotesYSeries::pideSerieLote() {
    OperadorGuion op;
    ClsCmnCptes c;
    QString series = QStringLiteral("x");
    QString lotes = QStringLiteral("y");
    // A quantity of 0 clears both outputs without opening the dialog, since no opening action is
    // arranged yet.
    c.PideSerieLote(QStringLiteral("TART"), 0, QStringLiteral("|S1|"), QStringLiteral("|L1|"), series, lotes,
                    true, true);
    QCOMPARE(series, QString());
    QCOMPARE(lotes, QString());
    alAbrirse([](FrmCargaLotesySeries& d) {
        QCOMPARE(d.etiquetaArticulo()->text(), QStringLiteral("TART"));
        QCOMPARE(d.grilla()->TextMatrix(1, 2), QStringLiteral("L1"));
        d.CmdAceptar_Click();
    });
    // With 2 units, the dialog shows the article and the previous lot, and accepting returns the
    // previous lists unchanged.
    c.PideSerieLote(QStringLiteral("TART"), 2, QStringLiteral("|S1|S2|"), QStringLiteral("|L1|L1|"), series,
                    lotes, true, true);
    QCOMPARE(series, QStringLiteral("|S1|S2|"));
    QCOMPARE(lotes, QStringLiteral("|L1|L1|"));
    alAbrirse([](FrmCargaLotesySeries& d) { d.CmdCancelar_Click(); });
    // Cancelling empties both outputs.
    c.PideSerieLote(QStringLiteral("TART"), 2, QStringLiteral("|S1|S2|"), {}, series, lotes, true, false);
    QCOMPARE(series, QString());
    QCOMPARE(lotes, QString());
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// More previous items than units: the rows there are take them and the rest is reported, not
// dropped in silence; after "ignore" the dialog shows what fits.
void TstCargaLotesYSeries::listaAnteriorMasLargaSeInforma() {
    OperadorGuion op;
    // The range error is answered in advance with Ignorar, so the capture goes on and the dialog
    // is shown.
    op.respondeError(RespuestaError::Ignorar);
    ClsCmnCptes c;
    QStringList mostrados;
    alAbrirse([&](FrmCargaLotesySeries& d) {
        for (int f = 1; f < d.grilla()->Rows(); ++f)
            mostrados << d.grilla()->TextMatrix(f, 2);
        d.CmdAceptar_Click();
    });
    QString series, lotes;
    // Four previous lots for 2 units: only L1 and L2 get rows.
    c.PideSerieLote(QStringLiteral("TART"), 2, {}, QStringLiteral("|L1|L2|L3|L4|"), series, lotes, false,
                    true);
    QCOMPARE(mostrados, QStringList({"L1", "L2"}));
    QCOMPARE(lotes, QStringLiteral("|L1|L2|"));
    QCOMPARE(op.errores.size(), 1);
    QCOMPARE(op.errores[0].procedimiento, QStringLiteral("PideSerieLote"));
    // The error reported is the out-of-range run-time error of PideSerieLote.
    QCOMPARE(op.errores[0].numero, static_cast<int>(ErrorEjecucion::FueraDeRango));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstCargaLotesYSeries::pideSerieLoteSalidas_data() {
    QTest::addColumn<double>("cantidad");
    QTest::addColumn<QString>("deposito");
    QTest::addColumn<QString>("clavesAnt");
    QTest::addColumn<QString>("cantidadesAnt");
    QTest::addColumn<QString>("claves");
    QTest::addColumn<QString>("cantidades");
    QTest::addColumn<QString>("depositoFinal");
    QTest::addColumn<bool>("corto");
    const QString ab = "|A" + Y + "|B" + Y + "|";
    // A quantity of 0 only resolves the empty deposit to the default. The outputs keep their
    // marker texts, so the call left them untouched.
    QTest::newRow("cantidad 0 solo fija el deposito") << 0.0 << ""
                                                      << "|A" + Y + "|"
                                                      << "|1|"
                                                      << "sin tocar"
                                                      << "sin tocar"
                                                      << "0001" << false;
    QTest::newRow("stock suficiente") << 7.0 << "0001"
                                      << ""
                                      << "" << ab << "|5|2|"
                                      << "0001" << false;
    // An empty deposit resolves to the default "0001", and 15 takes all of A and B.
    QTest::newRow("deposito por defecto") << 15.0 << ""
                                          << ""
                                          << "" << ab << "|5|10|"
                                          << "0001" << false;
    // Deposit "1" is a separate deposit from "0001" and holds only lot D.
    QTest::newRow("deposito 1 de ancho fijo") << 2.0 << "1"
                                              << ""
                                              << ""
                                              << "|D" + Y + "|"
                                              << "|2|"
                                              << "1" << false;
    // The previous quantity of B is enough for 7, so A gets 0.
    QTest::newRow("cantidades anteriores que alcanzan") << 7.0 << "0001"
                                                        << "|B" + Y + "|"
                                                        << "|7|" << ab << "|0|7|"
                                                        << "0001" << false;
    // 16 is more than the 15 in stock. The operator is told, and the outputs get the caller's own
    // empty lists.
    QTest::newRow("stock corto") << 16.0 << "0001"
                                 << ""
                                 << ""
                                 << ""
                                 << ""
                                 << "0001" << true;
    // When the stock falls short, the previous lists come back as they were passed.
    QTest::newRow("stock corto con cantidades anteriores") << 16.0 << "0001"
                                                           << "|A" + Y + "|"
                                                           << "|5|"
                                                           << "|A" + Y + "|"
                                                           << "|5|"
                                                           << "0001" << true;
    // A deposit with no stock of the article counts as short.
    QTest::newRow("deposito sin stock") << 1.0 << "0003"
                                        << ""
                                        << ""
                                        << ""
                                        << ""
                                        << "0003" << true;
}

// Without showing the dialog: the spread (or the previous quantities) is accepted as it comes,
// or, when the stock falls short, the operator is told and the caller gets its own lists back.
void TstCargaLotesYSeries::pideSerieLoteSalidas() {
    QFETCH(double, cantidad);
    QFETCH(QString, deposito);
    QFETCH(QString, clavesAnt);
    QFETCH(QString, cantidadesAnt);
    QFETCH(QString, claves);
    QFETCH(QString, cantidades);
    QFETCH(QString, depositoFinal);
    QFETCH(bool, corto);
    OperadorGuion op;
    stockDePrueba();
    // The default deposit is set to "0001", so an empty deposit argument resolves to it.
    ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'DepositoDefault'"));
    ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('DepositoDefault', '0001')"));
    if (corto) op.esperaMensaje(QStringLiteral("El Stock es Menor a la cantidad solicitada "));
    // Counts the dialogs shown during the call, which must stay at 0.
    VigiaDeDialogos vigia;
    ClsCmnCptes c;
    // The quantity is passed by reference, and it must not change on any of these paths.
    const double pedida = cantidad;
    QString nuevasClaves = QStringLiteral("sin tocar");
    QString nuevasCantidades = QStringLiteral("sin tocar");
    // The output lists start as marker texts, so the checks can tell a written empty list from an
    // untouched one.
    c.PideSerieLote_Salidas(QStringLiteral("TLOTE"), QStringLiteral("Harina"), cantidad, clavesAnt,
                            cantidadesAnt, nuevasClaves, nuevasCantidades, true, false, deposito, false);
    QCOMPARE(vigia.mostrados, 0);
    QCOMPARE(deposito, depositoFinal);
    QCOMPARE(cantidad, pedida);
    QCOMPARE(nuevasClaves, claves);
    QCOMPARE(nuevasCantidades, cantidades);
    if (corto) {
        QCOMPARE(op.mensajes.value(0).titulo, QStringLiteral("Aviso al Operador!!!"));
        QCOMPARE(op.mensajes.value(0).icono, Operador::Icono::Informacion);
    }
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// What the capture hands back is what posting reads: the outgoing movements leave the rest.
void TstCargaLotesYSeries::salidaPosteada() {
    OperadorGuion op;
    stockDePrueba();
    ClsCmnCptes c;
    double cantidad = 5;
    QString deposito = QStringLiteral("0001");
    QString claves;
    QString cantidades;
    c.PideSerieLote_Salidas(QStringLiteral("TAMBOS"), QStringLiteral("Motor"), cantidad, {}, {}, claves,
                            cantidades, true, true, deposito, false);
    // 5 of TAMBOS: A/X gives 4, A/Y gives 1, and B/Z is left as "-".
    QCOMPARE(cantidades, QStringLiteral("|4|1|-|"));
    // The keys and quantities from the capture go straight into an outgoing "RM" posting.
    QVERIFY(postea(QStringLiteral("RM"), {"TAMBOS;5;" + claves + ";" + cantidades + ";0001"}));
    QCOMPARE(c.ObtieneStock(QStringLiteral("TAMBOS"), QStringLiteral("0001"), QStringLiteral("A"),
                            QStringLiteral("X")),
             0.0);
    QCOMPARE(c.ObtieneStock(QStringLiteral("TAMBOS"), QStringLiteral("0001"), QStringLiteral("A"),
                            QStringLiteral("Y")),
             1.0);
    QCOMPARE(c.ObtieneStock(QStringLiteral("TAMBOS"), QStringLiteral("0001"), QStringLiteral("B"),
                            QStringLiteral("Z")),
             6.0);
    // A second capture finds only what is left.
    cantidad = 7;
    // Only A/Y 1 and B/Z 6 remain, exactly the 7 requested, so the lists have two entries.
    c.PideSerieLote_Salidas(QStringLiteral("TAMBOS"), QStringLiteral("Motor"), cantidad, {}, {}, claves,
                            cantidades, true, true, deposito, false);
    QCOMPARE(claves, "|A" + Y + "Y|B" + Y + "Z|");
    QCOMPARE(cantidades, QStringLiteral("|1|6|"));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstCargaLotesYSeries::pideSerieLoteSalidasMostrando() {
    OperadorGuion op;
    stockDePrueba();
    alAbrirse([](FrmCargaLotesySeries& d) {
        // Deposit "1" appears padded with blanks in the title.
        QCOMPARE(d.windowTitle(), QStringLiteral("Números de Lote (Deposito: 1   )"));
        // The label shows the code and the description joined by " - ".
        QCOMPARE(d.etiquetaArticulo()->text(), QStringLiteral("TLOTE - Harina"));
        QCOMPARE(d.grilla()->TextMatrix(1, 0), QStringLiteral("D"));
        QCOMPARE(d.grilla()->TextMatrix(1, 3), QStringLiteral("1"));
        // The cell is set directly, without the cell check. Lot D holds 3, so 3 is within its
        // stock.
        d.grilla()->setTextMatrix(1, 3, QStringLiteral("3"));
        d.CmdAceptar_Click(); // "supera": take 3
    });
    // Answers Yes to the question that a sum of 3 against a request of 1 raises, so the requested
    // quantity becomes 3.
    op.respondePregunta(true);
    ClsCmnCptes c;
    double cantidad = 1;
    QString deposito = QStringLiteral("1");
    QString claves;
    QString cantidades;
    c.PideSerieLote_Salidas(QStringLiteral("TLOTE"), QStringLiteral("Harina"), cantidad, {}, {}, claves,
                            cantidades, true, false, deposito, true);
    QCOMPARE(cantidad, 3.0);
    QCOMPARE(claves, "|D" + Y + "|");
    QCOMPARE(cantidades, QStringLiteral("|3|"));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// QTEST_MAIN creates the QApplication that the widgets and the event filter need.
QTEST_MAIN(TstCargaLotesYSeries)
#include "tst_cargalotesyseries.moc"
