// The order sheet as the mill reads it: headings in words, the annulment in words, days
// sorted as days, and Enter or a double click opening the row.
#include "order/ReporteOrden.h"
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"
#include "svclib/SvcData.h"
#include "svclib/gui/DialogoPlanilla.h"
#include "svclib/gui/ModeloConsulta.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTest>

namespace {

// The index comes from modelo() but is used on presentacion() below, so the two are taken to keep
// the same column positions.
int columnaDe(const DialogoPlanilla& d, const QString& nombre) {
    return d.modelo()->columna(nombre);
}

// Reads the text the presentation model shows, such as words for the annulment, not the raw stored
// values.
QStringList mostrado(const DialogoPlanilla& d, const QString& nombre) {
    QStringList v;
    const int c = columnaDe(d, nombre);
    for (int f = 0; f < d.presentacion()->rowCount(); ++f)
        v << d.presentacion()->index(f, c).data().toString();
    return v;
}

// Scrolls through the presentation model's index before clicking the section's middle, for the
// same reason as in the plain sheet's tests.
void clicEnTitulo(DialogoPlanilla& d, const QString& nombre) {
    QHeaderView* h = d.tabla()->horizontalHeader();
    const int c = columnaDe(d, nombre);
    d.tabla()->scrollTo(d.presentacion()->index(0, c));
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2));
}

// A double click as a mouse gives it: a press and release first, then the double click.
void pulsaDosVeces(const DialogoPlanilla& d, int fila, int columna) {
    const QPoint centro = d.tabla()->visualRect(d.presentacion()->index(fila, columna)).center();
    QTest::mouseClick(d.tabla()->viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseDClick(d.tabla()->viewport(), Qt::LeftButton, {}, centro);
}

} // namespace

class TstPlanillaDeOrdenes : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void titulosEnPalabras();
    void anuladaEnPalabras();
    void diasOrdenadosComoDias();
    void abreLaFila_data();
    void abreLaFila();
    void sinEleccionEnterNoElige();

private:
    std::unique_ptr<BaseDePrueba> m_db;
    std::unique_ptr<OperadorGuion> m_op;
};

// ReporteOrden::registra runs before any dialog is built. The two added orders are stored with
// anulado 0 and anulado NULL, and anuladaEnPalabras shows both as Vigente.
void TstPlanillaDeOrdenes::init() {
    ReporteOrden::registra(); // as the order window does
    m_db = std::make_unique<BaseDePrueba>();
    QVERIFY(m_db->abierta());
    m_op = std::make_unique<OperadorGuion>();
    // Days whose text sorts the other way round from the days themselves.
    SvcData::conexion().Execute(QStringLiteral("INSERT INTO V_MV_OPHarina (IdOrden, DiaMolienda, anulado) "
                                               "VALUES ('000300000050X', '30/11/2026', 0)"));
    SvcData::conexion().Execute(QStringLiteral("INSERT INTO V_MV_OPHarina (IdOrden, DiaMolienda, anulado) "
                                               "VALUES ('000300000051X', '01/01/2027', NULL)"));
}

// The test fails if sinSorpresas is false, with the operator's resumen as the message.
void TstPlanillaDeOrdenes::cleanup() {
    QVERIFY2(m_op->sinSorpresas(), qPrintable(m_op->resumen()));
    m_op.reset();
    m_db.reset();
}

// V_MV_OPHarina's 27 columns get headings in words, in column order. VT_CLIENTES keeps its raw
// name, compared in lower case.
void TstPlanillaDeOrdenes::titulosEnPalabras() {
    DialogoPlanilla d(QStringLiteral("V_MV_OPHarina"), QStringLiteral("Órdenes"));
    QStringList titulos;
    for (int c = 0; c < d.presentacion()->columnCount(); ++c)
        titulos << d.presentacion()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titulos, (QStringList{"Orden",       "Fecha de emisión", "Día de molienda", "Tipo de harina",
                                   "Harina (kg)", "Día de mezcla",    "Tipo de trigo",   "Trigo (kg)",
                                   "Silo 1",      "Silo 2",           "Silo 3",          "Silo 4",
                                   "Silo 1 (kg)", "Silo 2 (kg)",      "Silo 3 (kg)",     "Silo 4 (kg)",
                                   "Lote",        "Observaciones",    "Cliente 1",       "Cliente 1 (kg)",
                                   "Cliente 2",   "Cliente 2 (kg)",   "Cliente 3",       "Cliente 3 (kg)",
                                   "Cliente 4",   "Cliente 4 (kg)",   "Estado"}));
    // Another table keeps its columns' names.
    DialogoPlanilla otra(QStringLiteral("VT_CLIENTES"), QStringLiteral("Clientes"));
    // as the engine names it (PostgreSQL in lower case)
    QCOMPARE(otra.presentacion()->headerData(0, Qt::Horizontal).toString().toLower(),
             QStringLiteral("codigo"));
}

// Sorting by IdOrden fixes the row order. Only 40X reads Anulada; stored 0 and NULL both read
// Vigente.
void TstPlanillaDeOrdenes::anuladaEnPalabras() {
    DialogoPlanilla d(QStringLiteral("V_MV_OPHarina"), QStringLiteral("Órdenes"));
    clicEnTitulo(d, QStringLiteral("IdOrden"));
    QCOMPARE(
        mostrado(d, QStringLiteral("IdOrden")),
        (QStringList{"000300000039X", "000300000040X", "000300000041X", "000300000050X", "000300000051X"}));
    QCOMPARE(mostrado(d, QStringLiteral("anulado")),
             (QStringList{"Vigente", "Anulada", "Vigente", "Vigente", "Vigente"}));
}

// The first click sorts by the day itself, not by its dd/mm/yyyy text; the second click puts the
// latest day first.
void TstPlanillaDeOrdenes::diasOrdenadosComoDias() {
    DialogoPlanilla d(QStringLiteral("V_MV_OPHarina"), QStringLiteral("Órdenes"));
    clicEnTitulo(d, QStringLiteral("DiaMolienda"));
    QCOMPARE(mostrado(d, QStringLiteral("DiaMolienda")),
             (QStringList{"30/11/2026", "02/12/2026", "06/12/2026", "11/12/2026", "01/01/2027"}));
    clicEnTitulo(d, QStringLiteral("DiaMolienda"));
    QCOMPARE(mostrado(d, QStringLiteral("DiaMolienda")).first(), QStringLiteral("01/01/2027"));
}

void TstPlanillaDeOrdenes::abreLaFila_data() {
    QTest::addColumn<bool>("dobleClic");
    QTest::newRow("Enter") << false;
    QTest::newRow("doble clic") << true;
}

// permiteElegir names the column whose value becomes elegido and shows the AyudaEleccion label.
// After sorting by IdOrden, row 2 is 41X. Either Enter on the current row or a double click must
// accept and hide the dialog, whichever column is clicked.
void TstPlanillaDeOrdenes::abreLaFila() {
    QFETCH(bool, dobleClic);
    DialogoPlanilla d(QStringLiteral("V_MV_OPHarina"), QStringLiteral("Órdenes"));
    d.permiteElegir(QStringLiteral("IdOrden"));
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QVERIFY(d.findChild<QLabel*>(QStringLiteral("AyudaEleccion"))->isVisible()); // the keys are told
    clicEnTitulo(d, QStringLiteral("IdOrden"));
    const int fila = 2; // 000300000041X
    if (dobleClic) {
        pulsaDosVeces(d, fila, 3);
    } else {
        d.tabla()->setFocus();
        d.tabla()->setCurrentIndex(d.presentacion()->index(fila, 3));
        QTest::keyClick(d.tabla(), Qt::Key_Return);
    }
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(!d.isVisible());
    QCOMPARE(d.elegido(), QStringLiteral("000300000041X"));
}

// The plain sheet (nothing to open) is not closed with a row picked.
void TstPlanillaDeOrdenes::sinEleccionEnterNoElige() {
    // Without permiteElegir, the help label stays hidden, and a double click leaves elegido empty
    // and the dialog not accepted.
    DialogoPlanilla d(QStringLiteral("V_MV_OPHarina"), QStringLiteral("Órdenes"));
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QVERIFY(!d.findChild<QLabel*>(QStringLiteral("AyudaEleccion"))->isVisible());
    d.tabla()->setFocus();
    d.tabla()->setCurrentIndex(d.presentacion()->index(1, 0));
    pulsaDosVeces(d, 1, 3);
    QCOMPARE(d.elegido(), QString());
    QVERIFY(d.result() != int(QDialog::Accepted));
}

QTEST_MAIN(TstPlanillaDeOrdenes)
#include "tst_planilla_de_ordenes.moc"
