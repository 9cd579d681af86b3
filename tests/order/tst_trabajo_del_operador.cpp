// What the operator typed is never lost, overwritten or silently changed: saves and annulments
// act on the order on screen only, silo quantities are stored as typed, unsaved changes are
// asked about, cancelled look-ups change nothing, dates are stored in one form, and a save that
// waits on another workstation says so and can be given up.
#include "OtroEscritor.h"
#include "VentanaDePrueba.h"
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"
#include "svclib/SvcData.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

namespace {

void tecla(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m);
}

void carga(VentanaDePrueba& v, const QString& numero) {
    v.escribeYEnter(QStringLiteral("NUMERO"), numero);
    v.enter(QStringLiteral("LETRA"));
}

// A new order with everything but the silos, typed box by box.
void nuevaOrden(VentanaDePrueba& v, const QString& trigo) {
    v.enter(QStringLiteral("LETRA"));
    v.enter(QStringLiteral("FECHA"));
    v.escribeYEnter(QStringLiteral("TipoDeHarina"), QStringLiteral("000"));
    v.escribeYEnter(QStringLiteral("Cantidad"), QStringLiteral("30000"));
    v.escribeYEnter(QStringLiteral("TipoTrigo"), QStringLiteral("Candeal"));
    v.escribeYEnter(QStringLiteral("CantidadTrigo"), trigo);
}

const QString kDescarta = QStringLiteral("¿Descarta los cambios de la orden?");

} // namespace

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
};

// Order 41 on screen, another number typed without Enter: neither that order nor 41 changes.
void TstTrabajoDelOperador::otraIdentificacionNoSeEscribe_data() {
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
    const QString otra = QStringLiteral("0003%1X").arg(tecleado.toInt(), 8, 10, QLatin1Char('0'));
    const QVariantMap antes = ordenGuardada(otra);
    const QVariantMap antes41 = ordenGuardada(QStringLiteral("000300000041X"));
    carga(v, QStringLiteral("41"));
    v.escribe(QStringLiteral("Observaciones"), QStringLiteral("de la 41"));
    v.escribe(QStringLiteral("NUMERO"), tecleado);
    const QString accion = atajo == Qt::Key_S ? QStringLiteral("grabó") : QStringLiteral("anuló");
    op.esperaMensaje(
        QStringLiteral("La orden en pantalla es la 000300000041X, pero la identificación dice %1: "
                       "no se %2 nada.\nVuelva a escribir 000300000041X, o confirme la "
                       "identificación con Enter para pasar a la orden %1.")
            .arg(otra, accion));
    v.atajo(atajo, Qt::ControlModifier);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    QCOMPARE(ordenGuardada(otra), antes);
    QCOMPARE(ordenGuardada(QStringLiteral("000300000041X")), antes41);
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
    for (int i = 0; i < preguntas.size(); ++i)
        op.respondePregunta(i + 1 < preguntas.size() || ultimaSi);
    op.esperaMensaje(aviso);
    v.atajo(Qt::Key_B, Qt::ControlModifier);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    QStringList hechas;
    for (const auto& m : op.mensajes)
        if (m.esPregunta) hechas << m.texto;
    QCOMPARE(hechas, preguntas);
    QCOMPARE(ordenGuardada(QStringLiteral("00030000%1X").arg(numero, 4, QLatin1Char('0')))
                 .value("anulado")
                 .toInt(),
             anulado);
    QCOMPARE(v.w.statusBar()->currentMessage(), estado);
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
        << QStringList{"33,34", "33,33", "33,33", "0"} << "" << QStringList{"16000", "16000", "16000", "0"};
    QTest::newRow("grabar desde el primer porcentaje")
        << "48000" << QStringList{"16000", "16000", "16000", "0"} << 0
        << QStringList{"33,34", "33,33", "33,33", "0"} << "" << QStringList{"16000", "16000", "16000", "0"};
    QTest::newRow("suma 35 de 40, foco en el primer porcentaje")
        << "40" << QStringList{"10", "10", "10", "5"} << 0 << QStringList{"37,5", "25", "25", "12,5"}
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
    QCOMPARE(v.nombreFoco(), QStringLiteral("CantidadSilo1"));
    for (const QString& s : silos) {
        QTest::keyClicks(v.foco(), s);
        tecla(Qt::Key_Return);
    }
    QCOMPARE(v.nombreFoco(), QStringLiteral("PorcSilo1"));
    for (int i = 0; i < enterEnPorcentajes; ++i)
        tecla(Qt::Key_Return);
    QStringList vistos;
    for (int n = 1; n <= 4; ++n)
        vistos << v.texto(QStringLiteral("PorcSilo%1").arg(n));
    QCOMPARE(vistos, porcentajes);
    if (!mensaje.isEmpty()) op.esperaMensaje(mensaje);
    tecla(Qt::Key_S, Qt::ControlModifier);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    const QVariantMap r = ordenGuardada(QStringLiteral("000300000042X"));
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
    if (orden == QStringLiteral("nueva"))
        v.enter(QStringLiteral("LETRA"));
    else
        carga(v, orden);
    const QString id = v.texto("SUCURSAL") + v.texto("NUMERO") + v.texto("LETRA");
    const QString texto = cambia ? QStringLiteral("sin grabar") : v.texto("Observaciones");
    if (cambia) v.escribe(QStringLiteral("Observaciones"), texto);
    v.caja(QStringLiteral("Observaciones"))->setFocus();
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
        QVERIFY(op.mensajes.last().texto.startsWith(kDescarta));
        QVERIFY(op.mensajes.last().noPorDefecto);
    }
    if (salida == QStringLiteral("cerrar")) {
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
    v.escribe(QStringLiteral("DiaMezcla"), QStringLiteral("05/01/2026"));
    QStringList antes;
    for (QLineEdit* c : v.w.txtfields)
        antes << c->text();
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
    QCOMPARE(v.color("CantidadSilo2"), 0xFFFFu);
    op.respondePregunta(true);
    v.atajo(Qt::Key_Escape);
    v.enter(QStringLiteral("LETRA")); // a new order
    QVERIFY(v.w.ModoNuevo);
    QStringList quedan;
    for (QLineEdit* c : v.w.txtfields)
        if (!c->text().isEmpty()) quedan << c->objectName();
    QCOMPARE(quedan, (QStringList{"SUCURSAL", "NUMERO", "LETRA", "FECHA"}));
    // Undo brings nothing of the order shown before.
    for (const char* campo :
         {"DiaMolienda", "TipoDeHarina", "Cantidad", "TipoTrigo", "CantidadTrigo", "Observaciones"}) {
        QLineEdit* c = v.caja(QString::fromLatin1(campo));
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY2(c->text().isEmpty(), qPrintable(c->objectName() + QStringLiteral("=") + c->text()));
    }
    QCOMPARE(v.color("CantidadSilo2"), 0xFFFFFFu);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstTrabajoDelOperador::fechasEnUnaForma_data() {
    QTest::addColumn<QString>("tecleada");
    QTest::addColumn<QString>("queda"); // empty: refused
    const int anio = QDate::currentDate().year();
    QTest::newRow("1/2/26") << "1/2/26"
                            << "01/02/2026";
    QTest::newRow("13/12/26") << "13/12/26"
                              << "13/12/2026";
    QTest::newRow("5/1/2026") << "5/1/2026"
                              << "05/01/2026";
    QTest::newRow("año 1826") << "01/01/1826"
                              << "";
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
        QVERIFY(v.w.HayError == true);
        QCOMPARE(v.texto("DiaMolienda"), QString());
        return;
    }
    QCOMPARE(v.texto("FECHA"), queda);
    QCOMPARE(v.texto("DiaMolienda"), queda);
    v.escribeYEnter(QStringLiteral("DiaMezcla"), tecleada);
    QCOMPARE(v.texto("DiaMezcla"), queda);
}

void TstTrabajoDelOperador::anuladaSeVeAnulada() {
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    auto* marca = v.w.findChild<QLabel*>(QStringLiteral("lblAnulada"));
    QVERIFY(marca);
    carga(v, QStringLiteral("40"));
    QVERIFY(marca->isVisible());
    QCOMPARE(marca->text(), QStringLiteral("ANULADA"));
    v.atajo(Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(op.reportes.size(), 1);
    carga(v, QStringLiteral("41"));
    QVERIFY(!marca->isVisible());
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// Another workstation holds the write lock: the window shows the wait and lets the operator give up.
void TstTrabajoDelOperador::esperaVisibleDelBloqueo() {
    BaseDePrueba db;
    if (BaseDePrueba::porOdbc()) QSKIP("the lock is taken through the native driver");
    OperadorGuion op;
    VentanaDePrueba v;
    nuevaOrden(v, QStringLiteral("40000"));
    for (int n = 0; n < 4; ++n) {
        QTest::keyClicks(v.foco(), QStringLiteral("10000"));
        tecla(Qt::Key_Return);
    }
    OtroEscritor otro(db);
    bool cursorDeEspera = false;
    QString estado;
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
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(ordenGuardada(QStringLiteral("000300000042X")).isEmpty());
    QCOMPARE(v.texto("CantidadSilo4"), QStringLiteral("10000"));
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
    QTest::newRow("destinos completos")
        << "30000"
        << "40000" << QStringList{"15000", "15000"} << cuatroSilos << "lblTotalDestinos"
        << "Destinos: 30.000 kg" << false;
    QTest::newRow("destinos de menos")
        << "30000"
        << "40000" << QStringList{"15000", "10000,5"} << cuatroSilos << "lblTotalDestinos"
        << "Destinos: 25.000,5 kg" << true;
    QTest::newRow("silos de más") << "30000"
                                  << "40000" << QStringList{} << QStringList{"20000", "30000"}
                                  << "lblTotalSilos"
                                  << "Silos: 50.000 kg" << true;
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
    QCOMPARE(!l->styleSheet().isEmpty(), resaltado);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

QTEST_MAIN(TstTrabajoDelOperador)
#include "tst_trabajo_del_operador.moc"
