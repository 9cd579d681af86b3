// A whole order typed with the keyboard, saved, loaded again, modified and annulled; the grid's
// keys; saves that fail or lose the number to another workstation.
#include "OtroEscritor.h"
#include "VentanaDePrueba.h"
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"
#include "support/OtraConexion.h"
#include "support/TextoPdf.h"
#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"
#include "svclib/gui/GrillaFlex.h"
#include "svclib/gui/SvcForm.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace {

// Keys go where the focus is, as they would at a keyboard.
void teclea(const QString& texto) {
    // Each character goes to whichever widget has the focus at that moment, so a key that moves
    // the focus sends the next character to the new widget; toLatin1 gives 0 for any character
    // outside Latin-1, so only Latin-1 text can be typed.
    for (const QChar c : texto)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}
// The key is an int so callers can pass Qt::Key_Return and similar values directly; like teclea,
// it looks up the focus widget on every call.
void tecla(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m);
}

// A saved order's columns by name in any case (a server hands unquoted names back folded).
struct Fila {
    // Keys are always stored lower-cased by fila(), whatever case the driver reports.
    QVariantMap columnas;
    // Lower-casing the asked name lets "TipoDeHarina" match a column a server returned as
    // "tipodeharina"; a column that is not there gives an invalid QVariant, which compares as
    // null.
    QVariant value(const QString& nombre) const { return columnas.value(nombre.toLower()); }
    // True when the query found no row, because fila() then inserts nothing.
    bool isEmpty() const { return columnas.isEmpty(); }
};

// Only the current (first) record is read, since the loop never moves the recordset; when no row
// matches, Eof stops the loop at once and the returned Fila is empty.
Fila fila(const QString& id) {
    Recordset rs =
        SvcData::AbreRecordset(QStringLiteral("SELECT * FROM V_MV_OPHarina WHERE IdOrden = '%1'").arg(id));
    Fila f;
    // Eof is tested on every pass together with the field count, so an empty result adds no
    // columns.
    for (int i = 0; !rs.Eof() && i < rs.cantidadCampos(); ++i)
        f.columnas.insert(rs.nombreCampo(i).toLower(), rs.campo(i));
    return f;
}

// From start-up to the saved order 000300000042X, keys only.
void tecleaOrden(VentanaDePrueba& v, OperadorGuion& op) {
    // The key sequence depends on the window's field order; each QCOMPARE on the focus name checks
    // that a key landed where the next typing expects it.
    tecla(Qt::Key_Return); // LETRA: the proposal is a new order
    QCOMPARE(v.nombreFoco(), QStringLiteral("FECHA"));
    tecla(Qt::Key_Return); // today, copied into both days
    tecla(Qt::Key_Return); // DiaMolienda
    // The answer is queued before F3 so that the scripted operator picks "000" when the look-up
    // opens.
    op.respondeConsulta(QStringLiteral("000"));
    tecla(Qt::Key_F3); // flour type from earlier orders
    QCOMPARE(v.nombreFoco(), QStringLiteral("Cantidad"));
    teclea("30000");
    tecla(Qt::Key_Return);
    QCOMPARE(v.nombreFoco(), QStringLiteral("MSFlexGrid1"));
    // Typed while the grid has the focus, the code goes into row 1's code column.
    teclea("C0001");
    tecla(Qt::Key_Return); // straight to the quantity
    teclea("15000");
    tecla(Qt::Key_Return); // next row
    // Lower-case on purpose: the stored code is expected to be "C0003", as the clients' table
    // spells it.
    teclea("c0003");
    tecla(Qt::Key_Return);
    // The decimal point typed here shows as "15000,5" once the order is loaded again.
    teclea("15000.5");
    tecla(Qt::Key_Return);
    // Four Tabs cross the unused rows' cells and leave the grid for DiaMezcla.
    for (int i = 0; i < 4; ++i)
        tecla(Qt::Key_Tab); // through the empty rows' cells and out of the grid
    QCOMPARE(v.nombreFoco(), QStringLiteral("DiaMezcla"));
    tecla(Qt::Key_Return);
    teclea("Candeal");
    tecla(Qt::Key_Return);
    // The proposed wheat quantity for 30000 of flour is 40000, and the silos below are filled
    // against it.
    QCOMPARE(v.texto("CantidadTrigo"), QStringLiteral("40000"));
    tecla(Qt::Key_Return);
    // Silos 1 to 3 get 10000 each, so silo 4 is left with 40000 - 30000 = 10000.
    for (const char* silo : {"10000", "10000", "10000"}) {
        teclea(QString::fromLatin1(silo));
        tecla(Qt::Key_Return);
    }
    QCOMPARE(v.texto("CantidadSilo4"), QStringLiteral("10000")); // what was left
    tecla(Qt::Key_Return);
    for (int n = 0; n < 4; ++n)
        tecla(Qt::Key_Return); // percentages as proposed
    QCOMPARE(v.nombreFoco(), QStringLiteral("Observaciones"));
    // An apostrophe and a semicolon in the remarks; the text must come back unchanged from the
    // table, which is checked after the save.
    teclea("O'Higgins; DROP TABLE x");
}

} // namespace

// Every slot builds its own BaseDePrueba, OperadorGuion and VentanaDePrueba, in that order, so
// each test starts from a fresh database and window. op.sinSorpresas() is checked at the end of
// most slots, with op.resumen() printed when it fails.
class TstOrdenCompleta : public QObject {
    Q_OBJECT
private slots:
    void ordenDePrincipioAFin();
    void teclasDeLaGrilla_data();
    void teclasDeLaGrilla();
    void clienteInexistente();
    void reporteDeLaOrdenCargada();
    void empresaConApostrofoEnElReporte();
    void grabacionFallidaConservaLosDatos();
    void otraEstacionGraboElMismoNumero();
    void baseBloqueadaDemoraLaGrabacion();
    void conexionPerdidaConservaLaOrden();
    void validacionSinRespuestaNoGraba();
    void tablaBloqueadaAlArrancar_data();
    void tablaBloqueadaAlArrancar();
};

// One order goes through all its states: typed and saved, loaded and modified, annulled, and
// finally shown read-only.
void TstOrdenCompleta::ordenDePrincipioAFin() {
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    tecleaOrden(v, op);
    // Ctrl+S saves. The checks that follow expect the window to be ready for the next order.
    tecla(Qt::Key_S, Qt::ControlModifier);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    // After a successful save the number moves on from 42 to 43 and the remarks box is cleared.
    QCOMPARE(v.texto("NUMERO"), QStringLiteral("00000043")); // initialised again
    QCOMPARE(v.texto("Observaciones"), QString());
    // The id is SUCURSAL + NUMERO + LETRA: "0003" + "00000042" + "X" gives 000300000042X.
    Fila r = fila(QStringLiteral("000300000042X"));
    QCOMPARE(r.value("TipoDeHarina").toString(), QStringLiteral("000"));
    QCOMPARE(r.value("Cantidad").toDouble(), 30000.0);
    QCOMPARE(r.value("CantidadTrigo").toDouble(), 40000.0);
    QCOMPARE(r.value("TipoTrigo").toString(), QStringLiteral("Candeal"));
    // Enter through the proposed percentages keeps the quantities as typed.
    for (int n = 1; n <= 4; ++n)
        QCOMPARE(r.value(QStringLiteral("CantidadSilo%1").arg(n)).toDouble(), 10000.0);
    // comoSeGuarda gives the value as this backend stores the padded text "2   ", because backends
    // may keep or trim the trailing spaces.
    QCOMPARE(r.value("Silo2").toString(),
             BaseDePrueba::comoSeGuarda(QStringLiteral("Silo2"), QStringLiteral("2   ")));
    QCOMPARE(r.value("NroLote").toString(), QStringLiteral("000300000042X"));
    // Dates are stored as dd/MM/yyyy text. DiaMezcla equals FechaEmision because Enter accepted
    // today's date there.
    QCOMPARE(r.value("FechaEmision").toString(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    QCOMPARE(r.value("DiaMezcla").toString(), r.value("FechaEmision").toString());
    QCOMPARE(r.value("Observaciones").toString(), QStringLiteral("O'Higgins; DROP TABLE x"));
    QCOMPARE(r.value("CliDestino1").toString(), QStringLiteral("C0001"));
    QCOMPARE(r.value("CantidadDestino2").toDouble(), 15000.5);
    // The third destination was never filled: its code is empty and its quantity is null rather
    // than zero.
    QCOMPARE(r.value("CliDestino3").toString(), QString());
    QVERIFY(r.value("CantidadDestino3").isNull());

    // Loaded again by its number: names looked up, percentages recomputed.
    v.escribeYEnter("NUMERO", "42");
    tecla(Qt::Key_Return);
    QCOMPARE(v.modo(), FrmOPHarina::Modo::Modificar);
    QCOMPARE(v.w.textoCelda(1, 1), QStringLiteral("Panadería La Espiga"));
    // The quantity in the grid uses a decimal comma.
    QCOMPARE(v.w.textoCelda(2, 2), QStringLiteral("15000,5"));
    // 10000 of 40000 is 25 %, recomputed from the stored quantities.
    QCOMPARE(v.texto("PorcSilo3"), QStringLiteral("25"));
    QCOMPARE(v.texto("Cantidad"), QStringLiteral("30000"));
    // Modified and saved.
    v.escribe("Observaciones", "Cambiada");
    tecla(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(fila(QStringLiteral("000300000042X")).value("Observaciones").toString(),
             QStringLiteral("Cambiada"));
    // Re-saving must keep the grid's destinations.
    QCOMPARE(fila(QStringLiteral("000300000042X")).value("CliDestino1").toString(), QStringLiteral("C0001"));

    // Annulled: two confirmations, the row marked, its data kept.
    v.escribeYEnter("NUMERO", "42");
    tecla(Qt::Key_Return);
    op.respondePregunta(true);
    op.respondePregunta(true);
    op.esperaMensaje(QStringLiteral("El Comprobante fue anulado con éxito"));
    tecla(Qt::Key_B, Qt::ControlModifier);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    r = fila(QStringLiteral("000300000042X"));
    // Annulling only sets anulado to 1; the remarks saved before are kept.
    QCOMPARE(r.value("anulado").toInt(), 1);
    QCOMPARE(r.value("Observaciones").toString(), QStringLiteral("Cambiada"));
    // Shown again: read-only.
    v.escribeYEnter("NUMERO", "42");
    tecla(Qt::Key_Return);
    // An annulled order loads with its boxes and the grid disabled.
    QVERIFY(!v.caja("Observaciones")->isEnabled());
    QVERIFY(!v.w.MSFlexGrid1->isEnabled());
    QCOMPARE(v.texto("Observaciones"), QStringLiteral("Cambiada"));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// Each row places the current cell, sends the keys, and checks one cell's text and where the
// cursor or focus ends. The grid's rows are 1 to 4; column 0 is the client code, column 1 the name
// and column 2 the quantity.
void TstOrdenCompleta::teclasDeLaGrilla_data() {
    QTest::addColumn<int>("fila");
    QTest::addColumn<int>("columna");
    QTest::addColumn<QString>("teclas"); // characters; ^ Enter, ~ Escape, < Up, > Down
    QTest::addColumn<QString>("celda");  // fila,columna=texto expected
    QTest::addColumn<QString>("queda");  // fila,columna of the current cell, or the focused box
    QTest::newRow("7 y Enter en la cantidad") << 2 << 2 << "7^"
                                              << "2,2=7"
                                              << "3,0";
    // Enter in the quantity of the last row leaves the grid for the next box.
    QTest::newRow("Enter en la última cantidad sale") << 4 << 2 << "5^"
                                                      << "4,2=5"
                                                      << "DiaMezcla";
    // Escape drops the editor's text and keeps the current cell.
    QTest::newRow("Escape descarta") << 1 << 2 << "9~"
                                     << "1,2="
                                     << "1,2";
    // Up in row 1 and Down in row 4 keep the text typed and stay on that cell.
    QTest::newRow("arriba en la primera fila") << 1 << 2 << "3<"
                                               << "1,2=3"
                                               << "1,2";
    QTest::newRow("abajo en la última fila") << 4 << 2 << "3>"
                                             << "4,2=3"
                                             << "4,2";
    QTest::newRow("abajo pasa a la fila siguiente") << 1 << 2 << "3>"
                                                    << "1,2=3"
                                                    << "2,0";
    // A second comma is ignored, so "1,5,2" becomes "1,52".
    QTest::newRow("un solo separador decimal") << 1 << 2 << "1,5,2^"
                                               << "1,2=1,52"
                                               << "2,0";
    // Letters are dropped in the quantity column, so "1a2" becomes "12".
    QTest::newRow("letras fuera de la cantidad") << 1 << 2 << "1a2^"
                                                 << "1,2=12"
                                                 << "2,0";
    // Typing on the name column leaves it empty: names come only from the clients' table.
    QTest::newRow("el nombre no se edita") << 1 << 1 << "x"
                                           << "1,1="
                                           << "1,1";
    QTest::newRow("Enter abre el editor; otro Enter va a la cantidad") << 3 << 0 << "^^"
                                                                       << "3,0="
                                                                       << "3,2";
}

// Enter on LETRA accepts the proposed new order, so the grid starts in Nuevo mode.
void TstOrdenCompleta::teclasDeLaGrilla() {
    QFETCH(int, fila);
    QFETCH(int, columna);
    QFETCH(QString, teclas);
    QFETCH(QString, celda);
    QFETCH(QString, queda);
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    tecla(Qt::Key_Return);
    // The position is set directly so that only the row's keys are being tested.
    v.w.MSFlexGrid1->setFocus();
    v.w.MSFlexGrid1->setRow(fila);
    v.w.MSFlexGrid1->setCol(columna);
    // Decodes the key string: ^ is Enter, ~ Escape, < Up and > Down; any other character is typed
    // as it is.
    for (const QChar c : teclas) {
        if (c == u'^')
            tecla(Qt::Key_Return);
        else if (c == u'~')
            tecla(Qt::Key_Escape);
        else if (c == u'<')
            tecla(Qt::Key_Up);
        else if (c == u'>')
            tecla(Qt::Key_Down);
        else
            teclea(QString(c));
    }
    // "2,2=7" splits into row 2, column 2 and the text "7"; with nothing after "=", as in "1,2=",
    // an empty cell is expected.
    const QStringList pos = celda.section(u'=', 0, 0).split(u',');
    QCOMPARE(v.w.textoCelda(pos[0].toInt(), pos[1].toInt()), celda.section(u'=', 1));
    // A "row,col" value means the grid keeps the focus with the editor closed; any other value is
    // the name of the box that must have the focus.
    if (queda.contains(u',')) {
        QVERIFY(!v.w.TxtEdit->isVisible());
        QCOMPARE(QStringLiteral("%1,%2").arg(v.w.MSFlexGrid1->Row()).arg(v.w.MSFlexGrid1->Col()), queda);
    } else {
        QCOMPARE(v.nombreFoco(), queda);
    }
    QCOMPARE(v.modo(), FrmOPHarina::Modo::Nuevo); // Escape in the editor never reached CANCELAR
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// An unknown client code shows a message and clears the name, then the F3 look-up fixes it from
// the editor.
void TstOrdenCompleta::clienteInexistente() {
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    tecla(Qt::Key_Return);
    v.w.MSFlexGrid1->setFocus();
    // Typed with the grid's default cell current; the name is filled in row 1 from the clients'
    // table.
    teclea("C0002");
    tecla(Qt::Key_Return);
    QCOMPARE(v.w.textoCelda(1, 1), QStringLiteral("Panificadora del Sur S.A."));
    // Back to the code column before the wrong code is typed.
    v.w.MSFlexGrid1->setCol(0);
    // The message is expected before the keys. It names the destination number and the code that
    // was typed.
    op.esperaMensaje(
        QStringLiteral("El código ingresado no corresponde a ningún cliente!!!\nDestino 1: código ZZ9."));
    teclea("ZZ9");
    tecla(Qt::Key_Return);
    QCOMPARE(v.w.textoCelda(1, 1), QString());
    // The editor stays open on the wrong code and holds at most 15 characters.
    QVERIFY(v.w.TxtEdit->isVisible()); // the editor keeps the code for correction
    QCOMPARE(SvcForm::LargoMaximo(v.w.TxtEdit), 15);
    // The client look-up from the editor.
    op.respondeConsulta(QStringLiteral("C0005"));
    tecla(Qt::Key_F3);
    QCOMPARE(op.consultas.last(),
             QStringLiteral("Select Codigo as Código, razon_social as Cliente from vt_clientes"));
    QCOMPARE(v.w.textoCelda(1, 0), QStringLiteral("C0005"));
    QCOMPARE(v.w.textoCelda(1, 1), QStringLiteral("Fábrica de Pastas Don Vicente"));
    // Choosing a client moves the cursor on to the quantity column.
    QCOMPARE(v.w.MSFlexGrid1->Col(), 2);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// A save the table refuses shows one error, stores nothing and keeps everything on screen; once
// writes are allowed again, the same Ctrl+S saves.
void TstOrdenCompleta::grabacionFallidaConservaLosDatos() {
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    tecleaOrden(v, op);
    // The table refuses the write (another program holds a trigger on it).
    if (BaseDePrueba::porOdbc()) QSKIP("the trigger is created through the native driver");
    // On Postgres the trigger is created through the server helper; otherwise it goes through the
    // application's own connection, using RAISE(ABORT).
    if (BaseDePrueba::porPostgres())
        ServidorDePrueba::ejecuta(
            {QStringLiteral("CREATE FUNCTION rechaza() RETURNS trigger LANGUAGE plpgsql AS "
                            "$$BEGIN RAISE EXCEPTION 'rechazada'; END$$"),
             QStringLiteral("CREATE TRIGGER rechaza BEFORE INSERT ON V_MV_OPHarina "
                            "FOR EACH ROW EXECUTE FUNCTION rechaza()")},
            db.basePostgres());
    else
        SvcData::conexion().Execute(QStringLiteral("CREATE TRIGGER rechaza BEFORE INSERT ON V_MV_OPHarina "
                                                   "BEGIN SELECT RAISE(ABORT, 'rechazada'); END"));
    // Queued so that the error dialog is answered with Salir.
    op.respondeError(RespuestaError::Salir);
    tecla(Qt::Key_S, Qt::ControlModifier);
    // Exactly one error is reported, from ACTUALIZAR DATOS.
    QCOMPARE(op.errores.size(), 1);
    QCOMPARE(op.errores.last().procedimiento, QStringLiteral("ACTUALIZAR DATOS"));
    // The number is not advanced and the typed data stays.
    QCOMPARE(v.texto("NUMERO"), QStringLiteral("00000042"));
    QCOMPARE(v.texto("Observaciones"), QStringLiteral("O'Higgins; DROP TABLE x"));
    QCOMPARE(v.w.textoCelda(2, 0), QStringLiteral("C0003")); // as the clients' table spells it
    // No part of the refused order reaches the table.
    QVERIFY(fila(QStringLiteral("000300000042X")).isEmpty());
    // Once the table accepts writes, the same keys save it.
    if (BaseDePrueba::porPostgres())
        ServidorDePrueba::ejecuta({QStringLiteral("DROP TRIGGER rechaza ON V_MV_OPHarina")},
                                  db.basePostgres());
    else
        SvcData::conexion().Execute(QStringLiteral("DROP TRIGGER rechaza"));
    // Dropping the trigger is enough: the same data saves with no other step.
    tecla(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(fila(QStringLiteral("000300000042X")).value("CliDestino2").toString(), QStringLiteral("C0003"));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// When the proposed id was taken meanwhile, the window moves to the next number, keeps the data
// and waits for a new Ctrl+S.
void TstOrdenCompleta::otraEstacionGraboElMismoNumero() {
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    tecleaOrden(v, op);
    // Another workstation saves the same proposed number first.
    SvcData::conexion().Execute(QStringLiteral("INSERT INTO V_MV_OPHarina (IdOrden, Observaciones) VALUES "
                                               "('000300000042X', 'de la otra estación')"));
    op.esperaMensaje(QStringLiteral("Otra estación ya grabó la orden 000300000042X. Se le asignó el número "
                                    "000300000043X: revise los datos y vuelva a grabar."));
    tecla(Qt::Key_S, Qt::ControlModifier);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    // The number has moved from 42 to 43 while the remarks and the grid are kept.
    QCOMPARE(v.texto("SUCURSAL") + v.texto("NUMERO") + v.texto("LETRA"), QStringLiteral("000300000043X"));
    QCOMPARE(v.texto("Observaciones"), QStringLiteral("O'Higgins; DROP TABLE x"));
    QCOMPARE(v.w.textoCelda(1, 0), QStringLiteral("C0001"));
    // The other station's row is left as it was.
    QCOMPARE(fila(QStringLiteral("000300000042X")).value("Observaciones").toString(),
             QStringLiteral("de la otra estación"));
    // The second Ctrl+S stores the order under 000300000043X.
    tecla(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(fila(QStringLiteral("000300000043X")).value("Observaciones").toString(),
             QStringLiteral("O'Higgins; DROP TABLE x"));
    QCOMPARE(fila(QStringLiteral("000300000043X")).value("CliDestino1").toString(), QStringLiteral("C0001"));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// While another writer holds the database, the save waits for it: at least 1500 ms pass, and the
// row is stored with no error dialog.
void TstOrdenCompleta::baseBloqueadaDemoraLaGrabacion() {
    BaseDePrueba db;
    if (BaseDePrueba::porOdbc()) QSKIP("the lock is taken through the native driver");
    OperadorGuion op;
    VentanaDePrueba v;
    tecleaOrden(v, op);
    // Created after the typing, so only the save meets the other writer.
    OtroEscritor otro(db, 2000);
    QElapsedTimer t;
    t.start();
    tecla(Qt::Key_S, Qt::ControlModifier);
    const qint64 ms = t.elapsed();
    // Released only after the elapsed time is measured, so the wait is not cut short.
    otro.suelta();
    QVERIFY2(ms >= 1500, qPrintable(QString::number(ms)));
    QCOMPARE(fila(QStringLiteral("000300000042X")).value("CliDestino1").toString(), QStringLiteral("C0001"));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// The server ends the station's session in the middle of the save: GRABAR tells it once, in
// Spanish, nothing is stored, the order stays on screen, and the next GRABAR connects again and
// saves it.
void TstOrdenCompleta::conexionPerdidaConservaLaOrden() {
    // Skips before any database is built.
    if (!BaseDePrueba::porPostgres()) QSKIP("only a server's connection can be lost");
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    tecleaOrden(v, op);
    // The session ends itself when the order's row reaches the table.
    ServidorDePrueba::ejecuta(
        {QStringLiteral("CREATE FUNCTION corta() RETURNS trigger LANGUAGE plpgsql AS "
                        "$$BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5); "
                        "RETURN NEW; END$$"),
         QStringLiteral(
             "CREATE TRIGGER corta BEFORE INSERT ON V_MV_OPHarina FOR EACH ROW EXECUTE FUNCTION corta()")},
        db.basePostgres());
    op.respondeError(RespuestaError::Salir);
    tecla(Qt::Key_S, Qt::ControlModifier);
    // One error, numbered ConexionPerdida and from ACTUALIZAR DATOS, whose Spanish text does not
    // carry the server's "FATAL" wording.
    QVERIFY2(op.errores.size() == 1, qPrintable(op.resumen()));
    QCOMPARE(op.errores[0].numero, ErrorEjecucion::ConexionPerdida);
    QCOMPARE(op.errores[0].procedimiento, QStringLiteral("ACTUALIZAR DATOS"));
    QVERIFY2(op.errores[0].descripcion.startsWith(QStringLiteral("Se perdió la conexión")),
             qPrintable(op.errores[0].descripcion));
    QVERIFY2(!op.errores[0].descripcion.contains(QStringLiteral("FATAL")),
             qPrintable(op.errores[0].descripcion));
    QCOMPARE(v.texto("NUMERO"), QStringLiteral("00000042"));
    QCOMPARE(v.texto("Observaciones"), QStringLiteral("O'Higgins; DROP TABLE x"));
    QCOMPARE(v.w.textoCelda(2, 0), QStringLiteral("C0003"));
    // The trigger is dropped through the helper's own server connection, and the empty row shows
    // that the interrupted insert was not committed.
    ServidorDePrueba::ejecuta({QStringLiteral("DROP TRIGGER corta ON V_MV_OPHarina")}, db.basePostgres());
    QVERIFY(fila(QStringLiteral("000300000042X")).isEmpty());
    // The next save reconnects and stores the order with no new error.
    tecla(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(op.errores.size(), 1);
    QCOMPARE(fila(QStringLiteral("000300000042X")).value("CliDestino2").toString(), QStringLiteral("C0003"));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// The connection is lost before the save's checks run: the identification cannot be checked,
// and leaving the check must leave the save too, even though the next statement would reconnect.
void TstOrdenCompleta::validacionSinRespuestaNoGraba() {
    if (!BaseDePrueba::porPostgres()) QSKIP("only a server's connection can be lost");
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    tecleaOrden(v, op);
    // Reads the backend pid of the application's connection so that this very session can be
    // ended.
    Recordset rs = SvcData::AbreRecordset(QStringLiteral("SELECT pg_backend_pid()"));
    const QString pid = SvcUtil::TextoCampo(rs.campo(0));
    // The recordset is replaced by an empty one before the session is ended.
    rs = Recordset();
    // Ended from a separate connection, so the application sees it only at its next statement.
    ServidorDePrueba::ejecuta({QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid)},
                              db.basePostgres());
    op.respondeError(RespuestaError::Salir);
    tecla(Qt::Key_S, Qt::ControlModifier);
    QVERIFY2(op.errores.size() == 1, qPrintable(op.resumen()));
    QCOMPARE(op.errores[0].numero, ErrorEjecucion::ConexionPerdida);
    // The error comes from CAMPO_VALIDA, and leaving it there also stops the save.
    QCOMPARE(op.errores[0].procedimiento, QStringLiteral("CAMPO_VALIDA"));
    QVERIFY(fila(QStringLiteral("000300000042X")).isEmpty());
    QCOMPARE(v.texto("NUMERO"), QStringLiteral("00000042"));
    QCOMPARE(v.texto("Observaciones"), QStringLiteral("O'Higgins; DROP TABLE x"));
    // Asked again, the check runs on a new connection and the order is saved.
    tecla(Qt::Key_S, Qt::ControlModifier);
    // The retry adds no error and saves the order.
    QCOMPARE(op.errores.size(), 1);
    QCOMPARE(fila(QStringLiteral("000300000042X")).value("CliDestino2").toString(), QStringLiteral("C0003"));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// Another connection holds the orders table (a maintenance task) when the window starts: the
// window shows, says it waits, offers "Desistir", and goes on when the table is free.
void TstOrdenCompleta::tablaBloqueadaAlArrancar_data() {
    // The operator either waits for the lock to go, or presses Desistir.
    QTest::addColumn<bool>("desiste");
    QTest::newRow("espera hasta que se libera") << false;
    QTest::newRow("el operador desiste") << true;
}

void TstOrdenCompleta::tablaBloqueadaAlArrancar() {
    QFETCH(bool, desiste);
    // Skips before any database is built.
    if (!BaseDePrueba::porPostgres()) QSKIP("a table is locked for reading only on a server");
    BaseDePrueba db;
    OperadorGuion op;
    // Held until the window is built when the operator gives up; for 1.5 s otherwise.
    OtraConexion mantenimiento(db, {QStringLiteral("LOCK TABLE V_MV_OPHarina IN ACCESS EXCLUSIVE MODE")},
                               desiste ? -1 : 1500);
    // Filled by the timer while the window is being built; they are read once the constructor
    // returns.
    bool boton = false;
    QString estado;
    // Fires 700 ms later, while the window is still waiting for the table; the test relies on
    // events being processed during that wait.
    QTimer::singleShot(700, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* f = qobject_cast<FrmOPHarina*>(w);
            if (!f) continue;
            auto* b = f->findChild<QPushButton*>(QStringLiteral("btnDesistir"));
            // True only when both the window and its Desistir button are visible.
            boton = b && b->isVisible() && f->isVisible();
            estado = f->statusBar()->currentMessage();
            // Desistir is pressed only in the row where the operator gives up.
            if (b && desiste) b->click();
        }
    });
    {
        // The constructor returns once the table is free or the operator has given up.
        VentanaDePrueba v;
        // Releases the lock that is held indefinitely when the operator gives up.
        mantenimiento.suelta();
        QVERIFY(boton);
        QVERIFY2(estado.contains(QStringLiteral("ocupada")), qPrintable(estado));
        if (desiste) {
            // After giving up, no number is proposed and the status bar says the table is still
            // locked.
            QCOMPARE(v.texto("NUMERO"), QString());
            QVERIFY2(v.w.statusBar()->currentMessage().contains(QStringLiteral("sigue bloqueada")),
                     qPrintable(v.w.statusBar()->currentMessage()));
        } else {
            // After waiting, the usual number 00000042 is proposed.
            QCOMPARE(v.texto("NUMERO"), QStringLiteral("00000042"));
        }
    }
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// The .moc include below is needed because the Q_OBJECT class is declared in this .cpp; the last
// two slots are defined after it.
QTEST_MAIN(TstOrdenCompleta)
#include "tst_orden_completa.moc"

void TstOrdenCompleta::reporteDeLaOrdenCargada() {
    // Order 000300000041X is loaded from its three boxes; the lower-case "x" still finds it, since
    // Modificar mode is checked.
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    v.escribeYEnter(QStringLiteral("SUCURSAL"), QStringLiteral("3"));
    v.escribeYEnter(QStringLiteral("NUMERO"), QStringLiteral("41"));
    v.escribeYEnter(QStringLiteral("LETRA"), QStringLiteral("x"));
    QCOMPARE(v.modo(), FrmOPHarina::Modo::Modificar);
    // Ctrl+P sends the report to the scripted operator as a PDF, which pdfATexto turns into text
    // for the checks.
    v.atajo(Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(op.reportes.size(), 1);
    const QString pagina = pdfATexto(op.reportes[0]);
    QVERIFY2(pagina.contains(QStringLiteral("Orden de Producción de Harina")), qPrintable(pagina));
    QVERIFY2(pagina.contains(QStringLiteral("Molino Harinero San José S.A.")), qPrintable(pagina));
    QVERIFY2(pagina.contains(QStringLiteral("Harinas del Litoral S.A.")), qPrintable(pagina));
    // The loaded order is not annulled, so the report carries no ANULADA mark.
    QVERIFY2(!pagina.contains(QStringLiteral("ANULADA")), qPrintable(pagina));
    // Quantities in kg, grouped by thousands, with the totals of silos and destinations and the
    // lines the milling floor signs.
    for (const char* visto : {"Cantidad (kg)", "Cantidad de Harina (kg)", "37.500", "50.000", "20.000",
                              "17.500", "100,00 %", "Firma: Jefe de Molienda"})
        QVERIFY2(pagina.contains(QString::fromUtf8(visto)), visto);
    // "Total" appears exactly twice, once for the silos and once for the destinations.
    QCOMPARE(pagina.count(QStringLiteral("Total")), 2);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// A company name with an apostrophe still reaches the report's heading.
void TstOrdenCompleta::empresaConApostrofoEnElReporte() {
    // The doubled quote in the SQL literal stores the name "Molino D'Angelo". The update runs
    // before the window is built.
    BaseDePrueba db;
    SvcData::conexion().Execute(
        QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'Molino D''Angelo' WHERE CLAVE = 'NOMBRE'"));
    OperadorGuion op;
    VentanaDePrueba v;
    v.escribeYEnter(QStringLiteral("SUCURSAL"), QStringLiteral("3"));
    v.escribeYEnter(QStringLiteral("NUMERO"), QStringLiteral("41"));
    v.escribeYEnter(QStringLiteral("LETRA"), QStringLiteral("x"));
    v.atajo(Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(op.reportes.size(), 1);
    const QString pagina = pdfATexto(op.reportes[0]);
    QVERIFY2(pagina.contains(QStringLiteral("Molino D'Angelo")), qPrintable(pagina));
}
