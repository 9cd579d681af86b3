// The order window driven offscreen with keys and clicks: start-up, toolbar and states,
// numbering, validation, header navigation and look-ups.
#include "VentanaDePrueba.h"
#include "order/datos/OrdenOP.h"
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"
#include "support/Sentencias.h"
#include "svclib/SvcData.h"
#include "svclib/gui/SvcForm.h"

#include <QClipboard>
#include <QGroupBox>

namespace {

const QString kAviso = QStringLiteral("Aviso al operador...");

// Collects the objectName of each enabled box in the window's txtfields list, in that list's
// order. Tests compare the result with whole lists, so both the order of txtfields and which boxes
// are on matter.
QStringList cajasHabilitadas(const FrmOPHarina& w) {
    QStringList r;
    for (QLineEdit* c : w.txtfields)
        if (c->isEnabled()) r << c->objectName();
    return r;
}

// Kept in txtfields order. barraDeComandos expects exactly these four boxes to stay enabled once
// an annulled order is loaded.
const QStringList kIdentificacionYFecha{QStringLiteral("SUCURSAL"), QStringLiteral("NUMERO"),
                                        QStringLiteral("LETRA"), QStringLiteral("FECHA")};

} // namespace

// Each test slot builds BaseDePrueba, then OperadorGuion, then VentanaDePrueba, so the window is
// created only after the database and the scripted operator exist. Each one ends with
// op.sinSorpresas(), printing op.resumen() when that check fails.
class TstFrmOPHarina : public QObject {
    Q_OBJECT
private slots:
    void arranque();
    void arranqueConTablaVaciaOClaveAjena_data();
    void arranqueConTablaVaciaOClaveAjena();
    void barraDeComandos();
    void identificacion_data();
    void identificacion();
    void rellenoConCeros();
    void numeroPropuestoTomadoPorOtraEstacion();
    void validacion_data();
    void validacion();
    void sumasDeSilosAlGrabar_data();
    void sumasDeSilosAlGrabar();
    void silos_data();
    void silos();
    void enterEnCantidadVaALaGrilla();
    void atajosDeTeclado();
    void consultasPorTag();
    void entradaMalaEnCajas();
    void baseQueSeVaYVuelve();
};

void TstFrmOPHarina::arranque() {
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    QCOMPARE(v.w.windowTitle(), QStringLiteral("Carga de Orden de Producción de Harinas"));
    QStringList grupos;
    // Only group boxes with a title are counted, in findChildren order. Untitled frames such as
    // the identification one are left out of this list.
    for (QGroupBox* g : v.w.findChildren<QGroupBox*>())
        if (!g->title().isEmpty()) grupos << g->title();
    QCOMPARE(grupos, (QStringList{QStringLiteral("Molienda"), QStringLiteral("Destino de Molienda"),
                                  QStringLiteral("Mezcla"), QStringLiteral("Origen del Trigo")}));
    // Groups from top to bottom in that order.
    int y = -1;
    // y starts at -1, so the first group passes at any position. Each later group must sit
    // strictly lower than the one before it. mapTo gives every group's top in window coordinates,
    // so nested boxes are measured on the same axis.
    for (const char* n :
         {"fraIdentificacion", "fraMolienda", "fraDestino", "fraMezcla", "fraOrigen", "fraObservaciones"}) {
        auto* g = v.w.findChild<QGroupBox*>(QString::fromLatin1(n));
        QVERIFY2(g, n);
        const int gy = g->mapTo(&v.w, QPoint(0, 0)).y();
        QVERIFY2(gy > y, n);
        y = gy;
    }
    QCOMPARE(v.texto("FECHA"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // The proposal is split 4/8/1: 000300000042X shows as branch 0003, number 00000042 and letter
    // X.
    QCOMPARE(v.texto("SUCURSAL"), QStringLiteral("0003"));
    QCOMPARE(v.texto("NUMERO"), QStringLiteral("00000042"));
    QCOMPARE(v.texto("LETRA"), QStringLiteral("X"));
    // The focus starts on LETRA, so a single Enter accepts the proposal. Other tests rely on this
    // when they open a new order with v.enter("LETRA").
    QCOMPARE(v.nombreFoco(), QStringLiteral("LETRA"));
    // Before an order is opened, only identification and date can be typed, and the grid is
    // disabled.
    QCOMPARE(cajasHabilitadas(v.w), (QStringList{"SUCURSAL", "NUMERO", "LETRA", "FECHA"}));
    QVERIFY(!v.w.MSFlexGrid1->isEnabled());
    QCOMPARE(v.modo(), FrmOPHarina::Modo::Ninguno);
    QVERIFY(!v.hayError().has_value());
    // The focused box is cyan; a box without the focus white.
    QCOMPARE(v.color("LETRA"), 0xFFFF00u);
    QCOMPARE(v.color("FECHA"), 0xFFFFFFu);
    QCOMPARE(SvcForm::LargoMaximo(v.caja("Observaciones")), 255);
    QCOMPARE(SvcForm::LargoMaximo(v.caja("TipoDeHarina")), 50);
    QCOMPARE(SvcForm::LargoMaximo(v.caja("NUMERO")), 8);
    // The grid's columns share its shown width 20/60/20, and follow it when the window grows.
    for (const QSize tamano : {QSize(1000, 700), QSize(1300, 740)}) {
        v.w.resize(tamano);
        QApplication::processEvents();
        const int ancho = v.w.MSFlexGrid1->viewport()->width();
        QVERIFY2(ancho > 600, qPrintable(QString::number(ancho)));
        QCOMPARE(v.w.MSFlexGrid1->ColWidth(1), qRound(ancho * 0.6 - 3));
        // The three columns together must fit inside the viewport.
        QVERIFY(v.w.MSFlexGrid1->ColWidth(0) + v.w.MSFlexGrid1->ColWidth(1) + v.w.MSFlexGrid1->ColWidth(2) <=
                ancho);
    }
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstFrmOPHarina::arranqueConTablaVaciaOClaveAjena_data() {
    QTest::addColumn<QString>("preparacion");
    QTest::addColumn<QString>("propuesta");
    // With no rows at all, numbering starts at branch 0001, number 00000001.
    QTest::newRow("tabla vacía") << "DELETE FROM V_MV_OPHarina"
                                 << "000100000001X";
    // A stored key that does not follow the digit pattern leaves the proposal the same as it is
    // without that row.
    QTest::newRow("clave de otro programa") << "INSERT INTO V_MV_OPHarina (IdOrden) VALUES ('ABCD0000000XY')"
                                            << "000300000042X";
}

void TstFrmOPHarina::arranqueConTablaVaciaOClaveAjena() {
    QFETCH(QString, preparacion);
    QFETCH(QString, propuesta);
    BaseDePrueba db;
    OperadorGuion op;
    // The preparation runs before the window is built, so the proposal the window computes
    // reflects the changed table.
    ejecuta(preparacion);
    VentanaDePrueba v;
    QCOMPARE(v.texto("SUCURSAL") + v.texto("NUMERO") + v.texto("LETRA"), propuesta);
    // The proposal is accepted as a new order.
    v.enter("LETRA");
    QCOMPARE(v.modo(), FrmOPHarina::Modo::Nuevo);
    // Accepting the proposal must not renumber it.
    QCOMPARE(v.texto("SUCURSAL") + v.texto("NUMERO") + v.texto("LETRA"), propuesta);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstFrmOPHarina::barraDeComandos() {
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    // Each action is found by object name. Its shortcut must appear both in the tooltip and in the
    // visible text.
    const QList<QPair<QString, QString>> atajos{
        {"NUEVO", "Ctrl+N"}, {"GRABAR", "Ctrl+S"},  {"BORRAR", "Ctrl+B"}, {"PLANILLA", "Ctrl+L"},
        {"CONSULTAR", "F3"}, {"REPORTE", "Ctrl+P"}, {"CERRAR", "Ctrl+Q"}, {"CANCELAR", "Esc"}};
    for (const auto& [clave, atajo] : atajos) {
        QAction* a = v.w.findChild<QAction*>(clave);
        QVERIFY2(a, qPrintable(clave));
        QVERIFY2(a->toolTip().contains(atajo), qPrintable(a->toolTip()));
        QVERIFY2(a->text().contains(atajo), qPrintable(a->text())); // seen without hovering
    }
    QCOMPARE(v.w.UtilCrv1->objectName(), QStringLiteral("UtilCrv1"));
    // Builds one character per action in the order NUEVO, GRABAR, REPORTE, BORRAR, CANCELAR,
    // CERRAR, with '1' for enabled. For example, "100001" means only NUEVO and CERRAR are on.
    auto estado = [&] {
        QString s;
        for (const char* k : {"NUEVO", "GRABAR", "REPORTE", "BORRAR", "CANCELAR", "CERRAR"})
            s += v.habilitado(QString::fromLatin1(k)) ? u'1' : u'0';
        return s;
    };
    QCOMPARE(estado(), QStringLiteral("100001")); // header entry
    v.enter("LETRA");                             // a new order opens
    // In a new order, GRABAR, REPORTE and CANCELAR are on, while NUEVO, BORRAR and CERRAR are off.
    QCOMPARE(estado(), QStringLiteral("011010"));
    QCOMPARE(cajasHabilitadas(v.w).size(), v.w.txtfields.size());
    QVERIFY(v.w.MSFlexGrid1->isEnabled());
    v.escribeYEnter("NUMERO", "41"); // a stored order: BORRAR follows ModoModificar
    v.enter("LETRA");
    QCOMPARE(v.modo(), FrmOPHarina::Modo::Modificar);
    // Modifying a stored order additionally turns BORRAR on.
    QCOMPARE(estado(), QStringLiteral("011110"));
    v.escribeYEnter("NUMERO", "40"); // an annulled one: still printed, with its mark
    v.enter("LETRA");
    // For an annulled order, NUEVO and GRABAR are off while REPORTE, BORRAR, CANCELAR and CERRAR
    // are on. The boxes go back to identification only.
    QCOMPARE(estado(), QStringLiteral("001111"));
    QCOMPARE(cajasHabilitadas(v.w), kIdentificacionYFecha);
    QVERIFY(!v.w.MSFlexGrid1->isEnabled());
    // Keys are upper-cased; an unknown one does nothing.
    v.w.UtilCrv1_click(QStringLiteral("nuevo"));
    QCOMPARE(v.modo(), FrmOPHarina::Modo::Nuevo);
    QCOMPARE(v.nombreFoco(), QStringLiteral("SUCURSAL"));
    // "OTRA" names no action, so the mode stays Nuevo.
    v.w.UtilCrv1_click(QStringLiteral("OTRA"));
    QCOMPARE(v.modo(), FrmOPHarina::Modo::Nuevo);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// Each row types branch, number and letter in turn. quedan is the 13-character identification
// expected on screen afterwards. modo is compared as text. mensaje, when not empty, is the warning
// the operator must receive. tipoHarina is what the loaded order shows.
void TstFrmOPHarina::identificacion_data() {
    QTest::addColumn<QString>("sucursal");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("letra");
    QTest::addColumn<QString>("quedan");
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("tipoHarina");
    // A lowercase letter is upper-cased. Typing the proposal itself opens it as a new order.
    QTest::newRow("siguiente, nueva") << "3"
                                      << "42"
                                      << "x"
                                      << "000300000042X"
                                      << "nuevo"
                                      << ""
                                      << "";
    // A branch other than the proposal's, with a number not stored, is replaced by the whole
    // proposal.
    QTest::newRow("otra sucursal, nueva, vuelve la propuesta") << "1"
                                                               << "42"
                                                               << "X"
                                                               << "000300000042X"
                                                               << "nuevo"
                                                               << ""
                                                               << "";
    // A free number below the proposal is not used. The proposal comes back.
    QTest::newRow("número libre más bajo, vuelve la propuesta") << "3"
                                                                << "7"
                                                                << "X"
                                                                << "000300000042X"
                                                                << "nuevo"
                                                                << ""
                                                                << "";
    // A number ahead of the proposal is refused with a warning. The screen shows the proposal
    // again and no order opens.
    QTest::newRow("adelantado, rechazado") << "1"
                                           << "43"
                                           << "X"
                                           << "000300000042X"
                                           << "ninguno"
                                           << "Número de Orden de Producción inválido!!!"
                                           << "";
    // An existing order is loaded for modification, with its stored TipoDeHarina "000".
    QTest::newRow("guardada, se carga") << "3"
                                        << "41"
                                        << "x"
                                        << "000300000041X"
                                        << "modificar"
                                        << ""
                                        << "000";
    // Number 41 exists only with letter X, so 41B is not an order. The window falls back to a new
    // order under the proposal.
    QTest::newRow("guardada de otra letra no existe: nueva") << "3"
                                                             << "41"
                                                             << "B"
                                                             << "000300000042X"
                                                             << "nuevo"
                                                             << ""
                                                             << "";
}

void TstFrmOPHarina::identificacion() {
    QFETCH(QString, sucursal);
    QFETCH(QString, numero);
    QFETCH(QString, letra);
    QFETCH(QString, quedan);
    QFETCH(QString, modo);
    QFETCH(QString, mensaje);
    QFETCH(QString, tipoHarina);
    BaseDePrueba db;
    OperadorGuion op;
    // The expected warning is registered with the operator before the window is created and any
    // key is sent.
    if (!mensaje.isEmpty()) op.esperaMensaje(mensaje);
    VentanaDePrueba v;
    v.escribeYEnter("SUCURSAL", sucursal);
    v.escribeYEnter("NUMERO", numero);
    v.escribeYEnter("LETRA", letra);
    QCOMPARE(v.texto("SUCURSAL") + v.texto("NUMERO") + v.texto("LETRA"), quedan);
    // The mode enum is mapped to the same words the data rows use, so that a failure prints
    // readable text.
    const QString visto = v.modo() == FrmOPHarina::Modo::Nuevo       ? "nuevo"
                          : v.modo() == FrmOPHarina::Modo::Modificar ? "modificar"
                                                                     : "ninguno";
    QCOMPARE(visto, modo);
    // hayError() is an optional. Comparing it with true gives false both when it is empty and when
    // it holds false, so only a raised error counts.
    QCOMPARE(v.hayError() == true, !mensaje.isEmpty());
    QCOMPARE(v.texto("TipoDeHarina"), tipoHarina);
    if (!mensaje.isEmpty()) {
        QCOMPARE(op.mensajes.last().titulo, kAviso);
        QCOMPARE(op.mensajes.last().icono, Operador::Icono::Error);
        // After a refused identification, the focus returns to LETRA so the operator can correct
        // it.
        QCOMPARE(v.nombreFoco(), QStringLiteral("LETRA"));
    }
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// Another workstation saves under the number proposed here before Enter on LETRA: the operator
// gets a new order under the next number, not that station's order to type over.
void TstFrmOPHarina::numeroPropuestoTomadoPorOtraEstacion() {
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    QCOMPARE(v.texto("SUCURSAL") + v.texto("NUMERO") + v.texto("LETRA"), QStringLiteral("000300000042X"));
    // The row is inserted after the window has already proposed 42X. This stands for another
    // station saving that number in between.
    ejecuta("INSERT INTO V_MV_OPHarina (IdOrden, FechaEmision, Observaciones) "
            "VALUES ('000300000042X', '01/12/2026', 'de la otra estación')");
    // The warning must be registered before Enter, because Enter is what finds the number taken.
    op.esperaMensaje("Otra estación ya usó el número 000300000042X. Se propone el 000300000043X.");
    v.enter("LETRA");
    // The next number, 43, is proposed and opened as a new order.
    QCOMPARE(v.texto("SUCURSAL") + v.texto("NUMERO") + v.texto("LETRA"), QStringLiteral("000300000043X"));
    QCOMPARE(v.modo(), FrmOPHarina::Modo::Nuevo);
    // Empty observations show that the other station's order was not loaded into this window.
    QCOMPARE(v.texto("Observaciones"), QString());
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstFrmOPHarina::rellenoConCeros() {
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    v.escribeYEnter("NUMERO", "7");
    // A number is padded to 8 digits: "7" becomes 00000007. Enter then moves the focus on to
    // LETRA.
    QCOMPARE(v.texto("NUMERO"), QStringLiteral("00000007"));
    QCOMPARE(v.nombreFoco(), QStringLiteral("LETRA"));
    v.escribeYEnter("SUCURSAL", "2");
    // A branch is padded to 4 digits: "2" becomes 0002, and the focus moves on to NUMERO.
    QCOMPARE(v.texto("SUCURSAL"), QStringLiteral("0002"));
    QCOMPARE(v.nombreFoco(), QStringLiteral("NUMERO"));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstFrmOPHarina::validacion_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("antes"); // campo=valor set beforehand
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QStringList>("despues"); // campo=valor expected afterwards
    const QString invalida = QStringLiteral("La Fecha Ingresada no es válida!!!");
    QTest::newRow("sucursal vacía") << "SUCURSAL"
                                    << "" << QStringList{} << "Se debe informar el Campo: SUCURSAL"
                                    << QStringList{};
    QTest::newRow("fecha vacía") << "FECHA"
                                 << "" << QStringList{} << "Se debe informar el Campo: FECHA"
                                 << QStringList{};
    // February has no 31st, so the date is refused with the same text as any other invalid date.
    QTest::newRow("31/02/2024") << "FECHA"
                                << "31/02/2024" << QStringList{} << invalida << QStringList{};
    QTest::newRow("99/99/9999") << "FECHA"
                                << "99/99/9999" << QStringList{} << invalida << QStringList{};
    // 2023 is not a leap year, so 29/02 is refused. The next row accepts 29/02/2024.
    QTest::newRow("29/02/2023") << "FECHA"
                                << "29/02/2023" << QStringList{} << invalida << QStringList{};
    // A valid issue date is copied into an empty DiaMolienda. DiaMezcla, set beforehand, keeps its
    // own value.
    QTest::newRow("fecha válida completa los días vacíos")
        << "FECHA"
        << "29/02/2024" << QStringList{"DiaMezcla=01/03/2024"} << ""
        << QStringList{"DiaMolienda=29/02/2024", "DiaMezcla=01/03/2024"};
    QTest::newRow("día de molienda vacío")
        << "DiaMolienda"
        << "" << QStringList{} << "Debe informar la fecha!!!" << QStringList{};
    QTest::newRow("día de mezcla inválido") << "DiaMezcla"
                                            << "32/01/2024" << QStringList{} << invalida << QStringList{};
    // Flour proposes wheat at 4/3 of its amount: 30 * 4 / 3 = 40.
    QTest::newRow("harina 30 propone trigo 40")
        << "Cantidad"
        << "30" << QStringList{} << "" << QStringList{"CantidadTrigo=40"};
    // 100 * 4 / 3 = 133.333…, shown with four decimals and a comma as 133,3333.
    QTest::newRow("harina 100 propone 133,3333 (cuatro decimales, como se guarda)")
        << "Cantidad"
        << "100" << QStringList{} << "" << QStringList{"CantidadTrigo=133,3333"};
    // A wheat amount already present is not overwritten by the proposal.
    QTest::newRow("trigo escrito no se pisa")
        << "Cantidad"
        << "30" << QStringList{"CantidadTrigo=55"} << "" << QStringList{"CantidadTrigo=55"};
    QTest::newRow("harina vacía no propone") << "Cantidad"
                                             << "" << QStringList{} << "" << QStringList{"CantidadTrigo="};
    // CantidadSilo1 = 5 against a wheat amount of 40 would fail a sum check, yet typing raises
    // nothing. Sums are checked only while saving, as in sumasDeSilosAlGrabar.
    QTest::newRow("silos no se revisan al teclear")
        << "CantidadSilo1"
        << "5" << QStringList{"CantidadTrigo=40"} << "" << QStringList{};
}

void TstFrmOPHarina::validacion() {
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(QStringList, antes);
    QFETCH(QString, mensaje);
    QFETCH(QStringList, despues);
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    // Opening a new order first enables every box the rows type into.
    v.enter("LETRA"); // a new order: every box usable
    // Preset values are placed with setText, not typed, so that only the box under test receives
    // keys and Enter.
    for (const QString& par : antes)
        v.caja(par.section(u'=', 0, 0))->setText(par.section(u'=', 1));
    if (!mensaje.isEmpty()) op.esperaMensaje(mensaje);
    v.escribeYEnter(campo, texto);
    QCOMPARE(v.hayError() == true, !mensaje.isEmpty());
    // A failed box keeps the focus; a passed one hands it on.
    QCOMPARE(v.nombreFoco() == campo, !mensaje.isEmpty());
    for (const QString& par : despues)
        QCOMPARE(v.texto(par.section(u'=', 0, 0)), par.section(u'=', 1));
    // A refused box's warning carries the window's usual warning title.
    if (!mensaje.isEmpty()) QCOMPARE(op.mensajes.last().titulo, kAviso);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstFrmOPHarina::sumasDeSilosAlGrabar_data() {
    QTest::addColumn<QStringList>("cantidades");
    QTest::addColumn<QString>("trigo");
    QTest::addColumn<QStringList>("porcentajes");
    QTest::addColumn<QString>("mensaje");
    // Four silos of 10 add up to 40. The percentages 33,33 + 33,33 + 33,34 + 0 add up to exactly
    // 100.
    const QStringList diez{"10", "10", "10", "10"};
    const QStringList bien{"33,33", "33,33", "33,34", "0"};
    QTest::newRow("cantidades exactas") << diez << "40" << bien << "";
    // A wheat amount of 40,0001 differs from the silo sum by only 0,0001, and that is already
    // refused.
    QTest::newRow("cantidades contra 40,0001")
        << diez << "40,0001" << bien << "Error en asignación de cantidades!!!";
    // 33,33 * 3 + 0 = 99,99, which falls short of 100 and is refused.
    QTest::newRow("porcentajes 99,99") << diez << "40" << QStringList{"33,33", "33,33", "33,33", "0"}
                                       << "Error en asignación de porcentajes!!!";
}

void TstFrmOPHarina::sumasDeSilosAlGrabar() {
    QFETCH(QStringList, cantidades);
    QFETCH(QString, trigo);
    QFETCH(QStringList, porcentajes);
    QFETCH(QString, mensaje);
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    v.enter("LETRA");
    v.caja("CantidadTrigo")->setText(trigo);
    for (int n = 0; n < 4; ++n) {
        v.caja(QStringLiteral("CantidadSilo%1").arg(n + 1))->setText(cantidades[n]);
        v.caja(QStringLiteral("PorcSilo%1").arg(n + 1))->setText(porcentajes[n]);
    }
    // Grabando is set around the calls so that CampoValida runs the sum checks that typing skips.
    // It is cleared afterwards so later checks run as while typing.
    v.w.Grabando = true;
    if (!mensaje.isEmpty()) op.esperaMensaje(mensaje);
    v.w.CampoValida(v.caja("CantidadSilo1"));
    // Percentages are checked only when the amounts passed, so each row raises at most one
    // warning.
    if (v.hayError() != true) v.w.CampoValida(v.caja("PorcSilo1"));
    v.w.Grabando = false;
    QCOMPARE(v.hayError() == true, !mensaje.isEmpty());
    const bool fallaCantidad = mensaje.contains(QStringLiteral("cantidades"));
    const bool fallaPorcentaje = mensaje.contains(QStringLiteral("porcentajes"));
    // A failed amount check marks CantidadSilo3 with the error colour, and a failed percentage
    // check marks PorcSilo2. Otherwise both stay white, as in arranque.
    QCOMPARE(v.color("CantidadSilo3"), fallaCantidad ? 0xFFFFu : 0xFFFFFFu);
    QCOMPARE(v.color("PorcSilo2"), fallaPorcentaje ? 0xFFFFu : 0xFFFFFFu);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstFrmOPHarina::silos_data() {
    QTest::addColumn<QStringList>("antes");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("tecleado"); // empty: only enter the box
    QTest::addColumn<QStringList>("despues");
    // Entering an empty silo proposes what remains of the wheat: 1000 - 200 - 300 = 500.
    QTest::newRow("propuesta de cantidad")
        << QStringList{"CantidadTrigo=1000", "CantidadSilo1=200", "CantidadSilo3=300"} << "CantidadSilo2"
        << "" << QStringList{"CantidadSilo2=500"};
    // The same applies to percentages: 100 - 25 - 25 - 25 = 25.
    QTest::newRow("propuesta de porcentaje")
        << QStringList{"PorcSilo1=25", "PorcSilo2=25", "PorcSilo3=25"} << "PorcSilo4"
        << "" << QStringList{"PorcSilo4=25"};
    // 100 - 80 - 50 = -30. No negative amount is proposed, so the box stays empty.
    QTest::newRow("nada que proponer: nunca negativa")
        << QStringList{"CantidadTrigo=100", "CantidadSilo1=80", "CantidadSilo2=50"} << "CantidadSilo3"
        << "" << QStringList{"CantidadSilo3="};
    // With no wheat amount, the divisor is 1: 40 / 1 * 100 gives a percentage of 4000.
    QTest::newRow("trigo vacío divide por 1") << QStringList{} << "CantidadSilo1"
                                              << "40" << QStringList{"PorcSilo1=4000"};
    // 12.5% of 1000 is 125. The percentage is typed with a dot.
    QTest::newRow("porcentaje a cantidad") << QStringList{"CantidadTrigo=1000"} << "PorcSilo3"
                                           << "12.5" << QStringList{"CantidadSilo3=125"};
    // 333 / 1000 * 100 gives 33,3.
    QTest::newRow("cantidad a porcentaje") << QStringList{"CantidadTrigo=1000"} << "CantidadSilo1"
                                           << "333" << QStringList{"PorcSilo1=33,3"};
}

void TstFrmOPHarina::silos() {
    QFETCH(QStringList, antes);
    QFETCH(QString, campo);
    QFETCH(QString, tecleado);
    QFETCH(QStringList, despues);
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    v.enter("LETRA");
    for (const QString& par : antes)
        v.caja(par.section(u'=', 0, 0))->setText(par.section(u'=', 1));
    // Focus is given with a tab reason so that entering the box runs the proposal without any key
    // being typed.
    v.caja(campo)->setFocus(Qt::TabFocusReason);
    // The box must show the focus colour, confirming it really took the focus.
    QCOMPARE(v.color(campo), 0xFFFF00u);
    if (!tecleado.isEmpty()) {
        QTest::keyClicks(v.caja(campo), tecleado); // replaces the selected proposal
        v.enter(campo);
    }
    for (const QString& par : despues)
        QCOMPARE(v.texto(par.section(u'=', 0, 0)), par.section(u'=', 1));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstFrmOPHarina::enterEnCantidadVaALaGrilla() {
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    v.enter("LETRA");
    // Enter moves through LETRA, FECHA and DiaMolienda in turn, and DiaMolienda takes the issue
    // date.
    QCOMPARE(v.nombreFoco(), QStringLiteral("FECHA"));
    v.enter("FECHA");
    QCOMPARE(v.nombreFoco(), QStringLiteral("DiaMolienda"));
    QCOMPARE(v.texto("DiaMolienda"), v.texto("FECHA"));
    v.enter("DiaMolienda");
    v.escribeYEnter("TipoDeHarina", "000");
    v.escribeYEnter("Cantidad", "300");
    // Enter on Cantidad goes to the grid, not to the next box. It also proposes wheat: 300 * 4 / 3
    // = 400.
    QCOMPARE(v.nombreFoco(), QStringLiteral("MSFlexGrid1"));
    QCOMPARE(v.texto("CantidadTrigo"), QStringLiteral("400"));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstFrmOPHarina::atajosDeTeclado() {
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    v.enter("LETRA");
    v.escribe("Observaciones", "algo");
    // Escape asks, with No as the default; No keeps everything.
    op.respondePregunta(false);
    v.atajo(Qt::Key_Escape);
    // The first Escape must ask with this exact text and title, with No as the default.
    QCOMPARE(op.mensajes.last().texto, QStringLiteral("¿Realmente desea abandonar la carga de datos?"));
    QCOMPARE(op.mensajes.last().titulo, QStringLiteral("Aviso al Operador"));
    QVERIFY(op.mensajes.last().noPorDefecto);
    QCOMPARE(v.texto("Observaciones"), QStringLiteral("algo"));
    op.respondePregunta(true);
    v.atajo(Qt::Key_Escape);
    // After a Yes answer, the typed order is discarded and the window leaves Nuevo, returning the
    // focus to LETRA.
    QCOMPARE(v.texto("Observaciones"), QString());
    QVERIFY(v.modo() != FrmOPHarina::Modo::Nuevo);
    QCOMPARE(v.nombreFoco(), QStringLiteral("LETRA"));
    // Ctrl+N: a new order, focus on the branch.
    v.atajo(Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(v.modo(), FrmOPHarina::Modo::Nuevo);
    QCOMPARE(v.nombreFoco(), QStringLiteral("SUCURSAL"));
    // Ctrl+L: the sheet of the order table.
    v.atajo(Qt::Key_L, Qt::ControlModifier);
    // The sheet is opened on the order table, and the operator records the table name.
    QCOMPARE(op.planillas, QStringList{QStringLiteral("V_MV_OPHarina")});
    // Ctrl+B in header entry: BORRAR is off, nothing is asked.
    v.atajo(Qt::Key_B, Qt::ControlModifier);
    // Ctrl+Q closes the window.
    v.atajo(Qt::Key_Q, Qt::ControlModifier);
    // Closing hides the window. Any question or message that Ctrl+B might have raised would show
    // up in the final sinSorpresas check.
    QVERIFY(!v.w.isVisible());
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstFrmOPHarina::consultasPorTag() {
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    // The order look-up on the identification: the picked key is split and loaded.
    op.respondeConsulta(QStringLiteral("000300000039X"));
    v.caja("NUMERO")->setFocus();
    v.atajo(Qt::Key_F3);
    // The look-up's SQL text is recorded exactly as the window sends it.
    QCOMPARE(op.consultas.last(),
             QStringLiteral("Select idorden as Orden,fechaemision as [Fecha Emisión] from v_mv_OPHarina"));
    // The picked key is split 4/8/1 into branch, number and letter, and that order is loaded for
    // modification.
    QCOMPARE(v.texto("SUCURSAL") + "|" + v.texto("NUMERO") + "|" + v.texto("LETRA"),
             QStringLiteral("0003|00000039|X"));
    QCOMPARE(v.modo(), FrmOPHarina::Modo::Modificar);
    QCOMPARE(v.texto("TipoTrigo"), QStringLiteral("Candeal"));
    QCOMPARE(v.texto("PorcSilo1"), QStringLiteral("25"));
    // Right click on the flour type: the list of earlier values; the pick is validated and the focus moves
    // on.
    op.respondeConsulta(QStringLiteral(" 0000 "));
    QTest::mouseClick(v.caja("TipoDeHarina"), Qt::RightButton);
    QCOMPARE(op.consultas.last(),
             OrdenOP::ConsultaDeValores(QStringLiteral("TipoDeHarina"), QStringLiteral("Tipo de Harina")));
    QCOMPARE(v.texto("TipoDeHarina"), QStringLiteral("0000"));
    // Once the pick is validated, the focus moves on to Cantidad, just as Enter would.
    QCOMPARE(v.nombreFoco(), QStringLiteral("Cantidad"));
    // The calendar on a date box; its pick is validated.
    op.respondeFecha(QStringLiteral("24/12/2026"));
    v.caja("DiaMezcla")->setFocus();
    QVERIFY(v.habilitado("CONSULTAR"));
    v.atajo(Qt::Key_F3);
    QCOMPARE(v.texto("DiaMezcla"), QStringLiteral("24/12/2026"));
    // A date picked in the calendar passes validation and moves the focus to TipoTrigo. The next
    // F3 therefore consults the wheat types.
    QCOMPARE(v.nombreFoco(), QStringLiteral("TipoTrigo"));
    op.respondeConsulta(QStringLiteral("Pan"));
    v.atajo(Qt::Key_F3);
    QCOMPARE(op.consultas.last(),
             OrdenOP::ConsultaDeValores(QStringLiteral("TipoTrigo"), QStringLiteral("Tipo de Trigo")));
    QCOMPARE(v.texto("TipoTrigo"), QStringLiteral("Pan"));
    // A box without a tag: the switch is off and a right click does nothing.
    QTest::mouseClick(v.caja("Cantidad"), Qt::RightButton);
    v.caja("Cantidad")->setFocus();
    QVERIFY(!v.habilitado("CONSULTAR"));
    // A cancelled order pick leaves the identification and the order on screen as they were.
    op.respondeConsulta(QString());
    QTest::mouseClick(v.caja("LETRA"), Qt::RightButton);
    // TipoTrigo still holds the unsaved "Pan", so the cancelled pick neither reloaded the order
    // nor cleared it.
    QCOMPARE(v.texto("SUCURSAL") + v.texto("NUMERO") + v.texto("LETRA"), QStringLiteral("000300000039X"));
    QCOMPARE(v.texto("TipoTrigo"), QStringLiteral("Pan"));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstFrmOPHarina::entradaMalaEnCajas() {
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    v.enter("LETRA");
    // Letters are dropped and only the first comma is kept: "1a2b,5,7" becomes "12,57".
    v.escribe("Cantidad", "1a2b,5,7");
    QCOMPARE(v.texto("Cantidad"), QStringLiteral("12,57"));
    // A pasted number is taken whole, as the region writes it, or not at all.
    QGuiApplication::clipboard()->setText(QStringLiteral("1.500,25"));
    v.escribe("CantidadTrigo", "");
    QTest::keyClick(v.caja("CantidadTrigo"), Qt::Key_V, Qt::ControlModifier);
    // The thousands dot is removed from a pasted number written in the regional format: "1.500,25"
    // becomes "1500,25".
    QCOMPARE(v.texto("CantidadTrigo"), QStringLiteral("1500,25"));
    // The warning is registered before the paste that should raise it.
    op.esperaMensaje(
        QStringLiteral("El campo CantidadTrigo espera un número (por ejemplo 30.000 o 1.234,56): "
                       "no se tomó \"trigo: 1.500,25 kg\"."));
    QGuiApplication::clipboard()->setText(QStringLiteral("trigo: 1.500,25 kg"));
    v.escribe("CantidadTrigo", "");
    QTest::keyClick(v.caja("CantidadTrigo"), Qt::Key_V, Qt::ControlModifier);
    // Events are processed before the check so that any queued handling of the paste has run.
    QCoreApplication::processEvents();
    // A paste that is not a number as a whole leaves the box empty rather than keeping parts of
    // it.
    QCOMPARE(v.texto("CantidadTrigo"), QString());
    op.esperaMensaje(QStringLiteral(
        "El campo Observaciones admite hasta 255 caracteres: lo pegado tenía 300 y se cortó."));
    // 300 pasted characters are cut to the box's 255, with a warning that gives both counts.
    QGuiApplication::clipboard()->setText(QString(300, u'x'));
    v.escribe("Observaciones", "");
    QTest::keyClick(v.caja("Observaciones"), Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QCOMPARE(v.texto("Observaciones").size(), 255);
    // Observaciones takes punctuation, quotes and signs as typed.
    v.escribe("Observaciones", "a.b,c; 'DROP' -1");
    QCOMPARE(v.texto("Observaciones"), QStringLiteral("a.b,c; 'DROP' -1"));
    QGuiApplication::clipboard()->setText(QStringLiteral("ab12cd"));
    v.escribe("NUMERO", "");
    QTest::keyClick(v.caja("NUMERO"), Qt::Key_V, Qt::ControlModifier);
    // NUMERO keeps only the digits of a paste: "ab12cd" becomes "12".
    QCOMPARE(v.texto("NUMERO"), QStringLiteral("12"));
    v.escribe("LETRA", "b");
    // LETRA upper-cases what is typed into it.
    QCOMPARE(v.texto("LETRA"), QStringLiteral("B"));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstFrmOPHarina::baseQueSeVaYVuelve() {
    BaseDePrueba db;
    OperadorGuion op;
    VentanaDePrueba v;
    // With the connection dropped, the next Enter fails inside field validation.
    SvcData::Desconectar();
    // Choosing Salir on the error dialog does not close the window. It stays visible and usable.
    op.respondeError(RespuestaError::Salir);
    v.enter("LETRA");
    QCOMPARE(op.errores.size(), 1);
    QCOMPARE(op.errores.last().procedimiento, QStringLiteral("CAMPO_VALIDA"));
    QVERIFY(v.w.isVisible());
    // The reconnect argument is false under ODBC and true otherwise.
    QVERIFY(SvcData::Conectar(BaseDePrueba::porOdbc() ? false : true));
    v.enter("LETRA");
    QCOMPARE(v.modo(), FrmOPHarina::Modo::Nuevo);
    // After the reconnect, the same Enter opens the proposal 00000042 again, with nothing lost
    // from the failed attempt.
    QCOMPARE(v.texto("NUMERO"), QStringLiteral("00000042"));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

QTEST_MAIN(TstFrmOPHarina)
#include "tst_frmopharina.moc"
