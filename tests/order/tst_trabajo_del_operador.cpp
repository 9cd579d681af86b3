// What the operator typed is never lost, overwritten or silently changed: saves and annulments
// act on the order on screen only, silo quantities are stored as typed, unsaved changes are
// asked about, cancelled look-ups change nothing, dates are stored in one form, and a save that
// waits on another workstation says so and can be given up.
#include "OtroEscritor.h"
#include "VentanaDePrueba.h"
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"
#include "svclib/SvcData.h"

#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

namespace {

// Sends one key to whichever widget has the focus when it is called, so a run of these calls
// follows the focus as the window moves it from box to box instead of sticking to one widget.
void tecla(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m);
}

// Opens a stored order: the number goes into NUMERO with Enter, then Enter on LETRA loads it. For
// example, "41" ends up as order 000300000041X, which later checks read back padded to 00000041.
void carga(VentanaDePrueba& v, const QString& numero) {
    v.escribeYEnter(QStringLiteral("NUMERO"), numero);
    v.enter(QStringLiteral("LETRA"));
}

// A new order with everything but the silos, typed box by box.
void nuevaOrden(VentanaDePrueba& v, const QString& trigo) {
    // Enter on LETRA without a number typed first opens a fresh order. The order number this gives
    // is 42, as the saves in the other tests show. The Enters that follow move box by box, so
    // after CantidadTrigo the focus is on CantidadSilo1, where the callers start typing silos.
    v.enter(QStringLiteral("LETRA"));
    v.enter(QStringLiteral("FECHA"));
    v.escribeYEnter(QStringLiteral("TipoDeHarina"), QStringLiteral("000"));
    v.escribeYEnter(QStringLiteral("Cantidad"), QStringLiteral("30000"));
    v.escribeYEnter(QStringLiteral("TipoTrigo"), QStringLiteral("Candeal"));
    v.escribeYEnter(QStringLiteral("CantidadTrigo"), trigo);
}

// Only the start of the discard question; the checks use startsWith, so any order detail appended
// after it does not break them.
const QString kDescarta = QStringLiteral("¿Descarta los cambios de la orden?");

} // namespace

// Each row of a *_data slot runs its test slot once. Every test builds its own BaseDePrueba,
// OperadorGuion and VentanaDePrueba, so no state carries over between rows or tests.
class TstTrabajoDelOperador : public QObject {
    Q_OBJECT
private slots:
    void otraIdentificacionNoSeEscribe_data();
    void otraIdentificacionNoSeEscribe();
    void anulacion_data();
    void anulacion();
    void cantidadesComoSeTeclearon_data();
    void cantidadesComoSeTeclearon();
    void cambiosSinGrabarSePreguntan_data();
    void cambiosSinGrabarSePreguntan();
    void cancelarNoCambiaNada_data();
    void cancelarNoCambiaNada();
    void nadaPasaALaOrdenSiguiente();
    void fechasEnUnaForma_data();
    void fechasEnUnaForma();
    void anuladaSeVeAnulada();
    void esperaVisibleDelBloqueo();
    void totalesALaVista_data();
    void totalesALaVista();
    void teclasEnLaGrilla_data();
    void teclasEnLaGrilla();
    void focoVisibleFueraDeLaGrilla();
    void ordenSinHarinaNoSeGraba_data();
    void ordenSinHarinaNoSeGraba();
    void codigoDeClienteComoEnPantalla_data();
    void codigoDeClienteComoEnPantalla();
    void numerosComoLosEscribeLaRegion_data();
    void numerosComoLosEscribeLaRegion();
    void propuestasDeSilos_data();
    void propuestasDeSilos();
    void porcentajesSiguenLasCantidades();
    void imprimeLoQueEstaGrabado_data();
    void imprimeLoQueEstaGrabado();
    void cargaConNumeroSinCeros();
};

// Order 41 on screen, another number typed without Enter: neither that order nor 41 changes.
void TstTrabajoDelOperador::otraIdentificacionNoSeEscribe_data() {
    // The number typed into NUMERO without Enter, and the Ctrl shortcut then pressed: S saves, B
    // annuls.
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<int>("atajo");
    QTest::newRow("grabar sobre la 39") << "39" << int(Qt::Key_S);
    QTest::newRow("grabar sobre la anulada 40") << "40" << int(Qt::Key_S);
    QTest::newRow("anular la 39") << "39" << int(Qt::Key_B);
}

void TstTrabajoDelOperador::otraIdentificacionNoSeEscribe() {
    QFETCH(QString, tecleado);
    QFETCH(int, atajo);
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    // Builds the full identification from the typed number. The number is padded to eight digits
    // between the branch prefix and the letter, so "39" becomes 000300000039X and "40" becomes
    // 000300000040X.
    const QString otra = QStringLiteral("0003%1X").arg(tecleado.toInt(), 8, 10, QLatin1Char('0'));
    // Both stored rows are read before anything is typed, so the later comparisons prove the
    // shortcut wrote to neither order.
    const QVariantMap antes = ordenGuardada(otra);
    const QVariantMap antes41 = ordenGuardada(QStringLiteral("000300000041X"));
    carga(v, QStringLiteral("41"));
    v.escribe(QStringLiteral("Observaciones"), QStringLiteral("de la 41"));
    v.escribe(QStringLiteral("NUMERO"), tecleado);
    // The verb in the expected message follows the shortcut: "grabó" for Ctrl+S and "anuló" for
    // Ctrl+B.
    const QString accion = atajo == Qt::Key_S ? QStringLiteral("grabó") : QStringLiteral("anuló");
    op.esperaMensaje(
        QStringLiteral("La orden en pantalla es la 000300000041X, pero la identificación dice %1: "
                       "no se %2 nada.\nVuelva a escribir 000300000041X, o confirme la "
                       "identificación con Enter para pasar a la orden %1.")
            .arg(otra, accion));
    // The message is registered before the key press that should raise it. sinSorpresas then
    // checks that exactly the scripted dialogs appeared.
    v.atajo(atajo, Qt::ControlModifier);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    QCOMPARE(ordenGuardada(otra), antes);
    QCOMPARE(ordenGuardada(QStringLiteral("000300000041X")), antes41);
    // The edit to order 41 and the other typed number both stay on screen, so the operator can
    // still choose which of them to keep.
    QCOMPARE(v.texto("Observaciones"), QStringLiteral("de la 41"));
    QCOMPARE(v.texto("NUMERO"), tecleado);
}

void TstTrabajoDelOperador::anulacion_data() {
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QStringList>("preguntas"); // texts expected, each answered Yes but the last
    QTest::addColumn<bool>("ultimaSi");         // the answer to the last question
    QTest::addColumn<QString>("aviso");
    QTest::addColumn<int>("anulado");
    QTest::addColumn<QString>("estado");     // the status line afterwards
    QTest::addColumn<QString>("enPantalla"); // the number box afterwards
    const QStringList dos{"Confirma la baja de este registro?\nOrden 000300000041X.",
                          "¿Realmente desea anular este comprobante?\nOrden 000300000041X."};
    QTest::newRow("la orden en pantalla, nombrada dos veces")
        << "41" << dos << true << "El Comprobante fue anulado con éxito" << 1
        << "Orden anulada: 000300000041X"
        << "00000042";
    QTest::newRow("No a la segunda pregunta: la orden sigue en pantalla")
        << "41" << dos << false << "El Comprobante no fue anulado" << 0 << ""
        << "00000041";
    // Order 40 is already annulled, so no question is asked and only the warning is shown. Its
    // anulado stays 1 and the number box keeps 00000040.
    QTest::newRow("una anulada no se anula otra vez")
        << "40" << QStringList{} << true << "El Comprobante ya está anulado.\nOrden 000300000040X." << 1 << ""
        << "00000040";
}

void TstTrabajoDelOperador::anulacion() {
    QFETCH(QString, numero);
    QFETCH(QStringList, preguntas);
    QFETCH(bool, ultimaSi);
    QFETCH(QString, aviso);
    QFETCH(int, anulado);
    QFETCH(QString, estado);
    QFETCH(QString, enPantalla);
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    carga(v, numero);
    // Queues one answer per expected question. Every answer is Yes except the last, which is
    // ultimaSi. With two questions and ultimaSi false, i=0 gives Yes and i=1 gives No. With no
    // questions, nothing is queued.
    for (int i = 0; i < preguntas.size(); ++i)
        op.respondePregunta(i + 1 < preguntas.size() || ultimaSi);
    op.esperaMensaje(aviso);
    v.atajo(Qt::Key_B, Qt::ControlModifier);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    // Gathers only the questions actually asked, in order, so both their count and their text can
    // be compared with the row's list.
    QStringList hechas;
    for (const auto& m : op.mensajes)
        if (m.esPregunta) hechas << m.texto;
    QCOMPARE(hechas, preguntas);
    // Pads the row's number to four digits after "00030000". For example, "41" gives
    // 000300000041X, so the anulado flag is read from the order that was on screen.
    QCOMPARE(ordenGuardada(QStringLiteral("00030000%1X").arg(numero, 4, QLatin1Char('0')))
                 .value("anulado")
                 .toInt(),
             anulado);
    QCOMPARE(v.w.statusBar()->currentMessage(), estado);
    // After a completed annulment the window moves on to 00000042. After a refused one it stays on
    // the same order.
    QCOMPARE(v.texto(QStringLiteral("NUMERO")), enPantalla);
}

void TstTrabajoDelOperador::cantidadesComoSeTeclearon_data() {
    QTest::addColumn<QString>("trigo");
    QTest::addColumn<QStringList>("silos");       // typed with Enter, box after box
    QTest::addColumn<int>("enterEnPorcentajes");  // Enter presses through the percentage row
    QTest::addColumn<QStringList>("porcentajes"); // shown before the save
    QTest::addColumn<QString>("mensaje");         // empty: saved
    QTest::addColumn<QStringList>("guardadas");   // the silo quantities afterwards
    QTest::newRow("48000 en tres silos, Enter por los porcentajes")
        << "48000" << QStringList{"16000", "16000", "16000", "0"} << 4
        << QStringList{"33,33", "33,33", "33,33", "0"} << "" << QStringList{"16000", "16000", "16000", "0"};
    QTest::newRow("grabar desde el primer porcentaje")
        << "48000" << QStringList{"16000", "16000", "16000", "0"} << 0
        << QStringList{"33,33", "33,33", "33,33", "0"} << "" << QStringList{"16000", "16000", "16000", "0"};
    QTest::newRow("suma 35 de 40, foco en el primer porcentaje")
        << "40" << QStringList{"10", "10", "10", "5"} << 0 << QStringList{"25", "25", "25", "12,5"}
        << "Error en asignación de cantidades!!!" << QStringList{"10", "10", "10", "5"};
}

void TstTrabajoDelOperador::cantidadesComoSeTeclearon() {
    QFETCH(QString, trigo);
    QFETCH(QStringList, silos);
    QFETCH(int, enterEnPorcentajes);
    QFETCH(QStringList, porcentajes);
    QFETCH(QString, mensaje);
    QFETCH(QStringList, guardadas);
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    nuevaOrden(v, trigo);
    // The new-order helper's last Enter leaves the focus on the first silo box; the loop below
    // relies on that.
    QCOMPARE(v.nombreFoco(), QStringLiteral("CantidadSilo1"));
    for (const QString& s : silos) {
        // Types into whichever box currently has the focus, then presses Enter. The four silos are
        // therefore filled by the window's own Enter navigation rather than by setting each box
        // directly.
        QTest::keyClicks(v.foco(), s);
        tecla(Qt::Key_Return);
    }
    // Enter on the fourth silo moves the focus to the percentage row.
    QCOMPARE(v.nombreFoco(), QStringLiteral("PorcSilo1"));
    for (int i = 0; i < enterEnPorcentajes; ++i)
        tecla(Qt::Key_Return);
    QStringList vistos;
    for (int n = 1; n <= 4; ++n)
        vistos << v.texto(QStringLiteral("PorcSilo%1").arg(n));
    QCOMPARE(vistos, porcentajes);
    // The error message is registered only for the refused row. Saved rows expect no dialog at
    // all.
    if (!mensaje.isEmpty()) op.esperaMensaje(mensaje);
    tecla(Qt::Key_S, Qt::ControlModifier);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    const QVariantMap r = ordenGuardada(QStringLiteral("000300000042X"));
    // A refused save must leave no row for order 42, and a successful one must create it. The
    // row's emptiness is therefore tied to whether a message was expected.
    QCOMPARE(r.isEmpty(), !mensaje.isEmpty());
    for (int n = 1; n <= 4; ++n) {
        const QString campo = QStringLiteral("CantidadSilo%1").arg(n);
        if (mensaje.isEmpty())
            QCOMPARE(r.value(campo.toLower()).toString(), guardadas[n - 1]);
        else
            QCOMPARE(v.texto(campo), guardadas[n - 1]);
    }
}

// How an open order may be left, and whether its changes were asked about first.
void TstTrabajoDelOperador::cambiosSinGrabarSePreguntan_data() {
    QTest::addColumn<QString>("orden");     // "nueva" or a stored number
    QTest::addColumn<bool>("cambia");       // Observaciones typed
    QTest::addColumn<QString>("salida");    // "vuelta" (Enter from Observaciones round to LETRA),
                                            // "letra" (Enter on LETRA), "cerrar" (the window's close)
    QTest::addColumn<int>("respuesta");     // -1 no question, 0 No, 1 Yes
    QTest::addColumn<bool>("quedaLaOrden"); // the typed text still on screen
    QTest::newRow("nueva, la vuelta por la identificación, No") << "nueva" << true << "vuelta" << 0 << true;
    QTest::newRow("nueva, la vuelta por la identificación, Sí") << "nueva" << true << "vuelta" << 1 << false;
    QTest::newRow("cargada y cambiada, Enter en LETRA, No") << "41" << true << "letra" << 0 << true;
    QTest::newRow("cargada sin cambios, Enter en LETRA") << "41" << false << "letra" << -1 << false;
    QTest::newRow("cerrar la ventana, No") << "nueva" << true << "cerrar" << 0 << true;
    QTest::newRow("cerrar la ventana, Sí") << "nueva" << true << "cerrar" << 1 << false;
    QTest::newRow("cerrar sin cambios") << "41" << false << "cerrar" << -1 << false;
}

void TstTrabajoDelOperador::cambiosSinGrabarSePreguntan() {
    QFETCH(QString, orden);
    QFETCH(bool, cambia);
    QFETCH(QString, salida);
    QFETCH(int, respuesta);
    QFETCH(bool, quedaLaOrden);
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    // A "nueva" row opens a blank order with Enter on LETRA; any other value is loaded as a stored
    // number.
    if (orden == QStringLiteral("nueva"))
        v.enter(QStringLiteral("LETRA"));
    else
        carga(v, orden);
    // The identification is captured before the exit, so a kept order can be checked to be the
    // same one.
    const QString id = v.texto("SUCURSAL") + v.texto("NUMERO") + v.texto("LETRA");
    // Without a change, the expected text is whatever the loaded order already shows in
    // Observaciones.
    const QString texto = cambia ? QStringLiteral("sin grabar") : v.texto("Observaciones");
    if (cambia) v.escribe(QStringLiteral("Observaciones"), texto);
    // The Enter walk in the "vuelta" rows starts from Observaciones. Only the four Enters named
    // below reach LETRA and try to leave the order.
    v.caja(QStringLiteral("Observaciones"))->setFocus();
    // The answer is queued before the exit only when a question is expected. A -1 row queues
    // nothing, so any question would be reported by sinSorpresas.
    if (respuesta >= 0) op.respondePregunta(respuesta == 1);
    if (salida == QStringLiteral("vuelta")) {
        for (int i = 0; i < 4; ++i) // Observaciones, SUCURSAL, NUMERO, LETRA
            tecla(Qt::Key_Return);
    } else if (salida == QStringLiteral("letra")) {
        v.enter(QStringLiteral("LETRA"));
    } else {
        v.w.close();
    }
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    if (respuesta >= 0) {
        // The last dialog shown must be the discard question, flagged noPorDefecto.
        QVERIFY(op.mensajes.last().texto.startsWith(kDescarta));
        QVERIFY(op.mensajes.last().noPorDefecto);
    }
    if (salida == QStringLiteral("cerrar")) {
        // Answering No on close keeps the window open; answering Yes, or having no changes, lets
        // it close.
        QCOMPARE(v.w.isVisible(), quedaLaOrden);
    } else if (quedaLaOrden) {
        QCOMPARE(v.texto("Observaciones"), texto);
        QCOMPARE(v.texto("SUCURSAL") + v.texto("NUMERO") + v.texto("LETRA"), id);
    } else if (orden == QStringLiteral("nueva")) {
        QCOMPARE(v.texto("Observaciones"), QString());
    }
}

// Escape in a look-up or the calendar leaves every box as it was.
void TstTrabajoDelOperador::cancelarNoCambiaNada_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<bool>("esFecha");
    QTest::newRow("lista de órdenes") << "LETRA" << false;
    QTest::newRow("tipo de harina") << "TipoDeHarina" << false;
    QTest::newRow("calendario de la mezcla") << "DiaMezcla" << true;
    QTest::newRow("calendario de la emisión") << "FECHA" << true;
}

void TstTrabajoDelOperador::cancelarNoCambiaNada() {
    QFETCH(QString, campo);
    QFETCH(bool, esFecha);
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    carga(v, QStringLiteral("41"));
    // An earlier pick elsewhere must not be where the calendar opens.
    op.respondeFecha(QStringLiteral("24/12/2026"));
    v.caja(QStringLiteral("DiaMolienda"))->setFocus();
    v.atajo(Qt::Key_F3);
    // DiaMezcla gets its own distinct date, so the calendar's starting value can be told apart
    // from the previous pick.
    v.escribe(QStringLiteral("DiaMezcla"), QStringLiteral("05/01/2026"));
    QStringList antes;
    for (QLineEdit* c : v.w.txtfields)
        antes << c->text();
    // A cancelled calendar is scripted as an empty optional date, and a cancelled look-up as an
    // empty string.
    if (esFecha)
        op.respondeFecha(std::nullopt);
    else
        op.respondeConsulta(QString());
    v.caja(campo)->setFocus();
    v.atajo(Qt::Key_F3);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    QStringList despues;
    for (QLineEdit* c : v.w.txtfields)
        despues << c->text();
    QCOMPARE(despues, antes);
    // Once cancelled, the calendar must have opened on the text of the box it was called from, not
    // on the earlier pick.
    if (esFecha) QCOMPARE(op.fechasIniciales.last(), v.texto(campo));
}

void TstTrabajoDelOperador::nadaPasaALaOrdenSiguiente() {
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    carga(v, QStringLiteral("41"));
    // A save refused by the silo sums paints them yellow.
    v.escribe(QStringLiteral("CantidadSilo1"), QStringLiteral("1"));
    op.esperaMensaje(QStringLiteral("Error en asignación de cantidades!!!"));
    v.atajo(Qt::Key_S, Qt::ControlModifier);
    // The refused save's highlight on a silo box that was not edited.
    QCOMPARE(v.color("CantidadSilo2"), 0xFFFFu);
    // A Yes is queued so the edited order can be given up when the test leaves it with Escape and
    // the new order.
    op.respondePregunta(true);
    v.atajo(Qt::Key_Escape);
    v.enter(QStringLiteral("LETRA")); // a new order
    QCOMPARE(v.modo(), FrmOPHarina::Modo::Nuevo);
    QStringList quedan;
    for (QLineEdit* c : v.w.txtfields)
        if (!c->text().isEmpty()) quedan << c->objectName();
    // In the new order, only the identification boxes and FECHA may hold text. Nothing typed or
    // loaded for order 41 survives.
    QCOMPARE(quedan, (QStringList{"SUCURSAL", "NUMERO", "LETRA", "FECHA"}));
    // Undo brings nothing of the order shown before.
    for (const char* campo :
         {"DiaMolienda", "TipoDeHarina", "Cantidad", "TipoTrigo", "CantidadTrigo", "Observaciones"}) {
        QLineEdit* c = v.caja(QString::fromLatin1(campo));
        c->setFocus();
        // Ctrl+Z in each box must find no undo history from order 41; otherwise the old values
        // would come back.
        QTest::keyClick(c, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY2(c->text().isEmpty(), qPrintable(c->objectName() + QStringLiteral("=") + c->text()));
    }
    // The highlight from the refused save must be gone in the new order.
    QCOMPARE(v.color("CantidadSilo2"), 0xFFFFFFu);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstTrabajoDelOperador::fechasEnUnaForma_data() {
    QTest::addColumn<QString>("tecleada");
    QTest::addColumn<QString>("queda"); // empty: refused
    // The year is computed at run time, so the "too far ahead" row stays outside the accepted
    // range in any year.
    const int anio = QDate::currentDate().year();
    // A two-digit year and unpadded day and month are stored in one form: 1/2/26 becomes
    // 01/02/2026.
    QTest::newRow("1/2/26") << "1/2/26"
                            << "01/02/2026";
    QTest::newRow("13/12/26") << "13/12/26"
                              << "13/12/2026";
    QTest::newRow("5/1/2026") << "5/1/2026"
                              << "05/01/2026";
    QTest::newRow("año 1826") << "01/01/1826"
                              << "";
    // Forty years ahead is beyond the upper bound of current year plus five.
    QTest::newRow("demasiado adelante") << QStringLiteral("01/01/%1").arg(anio + 40) << "";
}

void TstTrabajoDelOperador::fechasEnUnaForma() {
    QFETCH(QString, tecleada);
    QFETCH(QString, queda);
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    v.enter(QStringLiteral("LETRA"));
    const int anio = QDate::currentDate().year();
    if (queda.isEmpty())
        op.esperaMensaje(
            QStringLiteral("La Fecha Ingresada no es válida!!!\nEl año debe estar entre %1 y %2.")
                .arg(anio - 20)
                .arg(anio + 5));
    v.escribeYEnter(QStringLiteral("FECHA"), tecleada);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    if (queda.isEmpty()) {
        // A refused date must leave the window in its error state. It must also not be copied into
        // DiaMolienda.
        QVERIFY(v.hayError() == true);
        QCOMPARE(v.texto("DiaMolienda"), QString());
        return;
    }
    QCOMPARE(v.texto("FECHA"), queda);
    // An accepted emission date is copied, already normalised, into DiaMolienda.
    QCOMPARE(v.texto("DiaMolienda"), queda);
    // DiaMezcla must normalise the same input the same way.
    v.escribeYEnter(QStringLiteral("DiaMezcla"), tecleada);
    QCOMPARE(v.texto("DiaMezcla"), queda);
}

void TstTrabajoDelOperador::anuladaSeVeAnulada() {
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    // The marker label is looked up once and must exist before any order is loaded.
    auto* marca = v.w.findChild<QLabel*>(QStringLiteral("lblAnulada"));
    QVERIFY(marca);
    carga(v, QStringLiteral("40"));
    QVERIFY(marca->isVisible());
    QCOMPARE(marca->text(), QStringLiteral("ANULADA"));
    // Order 40 is annulled, yet Ctrl+P still produces exactly one report for it.
    v.atajo(Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(op.reportes.size(), 1);
    carga(v, QStringLiteral("41"));
    // Loading order 41, which is not annulled, hides the marker again.
    QVERIFY(!marca->isVisible());
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// Another workstation holds the write lock: the window shows the wait and lets the operator give up.
void TstTrabajoDelOperador::esperaVisibleDelBloqueo() {
    BaseDePrueba db;
    // The lock held by OtroEscritor only works through the native driver, so ODBC runs skip this
    // test.
    if (BaseDePrueba::porOdbc()) QSKIP("the lock is taken through the native driver");
    OperadorGuion op;
    VentanaDePrueba v;
    nuevaOrden(v, QStringLiteral("40000"));
    // Four silos of 10000 add up to the 40000 of wheat, so the save can fail only because of the
    // other writer.
    for (int n = 0; n < 4; ++n) {
        QTest::keyClicks(v.foco(), QStringLiteral("10000"));
        tecla(Qt::Key_Return);
    }
    OtroEscritor otro(db);
    bool cursorDeEspera = false;
    QString estado;
    // The lambda runs while the Ctrl+S below is still in progress: the checks after that key press
    // read the values the lambda set. It records the cursor and the status line during the wait,
    // then clicks the give-up button when it exists.
    QTimer::singleShot(1200, [&] {
        cursorDeEspera =
            QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        estado = v.w.statusBar()->currentMessage();
        auto* desistir = v.w.findChild<QPushButton*>(QStringLiteral("btnDesistir"));
        if (desistir) desistir->click();
    });
    tecla(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(cursorDeEspera);
    QVERIFY2(estado.contains(QStringLiteral("ocupada")), qPrintable(estado));
    // After giving up, the wait cursor must be removed.
    QVERIFY(!QApplication::overrideCursor());
    // After giving up, order 42 must not be stored. The typed silo must remain on screen, so the
    // save can be repeated.
    QVERIFY(ordenGuardada(QStringLiteral("000300000042X")).isEmpty());
    QCOMPARE(v.texto("CantidadSilo4"), QStringLiteral("10000"));
    // With the lock released, the same Ctrl+S must store the order as typed and report it on the
    // status line.
    otro.suelta();
    tecla(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(ordenGuardada(QStringLiteral("000300000042X")).value("cantidadsilo4").toString(),
             QStringLiteral("10000"));
    QCOMPARE(v.w.statusBar()->currentMessage(), QStringLiteral("Orden grabada: 000300000042X"));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// Totals and the extraction rate follow what is typed; a difference is coloured, never refused.
void TstTrabajoDelOperador::totalesALaVista_data() {
    QTest::addColumn<QString>("harina");
    QTest::addColumn<QString>("trigo");
    QTest::addColumn<QStringList>("destinos");
    QTest::addColumn<QStringList>("silos");
    QTest::addColumn<QString>("etiqueta");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("resaltado");
    const QStringList cuatroSilos{"10000", "10000", "10000", "10000"};
    // 15000+15000 matches the 30000 of flour, so the destinations total is not highlighted.
    QTest::newRow("destinos completos")
        << "30000"
        << "40000" << QStringList{"15000", "15000"} << cuatroSilos << "lblTotalDestinos"
        << "Destinos: 30.000 kg" << false;
    // 15000+10000,5 is 25000,5, short of 30000. The label shows it with a thousands dot and a
    // decimal comma, and is highlighted.
    QTest::newRow("destinos de menos")
        << "30000"
        << "40000" << QStringList{"15000", "10000,5"} << cuatroSilos << "lblTotalDestinos"
        << "Destinos: 25.000,5 kg" << true;
    // Silos of 20000+30000 give 50000 against 40000 of wheat, so the silos label is highlighted.
    QTest::newRow("silos de más") << "30000"
                                  << "40000" << QStringList{} << QStringList{"20000", "30000"}
                                  << "lblTotalSilos"
                                  << "Silos: 50.000 kg" << true;
    // Flour divided by wheat: 30000/40000 is 75,00 %, which is inside the band. 30000/50000 is
    // 60,00 %, which is highlighted.
    QTest::newRow("rendimiento dentro de la banda")
        << "30000"
        << "40000" << QStringList{} << cuatroSilos << "lblRendimiento"
        << "Rendimiento: 75,00 %" << false;
    QTest::newRow("rendimiento bajo") << "30000"
                                      << "50000" << QStringList{} << cuatroSilos << "lblRendimiento"
                                      << "Rendimiento: 60,00 %" << true;
}

void TstTrabajoDelOperador::totalesALaVista() {
    QFETCH(QString, harina);
    QFETCH(QString, trigo);
    QFETCH(QStringList, destinos);
    QFETCH(QStringList, silos);
    QFETCH(QString, etiqueta);
    QFETCH(QString, texto);
    QFETCH(bool, resaltado);
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    v.enter(QStringLiteral("LETRA"));
    v.escribe(QStringLiteral("Cantidad"), harina);
    v.escribe(QStringLiteral("CantidadTrigo"), trigo);
    for (int i = 0; i < destinos.size(); ++i)
        v.w.ponCelda(i + 1, 2, destinos[i]);
    for (int i = 0; i < silos.size(); ++i)
        v.escribe(QStringLiteral("CantidadSilo%1").arg(i + 1), silos[i]);
    auto* l = v.w.findChild<QLabel*>(etiqueta);
    QVERIFY(l);
    QCOMPARE(l->text(), texto);
    // Highlighting is detected only by a non-empty style sheet on the label, whatever colour it
    // uses.
    QCOMPARE(!l->styleSheet().isEmpty(), resaltado);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// On the grid, with no editor open, Tab and Shift+Tab move between the editable cells as they
// do inside the editor, and leave the grid only past its first or last cell.
void TstTrabajoDelOperador::teclasEnLaGrilla_data() {
    QTest::addColumn<int>("fila");
    QTest::addColumn<int>("columna");
    QTest::addColumn<bool>("adelante");
    QTest::addColumn<QString>("foco"); // the grid or the box the focus goes to
    QTest::addColumn<int>("filaDespues");
    QTest::addColumn<int>("columnaDespues");
    // From row 2 code, Shift+Tab lands on row 1 quantity. Column 1 is skipped, so only the code
    // and quantity columns count as editable cells here.
    QTest::newRow("Shift+Tab del código al renglón anterior") << 2 << 0 << false << "MSFlexGrid1" << 1 << 2;
    QTest::newRow("Shift+Tab de la cantidad a su código") << 2 << 2 << false << "MSFlexGrid1" << 2 << 0;
    QTest::newRow("Tab del código a su cantidad") << 1 << 0 << true << "MSFlexGrid1" << 1 << 2;
    QTest::newRow("Tab de la cantidad al renglón siguiente") << 1 << 2 << true << "MSFlexGrid1" << 2 << 0;
    // Row 1 code is the first editable cell, so Shift+Tab leaves the grid there. Row 4 quantity is
    // the last, so Tab leaves there.
    QTest::newRow("Shift+Tab en la primera celda sale a Cantidad") << 1 << 0 << false << "Cantidad" << 1 << 0;
    QTest::newRow("Tab en la última celda sale a DiaMezcla") << 4 << 2 << true << "DiaMezcla" << 4 << 2;
}

void TstTrabajoDelOperador::teclasEnLaGrilla() {
    QFETCH(int, fila);
    QFETCH(int, columna);
    QFETCH(bool, adelante);
    QFETCH(QString, foco);
    QFETCH(int, filaDespues);
    QFETCH(int, columnaDespues);
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    carga(v, QStringLiteral("41"));
    GrillaFlex* g = v.w.MSFlexGrid1;
    // The grid gets the focus with no editor open, so the Tab key goes to the grid itself rather
    // than to TxtEdit.
    g->setFocus(Qt::MouseFocusReason);
    g->setRow(fila);
    g->setCol(columna);
    QTest::keyClick(g, adelante ? Qt::Key_Tab : Qt::Key_Backtab,
                    adelante ? Qt::NoModifier : Qt::ShiftModifier);
    QCOMPARE(v.nombreFoco(), foco);
    QCOMPARE(g->Row(), filaDespues);
    QCOMPARE(g->Col(), columnaDespues);
    // Moving between cells must not open the editor.
    QVERIFY(!v.w.TxtEdit->isVisible());
    // 37500 is the stored flour quantity of order 41, so this proves no key was typed into
    // Cantidad while leaving the grid.
    QCOMPARE(v.texto(QStringLiteral("Cantidad")), QStringLiteral("37500")); // nothing typed over
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// Once the focus left the grid, its current cell is no longer drawn as current: the box that has
// the focus is the only one that looks it.
void TstTrabajoDelOperador::focoVisibleFueraDeLaGrilla() {
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    carga(v, QStringLiteral("41"));
    GrillaFlex* g = v.w.MSFlexGrid1;
    g->setFocus(Qt::MouseFocusReason);
    g->setRow(2);
    // The grid's row 2, column 1 is made current. The model index read below is (1,1) because
    // model row 0 is the grid's first row.
    g->setCol(1); // the name column: its cell is wide, the name leaves its right end blank
    const auto fondo = [&] {
        const QImage imagen = g->viewport()->grab().toImage();
        const QRect r = g->visualRect(g->model()->index(1, 1));
        // Samples a pixel three pixels in from the cell's right edge, at mid-height. That spot is
        // blank background, not text, so its colour is the cell's own fill.
        return QColor(imagen.pixel(r.right() - 3, r.center().y()));
    };
    // The active Base colour of the grid's palette is taken as the plain, not-current cell
    // background.
    const QColor blanco = g->palette().color(QPalette::Active, QPalette::Base);
    QVERIFY(fondo() != blanco); // drawn as the current cell
    // Moving the focus to a box must repaint the grid's current cell as a plain cell.
    v.caja(QStringLiteral("Cantidad"))->setFocus(Qt::BacktabFocusReason);
    QCOMPARE(v.nombreFoco(), QStringLiteral("Cantidad"));
    QCOMPARE(fondo(), blanco);
    // The box with the focus carries the focused-box colour.
    QCOMPARE(v.color(QStringLiteral("Cantidad")), 0xFFFF00u);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// An order with no flour to produce is not saved, and the message names the box.
void TstTrabajoDelOperador::ordenSinHarinaNoSeGraba_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("sin cantidad") << "Cantidad"
                                  << ""
                                  << "Se debe informar el Campo: Cantidad (Cantidad de Harina a Producir)";
    QTest::newRow("cantidad cero") << "Cantidad"
                                   << "0"
                                   << "La Cantidad de Harina a Producir debe ser mayor que cero.";
    QTest::newRow("sin tipo de harina")
        << "TipoDeHarina"
        << ""
        << "Se debe informar el Campo: TipoDeHarina (Tipo de Harina a Producir)";
    QTest::newRow("cantidad negativa") << "Cantidad"
                                       << "-18000"
                                       << "El campo Cantidad no admite cantidades negativas: \"-18000\".";
}

void TstTrabajoDelOperador::ordenSinHarinaNoSeGraba() {
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(QString, mensaje);
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    carga(v, QStringLiteral("41"));
    v.escribe(campo, texto);
    op.esperaMensaje(mensaje);
    tecla(Qt::Key_S, Qt::ControlModifier);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    const QVariantMap r = ordenGuardada(QStringLiteral("000300000041X"));
    QCOMPARE(r.value(QStringLiteral("cantidad")).toString(), QStringLiteral("37500"));
    QCOMPARE(r.value(QStringLiteral("tipodeharina")).toString(), QStringLiteral("000"));
    QCOMPARE(v.texto(campo), texto); // kept on screen to be corrected
}

// However an edit of a destination's code ends, the order saved is the one on screen: an unknown
// code is refused naming its row, a known one is kept as the clients' table spells it.
void TstTrabajoDelOperador::codigoDeClienteComoEnPantalla_data() {
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>(
        "fin"); // "grabar" (Ctrl+S in the editor), "clic" (a header box) or "celda" (another cell) first
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("guardado"); // CliDestinoN after the save, the stored one when refused
    const QString desconocido =
        QStringLiteral("El código ingresado no corresponde a ningún cliente!!!\nDestino %1: código C0999.");
    // Row 1 stores C0010, row 2 stores C0015, and row 3 is empty in order 41. A refused code must
    // leave those values as they are.
    QTest::newRow("desconocido sobre un código, grabar") << 1 << "C0999"
                                                         << "grabar" << desconocido.arg(1) << "C0010";
    QTest::newRow("desconocido en un renglón vacío, grabar") << 3 << "C0999"
                                                             << "grabar" << desconocido.arg(3) << "";
    QTest::newRow("desconocido, clic en otra caja") << 2 << "C0999"
                                                    << "clic" << desconocido.arg(2) << "C0015";
    QTest::newRow("desconocido, clic en otra celda") << 2 << "C0999"
                                                     << "celda" << desconocido.arg(2) << "C0015";
    // Codes typed in lower case are saved as the clients' table spells them, in upper case.
    QTest::newRow("conocido en minúsculas, grabar") << 2 << "c0001"
                                                    << "grabar"
                                                    << ""
                                                    << "C0001";
    QTest::newRow("conocido en minúsculas, clic") << 3 << "c0002"
                                                  << "clic"
                                                  << ""
                                                  << "C0002";
}

void TstTrabajoDelOperador::codigoDeClienteComoEnPantalla() {
    QFETCH(int, fila);
    QFETCH(QString, codigo);
    QFETCH(QString, fin);
    QFETCH(QString, mensaje);
    QFETCH(QString, guardado);
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    carga(v, QStringLiteral("41"));
    GrillaFlex* g = v.w.MSFlexGrid1;
    g->setFocus(Qt::MouseFocusReason);
    g->setRow(fila);
    g->setCol(0);
    // The first character is sent to the grid itself and must open TxtEdit. The rest is typed into
    // the editor.
    QTest::keyClick(g, codigo.at(0).toLatin1()); // the first key opens the editor
    QVERIFY(v.w.TxtEdit->isVisible());
    QTest::keyClicks(v.w.TxtEdit, codigo.mid(1));
    // With Ctrl+S straight from the editor, the unknown-code message is raised by that save. In
    // the other endings it is raised when the edit ends.
    if (!mensaje.isEmpty()) op.esperaMensaje(mensaje);
    if (fin != QStringLiteral("grabar")) {
        if (fin == QStringLiteral("clic"))
            QTest::mouseClick(v.caja(QStringLiteral("Observaciones")), Qt::LeftButton);
        else // the quantity of the first row
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                              g->visualRect(g->model()->index(0, 2)).center());
        // Lets the click's focus change close the editor before the screen is checked.
        QCoreApplication::processEvents();
        QVERIFY(!v.w.TxtEdit->isVisible());
        // The screen shows what was typed: an unknown code without a client's name.
        QCOMPARE(v.w.textoCelda(fila, 0), mensaje.isEmpty() ? guardado : codigo);
        QCOMPARE(v.w.textoCelda(fila, 1).isEmpty(), !mensaje.isEmpty());
        if (!mensaje.isEmpty()) op.esperaMensaje(mensaje); // and the save refuses it again
    }
    tecla(Qt::Key_S, Qt::ControlModifier);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    const QVariantMap r = ordenGuardada(QStringLiteral("000300000041X"));
    // The stored code is trimmed before comparison, so padding in the column does not matter.
    QCOMPARE(r.value(QStringLiteral("clidestino%1").arg(fila)).toString().trimmed(), guardado);
    if (!mensaje.isEmpty()) {
        // After a refusal, the typed code stays in the grid and the current row is the one to
        // correct.
        QCOMPARE(v.w.textoCelda(fila, 0), codigo); // still on screen, to be corrected
        QCOMPARE(g->Row(), fila);
    }
}

// Quantities typed or pasted as the region writes them (es_AR: "." groups thousands, "," is the
// decimal point) are stored as the number they are, or refused with a word, never kept in part.
void TstTrabajoDelOperador::numerosComoLosEscribeLaRegion_data() {
    QTest::addColumn<QString>("tecleado"); // typed into Cantidad
    QTest::addColumn<QString>("pegado");   // then pasted over it, when not empty
    QTest::addColumn<QString>("enCaja");   // the box after leaving it
    QTest::addColumn<QString>("mensaje");  // told while typing or pasting
    QTest::addColumn<QString>("alGrabar"); // told by the save (then nothing is saved)
    QTest::addColumn<QString>("guardado");
    const QString noEsNumero = QStringLiteral(
        "El campo Cantidad espera un número (por ejemplo 30.000 o 1.234,56): no se tomó \"%1\".");
    const QString decimales =
        QStringLiteral("El campo Cantidad admite hasta cuatro decimales: no se tomó \"%1\".");
    // The thousands dot is dropped: "37.500" is stored as 37500.
    QTest::newRow("miles tecleados") << "37.500"
                                     << ""
                                     << "37500"
                                     << ""
                                     << ""
                                     << "37500";
    // A point from the numeric keypad is taken as the decimal separator. The box shows "37500,5"
    // and the column stores 37500.5.
    QTest::newRow("teclado numérico") << "37500.5"
                                      << ""
                                      << "37500,5"
                                      << ""
                                      << ""
                                      << "37500.5";
    QTest::newRow("miles y decimales pegados") << ""
                                               << "37.500,25"
                                               << "37500,25"
                                               << ""
                                               << ""
                                               << "37500.25";
    // A currency sign and zero decimals are dropped: "$ 37.500,00" is stored as 37500.
    QTest::newRow("importe pegado") << ""
                                    << "$ 37.500,00"
                                    << "37500"
                                    << ""
                                    << ""
                                    << "37500";
    // A pasted value that is refused leaves the earlier 9 in the box and in the save.
    QTest::newRow("exponente pegado no se toma") << "9"
                                                 << "1e5"
                                                 << "9" << noEsNumero.arg("1e5") << ""
                                                 << "9";
    QTest::newRow("quinto decimal pegado no se toma") << "9"
                                                      << "2,00001"
                                                      << "9" << decimales.arg("2,00001") << ""
                                                      << "9";
    // When typed, the fifth decimal never enters: "2,00001" leaves "2", and 2 is what is saved.
    QTest::newRow("quinto decimal tecleado no entra") << "2,00001"
                                                      << ""
                                                      << "2" << decimales.arg("2,00001") << ""
                                                      << "2";
    // Malformed groups stay in the box and are refused only when saving, so order 41 keeps 37500.
    QTest::newRow("grupos mal tecleados") << "1.2.3"
                                          << ""
                                          << "1.2.3"
                                          << "" << noEsNumero.arg("1.2.3") << "37500";
}

void TstTrabajoDelOperador::numerosComoLosEscribeLaRegion() {
    QFETCH(QString, tecleado);
    QFETCH(QString, pegado);
    QFETCH(QString, enCaja);
    QFETCH(QString, mensaje);
    QFETCH(QString, alGrabar);
    QFETCH(QString, guardado);
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    carga(v, QStringLiteral("41"));
    QLineEdit* c = v.caja(QStringLiteral("Cantidad"));
    // The typing or pasting message is registered before the input that should raise it.
    if (!mensaje.isEmpty()) op.esperaMensaje(mensaje);
    v.escribe(QStringLiteral("Cantidad"), tecleado);
    if (!pegado.isEmpty()) {
        // The whole box is selected before the paste, so the pasted text replaces what was typed.
        c->selectAll();
        QGuiApplication::clipboard()->setText(pegado);
        QTest::keyClick(c, Qt::Key_V, Qt::ControlModifier);
    }
    // Pending events are handled before the focus leaves Cantidad, so the paste is processed
    // before the box is checked.
    QCoreApplication::processEvents();
    v.caja(QStringLiteral("Observaciones"))->setFocus(Qt::TabFocusReason);
    QCOMPARE(c->text(), enCaja);
    if (!alGrabar.isEmpty()) op.esperaMensaje(alGrabar);
    tecla(Qt::Key_S, Qt::ControlModifier);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    QCOMPARE(ordenGuardada(QStringLiteral("000300000041X")).value(QStringLiteral("cantidad")).toString(),
             guardado);
}

// A silo box the clerk filled is never replaced by a proposal, and a proposal is never negative.
void TstTrabajoDelOperador::propuestasDeSilos_data() {
    QTest::addColumn<QString>("trigo");
    QTest::addColumn<QStringList>("silos"); // typed in order; "" leaves a box empty
    QTest::addColumn<QString>("otroTrigo"); // typed after the silos, when not empty
    QTest::addColumn<int>("silo");          // the box entered then (1 to 4)
    QTest::addColumn<QString>("queda");
    QTest::newRow("lo tecleado no se reemplaza")
        << "20000" << QStringList{"10000", "10000"} << "30000" << 1 << "10000";
    QTest::newRow("vacío recibe lo que falta")
        << "26000" << QStringList{"13000", "6500"} << "" << 3 << "6500";
    // 13000+13000 already covers 26000, so the third box stays empty.
    QTest::newRow("nada que proponer") << "26000" << QStringList{"13000", "13000"} << "" << 3 << "";
    // 13000+6500+13000 is 32500, over 26000 by 6500, so the fourth box gets no negative proposal
    // and stays empty.
    QTest::newRow("nunca negativa") << "26000" << QStringList{"13000", "6500", "13000"} << "" << 4 << "";
}

void TstTrabajoDelOperador::propuestasDeSilos() {
    QFETCH(QString, trigo);
    QFETCH(QStringList, silos);
    QFETCH(QString, otroTrigo);
    QFETCH(int, silo);
    QFETCH(QString, queda);
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    nuevaOrden(v, trigo);
    for (int n = 0; n < silos.size(); ++n)
        v.escribe(QStringLiteral("CantidadSilo%1").arg(n + 1), silos[n]);
    if (!otroTrigo.isEmpty()) v.escribe(QStringLiteral("CantidadTrigo"), otroTrigo);
    // Entering the box is what may bring a proposal; its text is checked right after the focus
    // arrives.
    v.caja(QStringLiteral("CantidadSilo%1").arg(silo))->setFocus(Qt::TabFocusReason);
    QCOMPARE(v.texto(QStringLiteral("CantidadSilo%1").arg(silo)), queda);
    // Enter must keep the box's text: a proposal is accepted and an empty box stays empty.
    tecla(Qt::Key_Return); // Enter accepts what the box shows
    QCOMPARE(v.texto(QStringLiteral("CantidadSilo%1").arg(silo)), queda);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// Walking the percentage row changes nothing; after a silo is corrected the percentages follow it
// and the save passes, without a percentage message for values the clerk never typed.
void TstTrabajoDelOperador::porcentajesSiguenLasCantidades() {
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    nuevaOrden(v, QStringLiteral("40"));
    // 10, 10, 10 and 5 of 40 give 25, 25, 25 and 12,5 %. Together they fall 5 short.
    for (const char* s : {"10", "10", "10", "5"}) {
        QTest::keyClicks(v.foco(), QString::fromLatin1(s));
        tecla(Qt::Key_Return);
    }
    QCOMPARE(v.nombreFoco(), QStringLiteral("PorcSilo1"));
    // Four Tabs walk the percentage row without typing, which must leave every percentage as
    // shown.
    for (int i = 0; i < 4; ++i)
        tecla(Qt::Key_Tab);
    QStringList vistos;
    for (int n = 1; n <= 4; ++n)
        vistos << v.texto(QStringLiteral("PorcSilo%1").arg(n));
    QCOMPARE(vistos, (QStringList{"25", "25", "25", "12,5"}));
    // Correcting silo 4 to 10 makes the silos add up to 40, so PorcSilo4 becomes 25 and the save
    // passes without any dialog.
    v.escribe(QStringLiteral("CantidadSilo4"), QStringLiteral("10"));
    QCOMPARE(v.texto(QStringLiteral("PorcSilo4")), QStringLiteral("25"));
    tecla(Qt::Key_S, Qt::ControlModifier);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    QCOMPARE(ordenGuardada(QStringLiteral("000300000042X")).value(QStringLiteral("cantidadsilo4")).toString(),
             QStringLiteral("10"));
}

// REPORTE prints from the table: what is not stored as the screen shows it is saved first when the
// clerk says so, and boxes that name no open order print nothing.
void TstTrabajoDelOperador::imprimeLoQueEstaGrabado_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("aviso"); // the message or the start of the question
    QTest::addColumn<int>("respuesta"); // -1 a message, 0 No, 1 Yes
    QTest::addColumn<bool>("imprime");
    // Shown for order 41 when it has unsaved changes. Yes saves the order and then prints it; No
    // prints nothing.
    const QString cambios = QStringLiteral("La orden 000300000041X tiene cambios sin grabar.\n¿La graba para "
                                           "imprimirla? Si no la graba, no se imprime.");
    const QString nueva = QStringLiteral("La orden 000300000042X todavía no está grabada.\n¿La graba para "
                                         "imprimirla? Si no la graba, no se imprime.");
    QTest::newRow("sin cambios") << "cargada"
                                 << "" << -1 << true;
    QTest::newRow("con cambios, No") << "cambiada" << cambios << 0 << false;
    QTest::newRow("con cambios, Sí: graba e imprime") << "cambiada" << cambios << 1 << true;
    QTest::newRow("nueva, Sí: graba e imprime") << "nueva" << nueva << 1 << true;
    QTest::newRow("ninguna abierta") << "ninguna"
                                     << "No hay ninguna orden en pantalla para imprimir.\nPara abrir una "
                                        "orden grabada, confirme su número "
                                        "con Enter en la letra."
                                     << -1 << false;
    QTest::newRow("otro número en las cajas") << "otro número"
                                              << "La orden en pantalla es la 000300000041X, pero la "
                                                 "identificación dice 000300000007X: no se imprimió "
                                                 "nada.\nVuelva a escribir 000300000041X, o confirme la "
                                                 "identificación con Enter para pasar a la orden "
                                                 "000300000007X."
                                              << -1 << false;
}

void TstTrabajoDelOperador::imprimeLoQueEstaGrabado() {
    QFETCH(QString, caso);
    QFETCH(QString, aviso);
    QFETCH(int, respuesta);
    QFETCH(bool, imprime);
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    // A new order is given a full silo, so the save that the print asks for can succeed.
    if (caso == QStringLiteral("nueva")) {
        nuevaOrden(v, QStringLiteral("40000"));
        v.escribe(QStringLiteral("CantidadSilo1"), QStringLiteral("40000"));
    } else if (caso != QStringLiteral("ninguna")) {
        carga(v, QStringLiteral("41"));
    }
    if (caso == QStringLiteral("cambiada"))
        v.escribe(QStringLiteral("Observaciones"), QStringLiteral("impresa"));
    if (caso == QStringLiteral("otro número"))
        v.escribe(QStringLiteral("NUMERO"), QStringLiteral("00000007"));
    // A question row queues its answer, and a message row registers the expected text. A row with
    // neither expects no dialog.
    if (respuesta >= 0) op.respondePregunta(respuesta == 1);
    if (respuesta < 0 && !aviso.isEmpty()) op.esperaMensaje(aviso);
    v.w.UtilCrv1_click(QStringLiteral("REPORTE"));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    // The first dialog shown must be the row's text, whether it was a question or a message.
    if (!aviso.isEmpty()) QCOMPARE(op.mensajes.first().texto, aviso);
    QCOMPARE(op.reportes.size(), imprime ? 1 : 0);
    if (caso == QStringLiteral("cambiada"))
        QCOMPARE(
            ordenGuardada(QStringLiteral("000300000041X")).value(QStringLiteral("observaciones")).toString(),
            respuesta == 1 ? QStringLiteral("impresa") : QStringLiteral("Entregar por la mañana"));
    // The print's Yes must have stored order 42 before printing.
    if (caso == QStringLiteral("nueva")) QVERIFY(!ordenGuardada(QStringLiteral("000300000042X")).isEmpty());
}

// A number typed without its zeros and left with Tab still loads its order on Enter in LETRA.
void TstTrabajoDelOperador::cargaConNumeroSinCeros() {
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    v.caja(QStringLiteral("LETRA"))->setFocus(Qt::TabFocusReason);
    // Shift+Tab from LETRA must land on NUMERO.
    tecla(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(v.nombreFoco(), QStringLiteral("NUMERO"));
    // The loaded number is selected, so the typed "41" replaces it.
    v.caja(QStringLiteral("NUMERO"))->selectAll();
    QTest::keyClicks(v.foco(), QStringLiteral("41"));
    // The number is left with Tab instead of Enter, which is the path under test.
    tecla(Qt::Key_Tab);
    QCOMPARE(v.nombreFoco(), QStringLiteral("LETRA"));
    tecla(Qt::Key_Return);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    // On Enter in LETRA, "41" is padded to eight digits and order 41 is loaded, with its stored
    // Observaciones.
    QCOMPARE(v.texto(QStringLiteral("NUMERO")), QStringLiteral("00000041"));
    QCOMPARE(v.texto(QStringLiteral("Observaciones")), QStringLiteral("Entregar por la mañana"));
    QCOMPARE(v.w.estado().id, QStringLiteral("000300000041X"));
    // The loaded order's state names 000300000041X, and the GRABAR button is enabled for it.
    QVERIFY(v.habilitado(QStringLiteral("GRABAR")));
}

QTEST_MAIN(TstTrabajoDelOperador)
#include "tst_trabajo_del_operador.moc"
