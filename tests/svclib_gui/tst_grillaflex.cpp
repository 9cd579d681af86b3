/*
 * Tests GrillaFlex, a grid with a row-and-column API whose row 0 acts as the title row, together
 * with an EditorCelda placed over its current cell. Dueno wires the two as an owner window would.
 * The grid's key callback opens the editor. The editor's key-down callback turns Escape and Return
 * into focus going back to the grid. The grid's focoRecibido signal then stores the text. Other
 * tests cover scrolling, hidden and fixed columns, colours, row growth, cell-change signals and
 * key codes.
 */
#include "svclib/gui/ColorVb.h"
#include "svclib/gui/GrillaFlex.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

// A minimal owner, as a window would write one: typing on the grid opens the editor over the
// current cell; Enter stores the text, Escape drops it; the grid getting the focus back stores.
class Dueno : public QWidget {
public:
    // Sets up five grid rows, where the title row counts in Rows but is not a model row, and three
    // columns of 80 pixels. colocaEditor places the editor inside the grid; the mapTo calls in the
    // tests need it to be a descendant. The editor is then hidden until a key opens it.
    Dueno() {
        auto* capa = new QVBoxLayout(this);
        capa->addWidget(&grilla);
        grilla.setCols(3);
        grilla.setRows(5);
        for (int c = 0; c < 3; ++c)
            grilla.setColWidth(c, 80);
        editor.setObjectName(QStringLiteral("TxtEdit"));
        grilla.colocaEditor(editor);
        editor.hide();
        // abre seeds the editor with the typed character. enterGuardaEscapeDescarta checks that
        // the editor then holds exactly that one character with the cursor after it, so the
        // character is not typed a second time.
        grilla.alTeclaPulsada([this](int caracter) {
            abre(caracter);
            return caracter;
        });
        // Only Escape and Return are claimed, by returning true; every other key returns false.
        editor.alTeclaAbajo([this](int tecla, Qt::KeyboardModifiers) { return teclaEditor(tecla); });
        // Storing on focus return, rather than in the Return branch, also covers the grid getting
        // the focus by other means, as in the third data row of enterGuardaEscapeDescarta.
        QObject::connect(&grilla, &GrillaFlex::focoRecibido, this, [this] { guarda(); });
        resize(400, 300);
    }

    // A code above 32 starts the edit with that single character. A space (the tests call abre('
    // ')) or anything lower opens the editor with the current cell's text instead. colocaEditor
    // runs again so the editor sits over whichever cell is current now.
    void abre(int caracter) {
        editor.setText(caracter > 32 ? QString(QChar(caracter)) : grilla.Text());
        grilla.colocaEditor(editor);
        editor.setFocus();
    }
    bool teclaEditor(int tecla) {
        if (tecla == Qt::Key_Escape) {
            editor.hide();
            grilla.setFocus();
            return true;
        }
        if (tecla == Qt::Key_Return) {
            grilla.setFocus();
            return true;
        }
        return false;
    }
    // The visibility check is what makes Escape a discard. teclaEditor hides the editor before
    // focusing the grid, so when focoRecibido fires there is nothing to store. Return focuses the
    // grid with the editor still shown, so its text is stored and the editor hidden.
    void guarda() {
        if (!editor.isVisible()) return;
        grilla.setText(editor.text());
        editor.hide();
    }

    GrillaFlex grilla;
    EditorCelda editor;
};

class TstGrillaFlex : public QObject {
    Q_OBJECT
private slots:
    void editorQuedaSobreLaCelda();
    void editorSigueALaCeldaAlDesplazar();
    void enterGuardaEscapeDescarta_data();
    void enterGuardaEscapeDescarta();
    void teclasDelEditorNoMuevenLaGrilla();
    void teclaPulsadaReemplazaYDescarta();
    void columnasOcultasYFijasSeSaltan();
    void coloresDeCelda();
    void filasCrecenYTitulos();
    void cambioDeCeldaAvisaSalidaYEntrada();
    void codigosDeTecla();
};

// Waits for the window to become active, because the key clicks and focus checks that follow need
// real focus. A failing QVERIFY here only returns from this helper; the calling test goes on.
static void muestra(QWidget& w) {
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// The editor's rectangle, mapped into grid coordinates, must equal rectCelda for the current cell
// (row 2, column 2).
void TstGrillaFlex::editorQuedaSobreLaCelda() {
    Dueno d;
    muestra(d);
    d.grilla.setRow(2);
    d.grilla.setCol(2);
    d.grilla.colocaEditor(d.editor);
    const QRect celda = d.grilla.rectCelda();
    QVERIFY(celda.width() > 0 && celda.height() > 0);
    QCOMPARE(QRect(d.editor.mapTo(&d.grilla, QPoint(0, 0)), d.editor.size()), celda);
    QVERIFY(d.editor.isVisible());
    // Row 2 sits below the title row and row 1, column 2 right of two 80-pixel columns.
    QCOMPARE(celda.left() - d.grilla.rectCelda(2, 0).left(), 160);
    // Row 0 is drawn apart from the data rows, so its bottom lies above row 1's top.
    QVERIFY(celda.top() >= d.grilla.rectCelda(1, 2).bottom());
    QVERIFY(d.grilla.rectCelda(0, 2).bottom() < d.grilla.rectCelda(1, 2).top());
}

// With 40 rows, not all of them fit, so setTopRow really scrolls. Moving the top row by one after
// placing the editor checks that the editor follows its cell instead of staying where it was put.
void TstGrillaFlex::editorSigueALaCeldaAlDesplazar() {
    Dueno d;
    d.grilla.setRows(40);
    muestra(d);
    d.grilla.setRow(20);
    d.grilla.setCol(0);
    d.grilla.setTopRow(18);
    QCOMPARE(d.grilla.TopRow(), 18);
    d.grilla.colocaEditor(d.editor);
    d.grilla.setTopRow(19);
    QCOMPARE(d.grilla.TopRow(), 19);
    QCOMPARE(QRect(d.editor.mapTo(&d.grilla, QPoint(0, 0)), d.editor.size()), d.grilla.rectCelda());
    d.grilla.setRow(39);
    // Either outcome is accepted for a current row far below: the grid scrolled past row 19, or
    // celdaCortada reports the current cell as cut off.
    QVERIFY(d.grilla.celdaCortada() || d.grilla.TopRow() > 19);
}

// final is a Qt key pressed in the editor, or 0 to give the grid the focus directly. "previo" is
// written into the cell beforehand so the Escape row can show that it survived.
void TstGrillaFlex::enterGuardaEscapeDescarta_data() {
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<int>("final");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("enter guarda") << "75" << int(Qt::Key_Return) << "75";
    QTest::newRow("escape descarta") << "75" << int(Qt::Key_Escape) << "previo";
    QTest::newRow("foco a la grilla guarda") << "9" << 0 << "9";
}

void TstGrillaFlex::enterGuardaEscapeDescarta() {
    QFETCH(QString, tecleado);
    QFETCH(int, final);
    QFETCH(QString, esperado);
    Dueno d;
    muestra(d);
    d.grilla.setTextMatrix(2, 2, QStringLiteral("previo"));
    d.grilla.setRow(2);
    d.grilla.setCol(2);
    d.grilla.setFocus();
    // Only the first character goes to the grid, where it opens the editor; the rest are typed
    // into the editor itself.
    QTest::keyClicks(&d.grilla, tecleado.left(1));
    QVERIFY(d.editor.isVisible());
    QVERIFY(d.editor.hasFocus());
    QCOMPARE(d.editor.text(), tecleado.left(1));
    QCOMPARE(d.editor.cursorPosition(), 1);
    QTest::keyClicks(&d.editor, tecleado.mid(1));
    if (final)
        QTest::keyClick(&d.editor, Qt::Key(final));
    else
        d.grilla.setFocus();
    QVERIFY(!d.editor.isVisible());
    QCOMPARE(d.grilla.TextMatrix(2, 2), esperado);
    // Whichever way the edit ended, the current row is still 2.
    QCOMPARE(d.grilla.Row(), 2);
}

// Arrow, page and Tab keys pressed in the open editor must not change the grid's current cell.
void TstGrillaFlex::teclasDelEditorNoMuevenLaGrilla() {
    Dueno d;
    muestra(d);
    d.grilla.setRow(2);
    d.grilla.setCol(1);
    d.abre(' ');
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_Tab})
        QTest::keyClick(&d.editor, k);
    QCOMPARE(d.grilla.Row(), 2);
    QCOMPARE(d.grilla.Col(), 1);
}

void TstGrillaFlex::teclaPulsadaReemplazaYDescarta() {
    Dueno d;
    muestra(d);
    // The owner's rule: "." or "," becomes ",", and a second separator is dropped.
    d.editor.alTeclaPulsada([&d](int c) {
        if (c != '.' && c != ',') return c;
        return d.editor.text().contains(QLatin1Char(',')) ? 0 : int(',');
    });
    d.abre(' ');
    // Traced through the rule: "1" is kept, "." becomes "," (no comma yet), "5" is kept, the
    // second "." returns 0 and is dropped, "2" is kept, and "," returns 0 and is dropped. The
    // result is "1,52".
    QTest::keyClicks(&d.editor, QStringLiteral("1.5.2,"));
    QCOMPARE(d.editor.text(), QStringLiteral("1,52"));
}

// Column 0 is fixed and column 3 has width 0. Right from column 2 skips 3 and lands on 4. Three
// Lefts go 4 to 2, then 2 to 1, then stay on 1 because column 0 is fixed.
void TstGrillaFlex::columnasOcultasYFijasSeSaltan() {
    Dueno d;
    d.grilla.setCols(5);
    d.grilla.setFixedCols(1);
    // Width 0 hides the column; isColumnHidden is false again once it gets a width.
    d.grilla.setColWidth(3, 0);
    muestra(d);
    QCOMPARE(d.grilla.ColWidth(3), 0);
    QCOMPARE(d.grilla.ColWidth(2), 80);
    d.grilla.setRow(1);
    d.grilla.setCol(2);
    d.grilla.setFocus();
    QTest::keyClick(&d.grilla, Qt::Key_Right);
    QCOMPARE(d.grilla.Col(), 4);
    QTest::keyClick(&d.grilla, Qt::Key_Left);
    QTest::keyClick(&d.grilla, Qt::Key_Left);
    QTest::keyClick(&d.grilla, Qt::Key_Left);
    QCOMPARE(d.grilla.Col(), 1);
    // A click on a fixed cell does not make it current.
    QTest::mouseClick(d.grilla.viewport(), Qt::LeftButton, {},
                      d.grilla.visualRect(d.grilla.model()->index(2, 0)).center());
    QCOMPARE(d.grilla.Col(), 1);
    // Showing a column again gives it its width back.
    d.grilla.setColWidth(3, 50);
    QCOMPARE(d.grilla.ColWidth(3), 50);
    QVERIFY(!d.grilla.isColumnHidden(3));
}

void TstGrillaFlex::coloresDeCelda() {
    // colorVb reads the number with red in the low byte, then green, then blue. So 0xFFFF gives
    // red 255, green 255, blue 0, and 0x123456 gives (0x56, 0x34, 0x12). The QColor overload maps
    // the colour back to the same number.
    QCOMPARE(SvcGui::colorVb(0xFFFF), QColor(255, 255, 0));
    QCOMPARE(SvcGui::colorVb(0xFFFF00), QColor(0, 255, 255));
    QCOMPARE(SvcGui::colorVb(0x123456u), QColor(0x56, 0x34, 0x12));
    QCOMPARE(SvcGui::colorVb(QColor(0x56, 0x34, 0x12)), 0x123456u);

    GrillaFlex g;
    g.setCols(3);
    g.setRows(4);
    g.setRow(2);
    g.setCol(1);
    // Without a row and column, setCellBackColor acts on the current cell (row 2, column 1).
    // ColorError comes back as (255, 255, 0).
    g.setCellBackColor(SvcGui::colorVb(SvcGui::ColorError));
    g.setCellForeColor(3, 2, Qt::red);
    QCOMPARE(g.CellBackColor(2, 1), QColor(255, 255, 0));
    QCOMPARE(g.CellBackColor(), QColor(255, 255, 0));
    QCOMPARE(g.CellForeColor(3, 2), QColor(Qt::red));
    // Grid row 2 is model row 1, because the title row is not a model row; item() takes model
    // coordinates.
    QCOMPARE(g.item(1, 1)->background().color(), QColor(255, 255, 0));
    g.Clear();
    QCOMPARE(g.CellBackColor(2, 1), QColor(Qt::black)); // no brush set: the default
    QVERIFY(!g.item(1, 1)->data(Qt::BackgroundRole).isValid());

    // ponColorFondo and colorFondo round-trip a background colour on a plain widget.
    EditorCelda e;
    SvcGui::ponColorFondo(&e, SvcGui::ColorFoco);
    QCOMPARE(SvcGui::colorFondo(&e), SvcGui::ColorFoco);
}

// With one fixed row, setRows(2) leaves one model row, and TextMatrix on row 0 writes the
// horizontal header item instead of a cell.
void TstGrillaFlex::filasCrecenYTitulos() {
    GrillaFlex g;
    g.setCols(3);
    g.setRows(2);
    QCOMPARE(g.Rows(), 2);
    QCOMPARE(g.rowCount(), 1);
    g.setTextMatrix(0, 1, QStringLiteral("Nombre"));
    QCOMPARE(g.horizontalHeaderItem(1)->text(), QStringLiteral("Nombre"));
    QCOMPARE(g.model()->headerData(2, Qt::Horizontal).toString(), QString()); // never a column number
    // AddItem splits on tabs and appends one row, taking Rows from 2 to 3. The fourth field has no
    // column and is left out.
    g.AddItem(QStringLiteral("a\tb\tc\textra"));
    QCOMPARE(g.Rows(), 3);
    QCOMPARE(g.TextMatrix(2, 0), QStringLiteral("a"));
    QCOMPARE(g.TextMatrix(2, 2), QStringLiteral("c"));
    g.setRows(6);
    g.setTextMatrix(5, 2, QStringLiteral("ultima"));
    QCOMPARE(g.TextMatrix(5, 2), QStringLiteral("ultima"));
    QCOMPARE(g.TextMatrix(6, 2), QString()); // beyond the grid: nothing, no crash
    // Writing to row 9 when Rows is 6 does not grow the grid.
    g.setTextMatrix(9, 0, QStringLiteral("x"));
    QCOMPARE(g.Rows(), 6);
    // RemoveItem(2) moves later rows up, so the text written at row 5 is now found at row 4.
    g.RemoveItem(2);
    QCOMPARE(g.Rows(), 5);
    QCOMPARE(g.TextMatrix(4, 2), QStringLiteral("ultima"));
    // Clear empties the titles and the cells but keeps Rows at 5.
    g.Clear();
    QCOMPARE(g.TextMatrix(0, 1), QString());
    QCOMPARE(g.TextMatrix(4, 2), QString());
    QCOMPARE(g.Rows(), 5);

    // The column alignment shows on a cell written afterwards; grid row 3 is model row 2.
    g.setColAlignment(1, Qt::AlignCenter);
    g.setTextMatrix(3, 1, QStringLiteral("1"));
    QCOMPARE(Qt::Alignment(g.item(2, 1)->textAlignment()), Qt::Alignment(Qt::AlignCenter));
    g.setRowHeight(3, 40);
    QCOMPARE(g.RowHeight(3), 40);

    // With no fixed rows, row 0 becomes a data row: TextMatrix(0, 0) writes item (0, 0), the
    // header is hidden, and Rows stays 5.
    g.setFixedRows(0);
    QCOMPARE(g.Rows(), 5);
    g.setTextMatrix(0, 0, QStringLiteral("dato"));
    QCOMPARE(g.item(0, 0)->text(), QStringLiteral("dato"));
    QVERIFY(g.horizontalHeader()->isHidden());
}

// A Down key emits celdaDejada for the old cell before celdaEntrada for the new one, both in grid
// coordinates.
void TstGrillaFlex::cambioDeCeldaAvisaSalidaYEntrada() {
    Dueno d;
    muestra(d);
    d.grilla.setRow(1);
    d.grilla.setCol(0);
    d.grilla.setFocus();
    QStringList vistos;
    connect(&d.grilla, &GrillaFlex::celdaDejada, this,
            [&](int f, int c) { vistos << QStringLiteral("deja %1,%2").arg(f).arg(c); });
    connect(&d.grilla, &GrillaFlex::celdaEntrada, this,
            [&](int f, int c) { vistos << QStringLiteral("entra %1,%2").arg(f).arg(c); });
    QTest::keyClick(&d.grilla, Qt::Key_Down);
    QCOMPARE(vistos, QStringList({"deja 1,0", "entra 2,0"}));
    // The single click moves to grid row 3, column 2 (model row 2 plus the title row). The double
    // click that follows raises dobleClic exactly once.
    QSignalSpy doble(&d.grilla, &GrillaFlex::dobleClic);
    const QPoint centro = d.grilla.visualRect(d.grilla.model()->index(2, 2)).center();
    QTest::mouseClick(d.grilla.viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseDClick(d.grilla.viewport(), Qt::LeftButton, {}, centro);
    QCOMPARE(doble.count(), 1);
    QCOMPARE(d.grilla.Row(), 3);
    QCOMPARE(d.grilla.Col(), 2);
}

void TstGrillaFlex::codigosDeTecla() {
    // codigoTecla maps Qt keys to the numbers checked here. Return and Enter share one code, and
    // Key_A keeps its Qt value 65.
    QCOMPARE(SvcGui::codigoTecla(Qt::Key_Return), 13);
    QCOMPARE(SvcGui::codigoTecla(Qt::Key_Enter), 13);
    QCOMPARE(SvcGui::codigoTecla(Qt::Key_Escape), 27);
    QCOMPARE(SvcGui::codigoTecla(Qt::Key_Up), 38);
    QCOMPARE(SvcGui::codigoTecla(Qt::Key_Down), 40);
    QCOMPARE(SvcGui::codigoTecla(Qt::Key_F3), 114);
    QCOMPARE(SvcGui::codigoTecla(Qt::Key_A), 65);
}

QTEST_MAIN(TstGrillaFlex)
#include "tst_grillaflex.moc"
