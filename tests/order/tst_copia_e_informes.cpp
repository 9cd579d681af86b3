// The window's commands beyond one order, keys only: copy the order on screen into a new one,
// and the trace and day's production through their dialog and the print preview.
#include "VentanaDePrueba.h"
#include "informes/DialogoInforme.h"
#include "support/BaseDePrueba.h"
#include "support/CuandoSeAbra.h"
#include "support/OperadorGuion.h"
#include "support/TextoPdf.h"
#include "svclib/SvcData.h"

#include <QCheckBox>
#include <QLabel>
#include <QStatusBar>

namespace {

// Loads a saved order as an operator would: the number typed and confirmed, then Enter in LETRA,
// with the branch and letter left as the window proposes, so "41" lands on 000300000041X in these
// tests.
void carga(VentanaDePrueba& v, const QString& numero) {
    v.escribeYEnter(QStringLiteral("NUMERO"), numero);
    v.enter(QStringLiteral("LETRA"));
}

// simplified() folds every run of whitespace into one space, so a report line can be matched
// however the PDF text breaks it.
QString textoDe(const QString& pdf) {
    return pdfATexto(pdf).simplified();
}

// The window's question before dropping unsaved edits; it is matched by prefix only.
const QString kDescarta = QStringLiteral("¿Descarta los cambios de la orden?");
const QString kHoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));

// Every column but the key and the issue date.
QVariantMap sinClaveNiEmision(QVariantMap m) {
    m.remove(QStringLiteral("idorden"));
    m.remove(QStringLiteral("fechaemision"));
    // The lot number is dropped as well, so it is not compared between a copy and its original.
    m.remove(QStringLiteral("nrolote"));
    return m;
}

} // namespace

// Each slot builds its own BaseDePrueba, OperadorGuion and VentanaDePrueba as locals, so no state
// carries from one case to the next.
class TstCopiaEInformes : public QObject {
    Q_OBJECT
private slots:
    void comandosALaVista();
    void copiaYGraba_data();
    void copiaYGraba();
    void copiaConCambiosSinGrabar_data();
    void copiaConCambiosSinGrabar();
    void copiaSinOrdenCargada();
    void trazaDesdeLaVentana();
    void dialogoRechazaRangoYEscapeCancela();
    void produccionDesdeLaVentana();
    void planillaAbreLaOrden_data();
    void planillaAbreLaOrden();
};

// Each command shows its key and, at the window's size, sits on the toolbar itself, not in its
// overflow menu.
void TstCopiaEInformes::comandosALaVista() {
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    // The toolbar check below only holds at this width; a narrower window could push a button into
    // the overflow menu.
    QCOMPARE(v.w.width(), 1100);
    for (const auto& [clave, atajo] : {std::pair{"COPIAR", "Ctrl+Shift+N"}, std::pair{"TRAZA", "Ctrl+T"},
                                       std::pair{"PRODUCCION", "Ctrl+R"}, std::pair{"CERRAR", "Ctrl+Q"}}) {
        auto* a = v.w.findChild<QAction*>(QString::fromLatin1(clave));
        QVERIFY2(a, clave);
        QVERIFY2(a->text().contains(QString::fromLatin1(atajo)), qPrintable(a->text()));
        QWidget* boton = v.w.UtilCrv1->widgetForAction(a);
        QVERIFY2(boton && boton->isVisible(), clave);
        // The button's right edge, mapped into window coordinates, must not pass the window's
        // width, or the button is clipped.
        QVERIFY2(boton->mapTo(&v.w, QPoint(boton->width(), 0)).x() <= v.w.width(), clave);
    }
}

// Both rows expect the copy under number 42, the next one the window proposes, whichever order is
// copied.
void TstCopiaEInformes::copiaYGraba_data() {
    QTest::addColumn<QString>("numero");
    QTest::newRow("orden de dos clientes") << "41";
    QTest::newRow("orden anulada") << "40";
}

// The copy takes the next number and today's date, keeps every box and destination, and saves
// as a new order; the original stays as it was.
void TstCopiaEInformes::copiaYGraba() {
    QFETCH(QString, numero);
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    // "0003" + "000000" + "41" + "X" gives 000300000041X, the identification carga reaches.
    const QString origen = QStringLiteral("0003000000%1X").arg(numero);
    const QVariantMap antes = ordenGuardada(origen);
    carga(v, numero);
    const QString porcentaje1 = v.texto("PorcSilo1");
    // Ctrl+Shift+N is the COPIAR command's key.
    v.atajo(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    QCOMPARE(v.texto("SUCURSAL") + v.texto("NUMERO") + v.texto("LETRA"), QStringLiteral("000300000042X"));
    QCOMPARE(v.texto("FECHA"), kHoy);
    QCOMPARE(v.texto("Cantidad"), antes.value("cantidad").toString());
    QCOMPARE(v.texto("PorcSilo1"), porcentaje1);
    QCOMPARE(v.w.textoCelda(1, 0), antes.value("clidestino1").toString());
    // Column 1 is filled from the client code in column 0, not copied as typed.
    QVERIFY(!v.w.textoCelda(1, 1).isEmpty()); // the client's name
    QCOMPARE(v.modo(), FrmOPHarina::Modo::Nuevo);
    QVERIFY(v.habilitado(QStringLiteral("GRABAR")));
    QVERIFY(v.w.caja("DiaMolienda")->isEnabled());
    QCOMPARE(v.nombreFoco(), QStringLiteral("DiaMolienda"));
    QVERIFY(v.w.findChild<QLabel*>(QStringLiteral("lblAnulada"))->isHidden());
    QVERIFY(v.w.hayCambios()); // not saved yet
    v.atajo(Qt::Key_S, Qt::ControlModifier);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    const QVariantMap copia = ordenGuardada(QStringLiteral("000300000042X"));
    QCOMPARE(copia.value("fechaemision").toString(), kHoy);
    // The copy must match the original in every other column, except that anulado is forced to 0,
    // so copying the annulled order 40 yields a live order.
    QVariantMap esperado = sinClaveNiEmision(antes);
    esperado.insert(QStringLiteral("anulado"), 0);
    QCOMPARE(sinClaveNiEmision(copia), esperado);
    // Saving the copy must leave the source row untouched.
    QCOMPARE(ordenGuardada(origen), antes);
}

void TstCopiaEInformes::copiaConCambiosSinGrabar_data() {
    QTest::addColumn<bool>("descarta");
    QTest::newRow("no descarta: sigue la orden editada") << false;
    QTest::newRow("descarta: copia la orden grabada") << true;
}

void TstCopiaEInformes::copiaConCambiosSinGrabar() {
    QFETCH(bool, descarta);
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    carga(v, QStringLiteral("41"));
    v.escribe(QStringLiteral("Observaciones"), QStringLiteral("editada sin grabar"));
    // Queues the answer to the discard question that the copy command asks because Observaciones
    // was edited.
    op.respondePregunta(descarta);
    v.atajo(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    QVERIFY(op.mensajes.last().texto.startsWith(kDescarta));
    // No is the question's default, so a stray Enter keeps the edits.
    QVERIFY(op.mensajes.last().noPorDefecto);
    // Discarding copies the saved order 41 under 42; keeping leaves the edited 41 on screen, not a
    // new order.
    QCOMPARE(v.texto("NUMERO"), descarta ? QStringLiteral("00000042") : QStringLiteral("00000041"));
    QCOMPARE(v.texto("Observaciones"),
             descarta ? QStringLiteral("Entregar por la mañana") : QStringLiteral("editada sin grabar"));
    QCOMPARE(v.modo() == FrmOPHarina::Modo::Nuevo, descarta);
}

// At start-up the window only proposes a number, so there is nothing saved to copy and the command
// refuses with a message.
void TstCopiaEInformes::copiaSinOrdenCargada() {
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    const QString propuesta = v.texto("NUMERO");
    op.esperaMensaje(QStringLiteral("Cargue una orden grabada para copiarla."));
    v.atajo(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    QCOMPARE(v.texto("NUMERO"), propuesta);
    QVERIFY(v.modo() != FrmOPHarina::Modo::Nuevo);
}

// Ctrl+T, the days typed, a client, Enter: the trace in the preview.
void TstCopiaEInformes::trazaDesdeLaVentana() {
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    bool abierto = false;
    // The callback must be registered before the key that opens the dialog, since the dialog runs
    // while atajo is still inside the key press.
    cuandoSeAbra<DialogoInforme>([&](DialogoInforme& d) {
        abierto = true;
        QCOMPARE(d.focusWidget(), d.desde());
        QTest::keyClicks(d.desde(), QStringLiteral("01/12/2026"));
        QTest::keyClick(d.desde(), Qt::Key_Tab);
        // The end day is selected first so the typed date replaces whatever the box holds.
        d.hasta()->selectAll();
        QTest::keyClicks(d.hasta(), QStringLiteral("31/12/2026"));
        d.cliente()->setFocus();
        QTest::keyClicks(d.cliente(), QStringLiteral("C0003"));
        QTest::keyClick(d.cliente(), Qt::Key_Return);
    });
    v.atajo(Qt::Key_T, Qt::ControlModifier);
    QVERIFY(abierto);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    QCOMPARE(op.reportes.size(), 1);
    const QString t = textoDe(op.reportes.front());
    QVERIFY2(t.contains(QStringLiteral("Días de molienda del 01/12/2026 al 31/12/2026 · Cliente C0003")),
             qPrintable(t));
    // Order 39 falls inside the range for client C0003, while order 41 is filtered out.
    QVERIFY2(t.contains(QStringLiteral("Orden 0003-00000039-X")), qPrintable(t));
    QVERIFY2(!t.contains(QStringLiteral("0003-00000041-X")), qPrintable(t));
}

void TstCopiaEInformes::dialogoRechazaRangoYEscapeCancela() {
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    // The message quotes the end day before the start day, as typed reversed below.
    op.esperaMensaje(
        QStringLiteral("El rango está invertido: el día final (01/12/2026) es anterior al inicial "
                       "(31/12/2026)."));
    bool sigueAbierto = false;
    cuandoSeAbra<DialogoInforme>([&](DialogoInforme& d) {
        d.desde()->setText(QStringLiteral("31/12/2026"));
        d.hasta()->setText(QStringLiteral("01/12/2026"));
        // Return submits; the inverted range is rejected, the dialog stays open and focus moves to
        // the end day.
        QTest::keyClick(d.desde(), Qt::Key_Return);
        sigueAbierto = d.isVisible();
        QCOMPARE(d.focusWidget(), d.hasta());
        // Escape then cancels, so no report is produced and no modal dialog remains.
        QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
    });
    v.atajo(Qt::Key_T, Qt::ControlModifier);
    QVERIFY(sigueAbierto);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    QVERIFY(op.reportes.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
}

void TstCopiaEInformes::produccionDesdeLaVentana() {
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    cuandoSeAbra<DialogoInforme>([&](DialogoInforme& d) {
        // The day's production asks for a single day, so there is no end box, and the start box
        // comes filled with today.
        QVERIFY(!d.hasta());
        QCOMPARE(d.desde()->text(), kHoy);
        d.desde()->selectAll();
        QTest::keyClicks(d.desde(), QStringLiteral("11/12/2026"));
        QTest::keyClick(d.desde(), Qt::Key_Return);
    });
    v.atajo(Qt::Key_R, Qt::ControlModifier);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    QCOMPARE(op.reportes.size(), 1);
    const QString t = textoDe(op.reportes.front());
    QVERIFY2(t.contains(QStringLiteral("Producción del día")), qPrintable(t));
    // The row for order 41 is consistent with itself: 37.500 of flour over 50.000 of wheat is
    // 75,00 %.
    QVERIFY2(t.contains(QStringLiteral("0003-00000041-X 000 37.500 Candeal 50.000 75,00 %")), qPrintable(t));
}

// The sheet's pick comes on screen as a typed identification would; unsaved changes are asked
// about first, and No keeps them.
void TstCopiaEInformes::planillaAbreLaOrden_data() {
    QTest::addColumn<bool>("cambios");
    QTest::addColumn<bool>("descarta");
    QTest::addColumn<QString>("queda");
    QTest::newRow("sin cambios") << false << false << "000300000041X";
    QTest::newRow("con cambios, los descarta") << true << true << "000300000041X";
    // Keeping the changes refuses the sheet's pick, so order 39 stays on screen with its edit.
    QTest::newRow("con cambios, los conserva") << true << false << "000300000039X";
}

void TstCopiaEInformes::planillaAbreLaOrden() {
    QFETCH(bool, cambios);
    QFETCH(bool, descarta);
    QFETCH(QString, queda);
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    carga(v, QStringLiteral("39"));
    if (cambios) {
        v.escribe(QStringLiteral("Observaciones"), QStringLiteral("editada"));
        op.respondePregunta(descarta);
    }
    // The identification the sheet hands back, as if the operator had picked that row.
    op.respondePlanilla(QStringLiteral("000300000041X"));
    v.atajo(Qt::Key_L, Qt::ControlModifier);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    // Ctrl+L must open exactly one sheet, on the orders table.
    QCOMPARE(op.planillas, QStringList{QStringLiteral("V_MV_OPHarina")});
    QCOMPARE(v.texto("SUCURSAL") + v.texto("NUMERO") + v.texto("LETRA"), queda);
    // The window's state must follow the identification shown, not the sheet's pick.
    QCOMPARE(v.w.estado().id, queda);
    if (queda == QStringLiteral("000300000041X")) {
        QCOMPARE(v.modo(), FrmOPHarina::Modo::Modificar);
        // The loaded order's quantity matches the 37.500 printed in the day's production.
        QCOMPARE(v.texto("Cantidad"), QStringLiteral("37500"));
        QCOMPARE(v.w.textoCelda(2, 0), QStringLiteral("C0015"));
        QVERIFY(!v.w.hayCambios());
    } else {
        QCOMPARE(v.texto("Observaciones"), QStringLiteral("editada"));
    }
}

QTEST_MAIN(TstCopiaEInformes)
#include "tst_copia_e_informes.moc"
