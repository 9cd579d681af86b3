// The destination grid with the keyboard and the mouse: Tab through the cells, Delete and
// Ctrl+Delete, the client look-up from the code column, and the client checks of a save.
#include "VentanaDePrueba.h"
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"
#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"
#include "svclib/gui/SvcForm.h"

namespace {

// Builds the exact text the window shows for a code of no client. The row is the destination
// number, 1 to 4, which is also the grid row because grid row 0 holds the headers. For example,
// noEsCliente(2, "ZZZ9") ends with "Destino 2: código ZZZ9.".
QString noEsCliente(int fila, const QString& codigo) {
    return QStringLiteral("El código ingresado no corresponde a ningún cliente!!!\nDestino %1: código %2.")
        .arg(fila)
        .arg(codigo);
}
// The look-up query the grid must open from the code column; consultaDeClientes compares
// op.consultas against a list holding just this text, or against an empty list when no look-up is
// expected.
const QString kConsultaClientes =
    QStringLiteral("Select Codigo as Código, razon_social as Cliente from vt_clientes");

// Gives the client name for a code through the same data call the checks use, so that llena writes
// names and destinos expects names in one and the same form.
QString nombre(const QString& codigo) {
    return SvcUtil::TextoCampo(SvcData::BuscaValor(QStringLiteral("vt_clientes"), codigo,
                                                   QStringLiteral("codigo"), QStringLiteral("razon_social")));
}

// Keys go where the focus is. ^ Enter, > Tab, < Shift+Tab, ~ Escape, % Backspace, ! Delete,
// # Ctrl+Delete; anything else is typed.
void pulsa(const QString& teclas) {
    // The focus widget is read again for each key, because a key can move the focus: Enter can
    // open the cell editor and Tab can leave the grid. Later keys must go to wherever the earlier
    // ones left the focus.
    for (const QChar c : teclas) {
        QWidget* w = QApplication::focusWidget();
        switch (c.unicode()) {
        case u'^':
            QTest::keyClick(w, Qt::Key_Return);
            break;
        case u'>':
            QTest::keyClick(w, Qt::Key_Tab);
            break;
        case u'<':
            // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so both are sent to
            // match what a real keyboard produces.
            QTest::keyClick(w, Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case u'~':
            QTest::keyClick(w, Qt::Key_Escape);
            break;
        case u'%':
            QTest::keyClick(w, Qt::Key_Backspace);
            break;
        case u'!':
            QTest::keyClick(w, Qt::Key_Delete);
            break;
        case u'#':
            QTest::keyClick(w, Qt::Key_Delete, Qt::ControlModifier);
            break;
        default:
            // Any other character is sent as that key. The scripts only use letters and digits
            // here, such as "C0004" or "7".
            QTest::keyClick(w, c.toLatin1());
            break;
        }
    }
}

// The grid as "code:quantity" per row, ";" between rows; a row's name must be its code's client.
QString destinos(const FrmOPHarina& w) {
    // Only grid rows 1 to 4 are read; row 0 is the header row checked in cargaNombraLosDestinos.
    QStringList filas;
    for (int f = 1; f <= 4; ++f) {
        const QString codigo = w.textoCelda(f, 0);
        // The name column must hold exactly the client's name, or nothing when the code is empty.
        // If it does not, a description of the row is returned instead, so the QCOMPARE fails and
        // names the row. An empty grid passes and reads ":;:;:;:".
        if (w.textoCelda(f, 1) != (codigo.isEmpty() ? QString() : nombre(codigo)))
            return QStringLiteral("fila %1 con el nombre '%2'").arg(f).arg(w.textoCelda(f, 1));
        // The code and the quantity are joined by ":", so a row with client C0001 and quantity 100
        // reads "C0001:100".
        filas << codigo + u':' + w.textoCelda(f, 2);
    }
    return filas.join(u';');
}

// Fills grid rows from 1 for as many rows as the text has, and leaves any later rows as they were.
// For example, "C0001:100" writes only row 1.
void llena(FrmOPHarina& w, const QString& grilla) {
    const QStringList filas = grilla.split(u';');
    for (int f = 1; f <= filas.size(); ++f) {
        // The code is the text before the first ":" and the quantity is everything after it. An
        // empty code gets an empty name and no look-up.
        const QString codigo = filas[f - 1].section(u':', 0, 0);
        w.ponCelda(f, 0, codigo);
        w.ponCelda(f, 1, codigo.isEmpty() ? QString() : nombre(codigo));
        w.ponCelda(f, 2, filas[f - 1].section(u':', 1));
    }
}

// Reports one of three states. The editor's visibility is checked first: while it is open and
// focused, the focus check would give only the editor's name, not the cell being edited.
QString posicion(const VentanaDePrueba& v) {
    if (v.w.TxtEdit->isVisible())
        return QStringLiteral("editando %1,%2").arg(v.w.MSFlexGrid1->Row()).arg(v.w.MSFlexGrid1->Col());
    if (v.foco() != v.w.MSFlexGrid1) return v.nombreFoco();
    return QStringLiteral("%1,%2").arg(v.w.MSFlexGrid1->Row()).arg(v.w.MSFlexGrid1->Col());
}

// A new order with the grid open and focused on a cell.
void enLaCelda(VentanaDePrueba& v, int fila, int columna) {
    // Return in the focused identification box makes a new order, which opens the grid. Focus, row
    // and column are set only after that.
    QTest::keyClick(v.foco(), Qt::Key_Return); // LETRA: a new order opens the grid
    v.w.MSFlexGrid1->setFocus();
    v.w.MSFlexGrid1->setRow(fila);
    v.w.MSFlexGrid1->setCol(columna);
}

// Reads the stored destination columns of one order in the same "code:quantity;..." form that
// destinos gives, so a save can be compared with the grid.
QString guardado(const QString& id) {
    Recordset rs = SvcData::AbreRecordset(
        QStringLiteral(
            "SELECT CliDestino1, CantidadDestino1, CliDestino2, CantidadDestino2, CliDestino3, "
            "CantidadDestino3, CliDestino4, CantidadDestino4 FROM V_MV_OPHarina WHERE IdOrden = '%1'")
            .arg(id));
    QStringList filas;
    // The column index steps 0, 2, 4, 6, pairing each CliDestinoN with its CantidadDestinoN.
    for (int i = 0; i < 8; i += 2)
        filas << SvcUtil::TextoCampo(rs.campo(i)) + u':' + SvcUtil::TextoCampo(rs.campo(i + 1));
    return filas.join(u';');
}

// Loads order 3-41 by typing its identification with a lowercase letter. The Modificar check
// proves that the stored order ...41X was found and not started as a new one.
void cargaLa41(VentanaDePrueba& v) {
    v.escribeYEnter(QStringLiteral("SUCURSAL"), QStringLiteral("3"));
    v.escribeYEnter(QStringLiteral("NUMERO"), QStringLiteral("41"));
    v.escribeYEnter(QStringLiteral("LETRA"), QStringLiteral("x"));
    QCOMPARE(v.modo(), FrmOPHarina::Modo::Modificar);
}

} // namespace

// Each _data slot fills the rows for the slot of the same name. Each test builds its own database,
// message script and window.
class TstGrillaDestino : public QObject {
    Q_OBJECT
private slots:
    void teclas_data();
    void teclas();
    void consultaDeClientes_data();
    void consultaDeClientes();
    void codigoDesconocidoDeLaConsulta();
    void grabarRevisaLosDestinos_data();
    void grabarRevisaLosDestinos();
    void quitarUnDestinoSeGraba();
    void trasCargarEstaEnElPrimerCodigo();
    void cargaNombraLosDestinos_data();
    void cargaNombraLosDestinos();
};

void TstGrillaDestino::teclas_data() {
    QTest::addColumn<QString>("antes"); // the grid before, as destinos() shows it
    QTest::addColumn<int>("fila");
    QTest::addColumn<int>("columna");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("despues");
    QTest::addColumn<QString>("queda"); // the current cell, "editando f,c", or the focused box
    // Three clients with quantities and an empty fourth row, the starting grid for the Delete and
    // Ctrl+Delete rows.
    const QString tres = QStringLiteral("C0001:100;C0002:200;C0003:300;:");
    // Tab from the code column skips the name column: typing C0004 at 1,0 and pressing Tab ends at
    // 1,2.
    QTest::newRow("Tab del código a la cantidad") << "" << 1 << 0 << "C0004>"
                                                  << "C0004:;:;:;:"
                                                  << "1,2";
    QTest::newRow("Tab de la cantidad a la fila siguiente") << "" << 2 << 2 << "7>"
                                                            << ":;:7;:;:"
                                                            << "3,0";
    // Tab from the last cell, 4,2, takes the focus out of the grid to the DiaMezcla box.
    QTest::newRow("Tab en la última celda sale") << "" << 4 << 2 << "5>"
                                                 << ":;:;:;:5"
                                                 << "DiaMezcla";
    QTest::newRow("Shift+Tab de la cantidad al código") << "" << 2 << 2 << "7<"
                                                        << ":;:7;:;:"
                                                        << "2,0";
    QTest::newRow("Shift+Tab del código a la fila anterior") << "" << 2 << 0 << "C0002<"
                                                             << ":;C0002:;:;:"
                                                             << "1,2";
    // Shift+Tab from the first cell, 1,0, leaves the grid backwards to the Cantidad box.
    QTest::newRow("Shift+Tab en la primera celda sale") << "" << 1 << 0 << "C0001<"
                                                        << "C0001:;:;:;:"
                                                        << "Cantidad";
    // A rejected code shows the message, keeps the editor open on 1,0 and writes nothing to the
    // grid.
    QTest::newRow("Tab con un código que no es cliente no sale") << "" << 1 << 0 << "ZZ9>"
                                                                 << ":;:;:;:"
                                                                 << "editando 1,0";
    QTest::newRow("Supr en la cantidad") << tres << 2 << 2 << "!"
                                         << "C0001:100;C0002:;C0003:300;:"
                                         << "2,2";
    QTest::newRow("Supr en el código borra el cliente") << tres << 2 << 0 << "!"
                                                        << "C0001:100;:200;C0003:300;:"
                                                        << "2,0";
    QTest::newRow("Supr en el nombre borra el cliente") << tres << 2 << 1 << "!"
                                                        << "C0001:100;:200;C0003:300;:"
                                                        << "2,1";
    // Ctrl+Delete removes the row: the rows below move up, an empty row appears at the bottom and
    // the cursor stays at 1,2.
    QTest::newRow("Ctrl+Supr quita la fila") << tres << 1 << 2 << "#"
                                             << "C0002:200;C0003:300;:;:"
                                             << "1,2";
    QTest::newRow("Ctrl+Supr en la última fila") << tres << 3 << 0 << "#"
                                                 << "C0001:100;C0002:200;:;:"
                                                 << "3,0";
    // Enter opens the editor on C0002, five Backspaces clear all five characters, and Enter
    // commits an empty code. The name is cleared, the quantity 200 stays and the cursor moves to
    // 2,2.
    QTest::newRow("código borrado en el editor") << tres << 2 << 0 << "^%%%%%^"
                                                 << "C0001:100;:200;C0003:300;:"
                                                 << "2,2";
    // Typing Z opens the editor, Enter is refused with a message, and Escape drops the edit, so
    // the grid is back to its starting contents at 2,0.
    QTest::newRow("Escape tras un código rechazado") << tres << 2 << 0 << "Z^~" << tres << "2,0";
}

void TstGrillaDestino::teclas() {
    QFETCH(QString, antes);
    QFETCH(int, fila);
    QFETCH(int, columna);
    QFETCH(QString, teclas);
    QFETCH(QString, despues);
    QFETCH(QString, queda);
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    enLaCelda(v, fila, columna);
    // The grid is filled after enLaCelda, so the new order's grid is open before its cells are
    // set.
    if (!antes.isEmpty()) llena(v.w, antes);
    // A script with Z expects one message for the text typed before the first key that ends the
    // edit. For example, "ZZ9>" gives "ZZ9" and "Z^~" gives "Z".
    if (teclas.contains(u'Z'))
        op.esperaMensaje(
            noEsCliente(fila, teclas.left(teclas.indexOf(QRegularExpression(QStringLiteral("[\\^<>~]"))))));
    pulsa(teclas);
    QCOMPARE(destinos(v.w), despues);
    QCOMPARE(posicion(v), queda);
    // sinSorpresas fails on any message or look-up the script did not expect, and resumen explains
    // which one.
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstGrillaDestino::consultaDeClientes_data() {
    QTest::addColumn<bool>("clicDerecho"); // else F3
    QTest::addColumn<int>("columna");
    QTest::addColumn<QString>("elegido"); // the look-up's answer; empty: cancelled; "-": no look-up
    QTest::addColumn<QString>("despues");
    // The look-up's answer replaces the code of row 1 and keeps its quantity 100.
    QTest::newRow("clic derecho en el código") << true << 0 << "C0005"
                                               << "C0005:100;:;:;:";
    QTest::newRow("clic derecho cancelado") << true << 0 << ""
                                            << "C0001:100;:;:;:";
    QTest::newRow("F3 cancelado") << false << 0 << ""
                                  << "C0001:100;:;:;:";
    // A right click in the quantity column opens no look-up; the "-" marker makes the test expect
    // no query at all.
    QTest::newRow("clic derecho en la cantidad") << true << 2 << "-"
                                                 << "C0001:100;:;:;:";
}

void TstGrillaDestino::consultaDeClientes() {
    QFETCH(bool, clicDerecho);
    QFETCH(int, columna);
    QFETCH(QString, elegido);
    QFETCH(QString, despues);
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    // The cursor starts at 2,2, so the right click itself must choose row 1.
    enLaCelda(v, 2, 2);
    llena(v.w, QStringLiteral("C0001:100"));
    const bool consulta = elegido != QStringLiteral("-");
    if (consulta) op.respondeConsulta(elegido);
    if (clicDerecho) {
        // Model row 0 is grid row 1, because the header row is not a model row (item(1, 2) is grid
        // row 2 further down).
        const QRect r = v.w.MSFlexGrid1->visualRect(v.w.MSFlexGrid1->model()->index(0, columna));
        QTest::mouseClick(v.w.MSFlexGrid1->viewport(), Qt::RightButton, Qt::NoModifier, r.center());
    } else {
        // F3 works on the current cell, so row 1 and the column are selected first.
        v.w.MSFlexGrid1->setRow(1);
        v.w.MSFlexGrid1->setCol(columna);
        QTest::keyClick(v.foco(), Qt::Key_F3);
    }
    QCOMPARE(op.consultas, consulta ? QStringList{kConsultaClientes} : QStringList());
    QCOMPARE(destinos(v.w), despues);
    // Whether the look-up was answered, cancelled or never opened, the focus ends on the grid.
    QCOMPARE(v.nombreFoco(), QStringLiteral("MSFlexGrid1"));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// A code the look-up reports but no client has never reaches the cell, however the edit ends.
void TstGrillaDestino::codigoDesconocidoDeLaConsulta() {
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    enLaCelda(v, 1, 0);
    llena(v.w, QStringLiteral("C0001:100"));
    // The look-up answers a code of no client. The message follows, and the editor stays open
    // holding that code.
    op.respondeConsulta(QStringLiteral("ZZZ9"));
    op.esperaMensaje(noEsCliente(1, QStringLiteral("ZZZ9")));
    QTest::keyClick(v.foco(), Qt::Key_F3);
    QCOMPARE(posicion(v), QStringLiteral("editando 1,0"));
    QCOMPARE(v.w.TxtEdit->text(), QStringLiteral("ZZZ9"));
    // A Tab out of the editor checks the same code again, repeats the message and keeps the editor
    // open.
    op.esperaMensaje(noEsCliente(1, QStringLiteral("ZZZ9")));
    pulsa(QStringLiteral(">"));
    QCOMPARE(posicion(v), QStringLiteral("editando 1,0"));
    // The clerk clicks another cell instead of correcting it: the cell shows the code typed, without
    // a client's name, and the clerk is told again (a save would refuse it).
    op.esperaMensaje(noEsCliente(1, QStringLiteral("ZZZ9")));
    // Model row 2 is grid row 3, in the quantity column.
    const QRect r = v.w.MSFlexGrid1->visualRect(v.w.MSFlexGrid1->model()->index(2, 2));
    QTest::mouseClick(v.w.MSFlexGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    // Lets the events posted by the click run before the grid is read.
    QCoreApplication::processEvents();
    QCOMPARE(destinos(v.w), QStringLiteral("ZZZ9:100;:;:;:"));
    QCOMPARE(v.w.textoCelda(1, 1), QString());
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// The fila column is the row whose code cell must hold the cursor after the refused save.
void TstGrillaDestino::grabarRevisaLosDestinos_data() {
    QTest::addColumn<QString>("grilla");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<int>("fila");
    QTest::newRow("código que no es cliente")
        << "C0001:37500;ZZZ9:0" << noEsCliente(2, QStringLiteral("ZZZ9")) << 2;
    QTest::newRow("cantidad sin cliente")
        << "C0001:37000;C0002:0;:500"
        << QStringLiteral("Falta el cliente del destino 3!!!\nLa cantidad 500 no tiene cliente.") << 3;
}

void TstGrillaDestino::grabarRevisaLosDestinos() {
    QFETCH(QString, grilla);
    QFETCH(QString, mensaje);
    QFETCH(int, fila);
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    // Loads the stored destinations C0010:20000 and C0015:17500, which the refused save must leave
    // as they are.
    cargaLa41(v);
    // Only the rows in the text are overwritten; in the first row, rows 3 and 4 keep what the load
    // put there.
    llena(v.w, grilla);
    op.esperaMensaje(mensaje);
    v.atajo(Qt::Key_S, Qt::ControlModifier);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    // The stored destinations are unchanged, so Ctrl+S refused the whole save.
    QCOMPARE(guardado(QStringLiteral("000300000041X")), QStringLiteral("C0010:20000;C0015:17500;:;:"));
    QCOMPARE(v.texto("NUMERO"), QStringLiteral("00000041")); // nothing typed was dropped
    // The cursor lands on the code column of the failing destination.
    QCOMPARE(posicion(v), QStringLiteral("%1,0").arg(fila));
}

void TstGrillaDestino::quitarUnDestinoSeGraba() {
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    cargaLa41(v);
    v.w.MSFlexGrid1->setFocus();
    // After a load the cursor is at 1,0 (see trasCargarEstaEnElPrimerCodigo), so Ctrl+Delete
    // removes C0010 and C0015 moves up to row 1.
    pulsa(QStringLiteral("#"));
    QCOMPARE(destinos(v.w), QStringLiteral("C0015:17500;:;:;:"));
    llena(v.w, QStringLiteral("C0015:37500"));
    v.atajo(Qt::Key_S, Qt::ControlModifier);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    // The stored row 2 is empty too, so the removed row was saved, not only hidden in the grid.
    QCOMPARE(guardado(QStringLiteral("000300000041X")), QStringLiteral("C0015:37500;:;:;:"));
}

void TstGrillaDestino::trasCargarEstaEnElPrimerCodigo() {
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    cargaLa41(v);
    QCOMPARE(v.w.MSFlexGrid1->Row(), 1);
    QCOMPARE(v.w.MSFlexGrid1->Col(), 0);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// A stored order's destinations as loaded: each client named, a code of no client (an old
// order's) told to the operator and left without a name, and the editor left as its check of
// the last row leaves it.
void TstGrillaDestino::cargaNombraLosDestinos_data() {
    QTest::addColumn<QString>("grilla"); // as stored and as destinos() shows it
    // The test counts a code as a client's when it starts with C0.
    QTest::addColumn<int>("ajenos");     // codes of no client, each told once
    QTest::addColumn<bool>("hayError");  // the last row's code is of no client
    QTest::newRow("cuatro clientes") << "C0001:100;C0002:200;C0003:300;C0004:400" << 0 << false;
    QTest::newRow("código ajeno en medio") << "C0001:100;ZZZ9:5;:;C0002:7" << 1 << false;
    QTest::newRow("código ajeno al final") << "C0001:100;:;:;ZZZ9:5" << 1 << true;
    // Ñ001 and ZZZ9 are both codes of no client, so two messages are expected.
    QTest::newRow("ajeno con letras fuera de ASCII") << "Ñ001:1;C0002:2;ZZZ9:3;C0003:4" << 2 << false;
    QTest::newRow("sin destinos") << ":;:;:;:" << 0 << false;
}

void TstGrillaDestino::cargaNombraLosDestinos() {
    QFETCH(QString, grilla);
    QFETCH(int, ajenos);
    QFETCH(bool, hayError);
    BaseDePrueba db;
    OperadorGuion op;
    const QStringList filas = grilla.split(u';');
    QStringList columnas;
    // Writes each stored destination as the row says; an empty code or quantity is stored as NULL.
    for (int f = 1; f <= 4; ++f) {
        const QString codigo = filas[f - 1].section(u':', 0, 0);
        const QString cantidad = filas[f - 1].section(u':', 1);
        // %1 appears twice, naming both columns of destination f; the two-argument arg fills %2
        // with the code literal and %3 with the quantity.
        columnas << QStringLiteral("CliDestino%1 = %2, CantidadDestino%1 = %3")
                        .arg(f)
                        .arg(codigo.isEmpty() ? QStringLiteral("NULL") : SvcData::LiteralTexto(codigo),
                             cantidad.isEmpty() ? QStringLiteral("NULL") : cantidad);
    }
    // The order is changed in the table before the window is created, so the load reads these
    // values.
    SvcData::conexion().Execute(QStringLiteral("UPDATE V_MV_OPHarina SET %1 WHERE IdOrden = '000300000041X'")
                                    .arg(columnas.join(QStringLiteral(", "))));
    VentanaDePrueba v;
    // What the grid showed before goes: texts, and a colour a cell was given.
    llena(v.w, QStringLiteral("C0005:9;C0006:9;C0007:9;C0008:9"));
    v.w.MSFlexGrid1->setCellBackColor(2, 2, Qt::yellow);
    // One message is expected for each non-empty code that does not start with C0, in row order.
    for (int f = 1; f <= 4; ++f) {
        const QString codigo = filas[f - 1].section(u':', 0, 0);
        if (!codigo.isEmpty() && !codigo.startsWith(QStringLiteral("C0")))
            op.esperaMensaje(noEsCliente(f, codigo));
    }
    // Checks that the row's ajenos count agrees with the same rule: rows that neither start with
    // C0 nor start with ":" (an empty code).
    QCOMPARE(ajenos, int(std::count_if(filas.cbegin(), filas.cend(), [](const QString& f) {
                 return !f.startsWith(QStringLiteral("C0")) && !f.startsWith(u':');
             })));
    cargaLa41(v);
    QCOMPARE(destinos(v.w), grilla);
    QVERIFY(!v.w.MSFlexGrid1->item(1, 2)->data(Qt::BackgroundRole).isValid()); // grid row 2
    QCOMPARE(v.w.textoCelda(0, 0) + u'|' + v.w.textoCelda(0, 1) + u'|' + v.w.textoCelda(0, 2),
             QStringLiteral("Código del Cliente|Nombre del Cliente|Cantidad de Harina"));
    // When the last row's code is of no client, the load leaves the window reporting an error.
    QCOMPARE(v.hayError() == true, hayError);
    QCOMPARE(QStringLiteral("%1,%2").arg(v.w.MSFlexGrid1->Row()).arg(v.w.MSFlexGrid1->Col()),
             QStringLiteral("1,0"));
    // A failed check of the last row keeps the operator on the identification.
    QCOMPARE(v.nombreFoco(), hayError ? QStringLiteral("LETRA") : QStringLiteral("FECHA"));
    // The editor is hidden yet still holds the last row's code, with its data field, tag and
    // 15-character limit set for a client code.
    QVERIFY(!v.w.TxtEdit->isVisible());
    QCOMPARE(v.w.TxtEdit->text(), filas.last().section(u':', 0, 0));
    QCOMPARE(SvcForm::DataField(v.w.TxtEdit), QStringLiteral("Cliente"));
    QCOMPARE(SvcForm::Tag(v.w.TxtEdit), QStringLiteral("Cuenta"));
    QCOMPARE(SvcForm::LargoMaximo(v.w.TxtEdit), 15);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

QTEST_MAIN(TstGrillaDestino)
#include "tst_grilladestino.moc"
