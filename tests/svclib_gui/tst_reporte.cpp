/*
 * Tests SvcReporte on the order report that ReporteOrden::registra sets up. GeneraPdf writes a PDF
 * for a selection formula, checked through its extracted text. Imprime hands the same report to
 * whichever operator is installed. init registers the report, opens a BaseDePrueba database and
 * installs an OperadorGuion that records messages and shown PDFs; cleanup fails the test if that
 * operator saw something unexpected. The connection string carries a password that must reach
 * neither the PDF nor any message.
 */
#include "order/ReporteOrden.h"
#include "support/BaseDePrueba.h"
#include "support/CuandoSeAbra.h"
#include "support/OperadorGuion.h"
#include "support/TextoPdf.h"
#include "svclib/SvcData.h"
#include "svclib/gui/OperadorQt.h"
#include "svclib/gui/SvcReporte.h"

#include <QAction>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QTest>

namespace {

const QString Reporte = QStringLiteral("Rp_V_MV_OPHarina");
const QString Cadena = QStringLiteral("Provider=SQLOLEDB;User ID=sa;Password=ClaveSecreta99");

// Formula assignments passed with every report; the values given to empresa and NOMBREREP are
// later looked for as text in the PDF.
QStringList formulas() {
    return {QStringLiteral("empresa = 'Molino Harinero Santa Fe'"),
            QStringLiteral("NOMBREREP= 'Orden de Producción de Harina'"), QStringLiteral("Parametros = ''")};
}

// Builds the accepted selection shape: one quoted IdOrden value compared on V_MV_OPHARINA.
// formulaRechazada lists shapes that are refused.
QString seleccion(const QString& id) {
    return QStringLiteral("{V_MV_OPHARINA.IdOrden} = '%1'").arg(id);
}

// simplified collapses line breaks and runs of blanks into single spaces, which is why the
// expected strings use single spaces between fields.
QString textoDe(const QString& pdf) {
    return pdfATexto(pdf).simplified();
}

} // namespace

class TstReporte : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ordenCompleta();
    void porcentajesExactos();
    void anulada_data();
    void anulada();
    void ordenInexistente_data();
    void ordenInexistente();
    void formulaRechazada_data();
    void formulaRechazada();
    void imprimeMuestraLaVistaPrevia();
    void vistaPreviaEnPantalla();

private:
    QString genera(const QString& formula);

    std::unique_ptr<BaseDePrueba> m_db;
    std::unique_ptr<OperadorGuion> m_op;
};

void TstReporte::init() {
    ReporteOrden::registra(); // as the order window does
    m_db = std::make_unique<BaseDePrueba>();
    QVERIFY(m_db->abierta());
    m_op = std::make_unique<OperadorGuion>();
}

void TstReporte::cleanup() {
    QVERIFY2(m_op->sinSorpresas(), qPrintable(m_op->resumen()));
    m_op.reset();
    m_db.reset();
}

// The old file is removed first so a refused formula cannot pass on a PDF left by an earlier call.
// The result is the PDF path, or an empty string when the formula is refused.
QString TstReporte::genera(const QString& formula) {
    const QString pdf = m_db->dir() + QStringLiteral("/orden.pdf");
    QFile::remove(pdf);
    return SvcReporte::GeneraPdf(Reporte, {}, formula, Cadena, formulas(), pdf);
}

// Checks the order's fields as they appear in the text: the id with dashes, quantities with "."
// for thousands, and percentages with two decimals and a comma.
void TstReporte::ordenCompleta() {
    const QString pdf = genera(seleccion(QStringLiteral("000300000041X")));
    QVERIFY(QFile::exists(pdf));
    const QString t = textoDe(pdf);
    for (const char* esperado :
         {"Molino Harinero Santa Fe", "Orden de Producción de Harina", "0003-00000041-X", "10/12/2026",
          "11/12/2026 000 37.500", "10/12/2026 Candeal 50.000", "20.000 40,00 %", "15.000 30,00 %",
          "10.000 20,00 %", "5.000 10,00 %", "C0010 Cooperativa Panaderos Unidos 20.000",
          "C0015 Harinas del Litoral S.A. 17.500", "Entregar por la mañana"})
        QVERIFY2(t.contains(QString::fromUtf8(esperado)),
                 qPrintable(QString::fromUtf8(esperado) + " | " + t));
    QVERIFY(!t.contains(QStringLiteral("ANULADA")));
    QVERIFY(!t.contains(QStringLiteral("ClaveSecreta99")));
    QByteArray bytes;
    if (QFile f(pdf); f.open(QIODevice::ReadOnly)) bytes = f.readAll();
    // The raw file bytes are searched for the password too, not only the extracted page text.
    QVERIFY(bytes.startsWith("%PDF"));
    QVERIFY(!bytes.contains("ClaveSecreta99"));
}

// Silo shares are taken of CantidadTrigo 30000. 10000 gives 33,333 %, printed 33,33; 19999.5 gives
// 66,665 %, printed 66,66; 0.5 gives about 0,0017 %, printed 0,00. The id is asked for in lower
// case ("50x"), so the lookup ignores case.
void TstReporte::porcentajesExactos() {
    SvcData::conexion().Execute(QStringLiteral(
        "INSERT INTO V_MV_OPHarina (IdOrden, FechaEmision, CantidadTrigo, Silo1, CantidadSilo1, Silo2, "
        "CantidadSilo2, Silo3, CantidadSilo3, CliDestino1, CantidadDestino1, anulado) VALUES "
        "('000300000050X', '12/12/2026', 30000, '7', 10000, '8', 19999.5, '9', 0.5, 'C0009', 12.5, 0)"));
    const QString t = textoDe(genera(seleccion(QStringLiteral("000300000050x"))));
    for (const char* esperado :
         {"0003-00000050-X", "7 10.000 33,33 %", "8 19.999,5 66,66 %" /* 66.665, half to even */,
          "9 0,5 0,00 %", "C0009 Panadería O'Higgins 12,5"})
        QVERIFY2(t.contains(QString::fromUtf8(esperado)),
                 qPrintable(QString::fromUtf8(esperado) + " | " + t));
}

// Only 40X is seeded as annulled, so only its report carries the ANULADA mark.
void TstReporte::anulada_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("anulada");
    QTest::newRow("40X anulada") << "000300000040X" << true;
    QTest::newRow("39X vigente") << "000300000039X" << false;
}

void TstReporte::anulada() {
    QFETCH(QString, id);
    QFETCH(bool, anulada);
    const QString t = textoDe(genera(seleccion(id)));
    QVERIFY2(t.contains(QStringLiteral("Orden de Producción de Harina")), qPrintable(t));
    QCOMPARE(t.contains(QStringLiteral("ANULADA")), anulada);
}

// An unknown id still yields a report with the heading and a "no such order" line, but no order
// body. An empty id gives the message with nothing after it, and a doubled quote comes back as a
// single quote.
void TstReporte::ordenInexistente_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("numero nuevo") << seleccion(QStringLiteral("000300000042X"))
                                  << "No existe la orden de producción 000300000042X";
    QTest::newRow("vacia") << seleccion(QString()) << "No existe la orden de producción";
    QTest::newRow("comilla doblada") << "{V_MV_OPHARINA.IdOrden} = 'O''X'"
                                     << "No existe la orden de producción O'X";
}

void TstReporte::ordenInexistente() {
    QFETCH(QString, formula);
    QFETCH(QString, mensaje);
    const QString t = textoDe(genera(formula));
    QVERIFY2(t.contains(mensaje), qPrintable(t));
    QVERIFY(t.contains(QStringLiteral("Molino Harinero Santa Fe")));
    QVERIFY(!t.contains(QStringLiteral("Origen del trigo")));
}

// Anything beyond one quoted IdOrden comparison is refused: OR, an undoubled quote, a second
// statement, another table, an unknown column, an expression inside the braces, an unquoted value,
// and an empty formula.
void TstReporte::formulaRechazada_data() {
    QTest::addColumn<QString>("formula");
    QTest::newRow("or") << "{V_MV_OPHARINA.IdOrden} = '1' OR 1=1";
    QTest::newRow("comilla sin doblar") << "{V_MV_OPHARINA.IdOrden} = '1' OR '1'='1'";
    QTest::newRow("punto y coma") << "{V_MV_OPHARINA.IdOrden} = '1'; DELETE FROM V_MV_OPHarina";
    QTest::newRow("otra tabla") << "{VT_CLIENTES.Codigo} = 'C0001'";
    QTest::newRow("columna inexistente") << "{V_MV_OPHARINA.Clave} = '1'";
    QTest::newRow("columna con expresion") << "{V_MV_OPHARINA.IdOrden OR 1}= '1'";
    QTest::newRow("sin comillas") << "{V_MV_OPHARINA.IdOrden} = 1";
    QTest::newRow("vacia") << "";
}

// The same message is expected twice, once from GeneraPdf and once from Imprime. No file is
// written and no report is shown. The row count staying 3 shows that the DELETE case never ran.
void TstReporte::formulaRechazada() {
    QFETCH(QString, formula);
    const QString mensaje = QStringLiteral("La fórmula de selección del reporte no es válida: ") + formula;
    m_op->esperaMensaje(mensaje);
    QCOMPARE(genera(formula), QString());
    QVERIFY(!QFile::exists(m_db->dir() + QStringLiteral("/orden.pdf")));
    m_op->esperaMensaje(mensaje);
    SvcReporte::Imprime(Reporte, {}, formula, Cadena, formulas());
    QVERIFY(m_op->reportes.isEmpty());
    QCOMPARE(SvcData::conexion()
                 .abre(QStringLiteral("SELECT COUNT(*) AS n FROM V_MV_OPHarina"))
                 .campo("n")
                 .toInt(),
             3);
}

// With OperadorGuion installed, Imprime records the PDF instead of opening a real preview. Once
// Imprime returns, dibujoDe no longer gives a drawing for the shown file, and the file has been
// deleted.
void TstReporte::imprimeMuestraLaVistaPrevia() {
    SvcReporte::Imprime(Reporte, {}, seleccion(QStringLiteral("000300000041X")), Cadena, formulas());
    QCOMPARE(m_op->reportes.size(), 1);
    const QString pdf = m_op->reportes[0];
    QVERIFY(QFile::exists(pdf));
    QVERIFY(textoDe(pdf).contains(QStringLiteral("Harinas del Litoral S.A.")));
    QVERIFY(!SvcReporte::dibujoDe(m_op->pdfsMostrados[0])); // only while the preview is up
    // The order's data does not stay in the temporary folder once the preview is closed.
    QVERIFY(!QFile::exists(m_op->pdfsMostrados[0]));
    // No message shown during printing may contain the connection string's password.
    for (const auto& m : m_op->mensajes)
        QVERIFY(!m.texto.contains(QStringLiteral("ClaveSecreta99")));
}

// The scripted operator is swapped for OperadorQt so a real QPrintPreviewDialog opens. enElModal's
// callback reads its title, document name, size and shortcuts, then rejects it. The scripted
// operator is put back before any QVERIFY, so cleanup still finds it installed.
void TstReporte::vistaPreviaEnPantalla() {
    // The real preview, drawn on the printer by the same code, closed with Escape.
    estableceOperador(nullptr);
    OperadorQt qt;
    estableceOperador(&qt);
    bool vista = false;
    QString nombre;
    QSize tamano;
    QStringList atajos;
    enElModal([&](QWidget*) {
        auto* d = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        vista = d && d->windowTitle() == QStringLiteral("Orden de Producción de Harina");
        if (!d) return;
        nombre = d->printer()->docName();
        tamano = d->size();
        for (const QAction* a : d->findChildren<QAction*>())
            if (!a->shortcut().isEmpty()) atajos << a->shortcut().toString();
        d->reject();
    });
    // The last argument becomes the printer's document name.
    SvcReporte::Imprime(Reporte, {}, seleccion(QStringLiteral("000300000040X")), Cadena, formulas(),
                        QStringLiteral("Orden 000300000040X"));
    estableceOperador(m_op.get());
    QVERIFY(vista);
    QCOMPARE(nombre, QStringLiteral("Orden 000300000040X"));
    // Print and save reachable by keyboard, the whole preview on the screen.
    QVERIFY2(atajos.contains(QStringLiteral("Ctrl+P")) && atajos.contains(QStringLiteral("Ctrl+G")),
             qPrintable(atajos.join(u' ')));
    // The preview's size must fit within the primary screen's available area.
    const QRect util = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(tamano.width() <= util.width() && tamano.height() <= util.height(),
             qPrintable(QStringLiteral("%1x%2 en %3x%4")
                            .arg(tamano.width())
                            .arg(tamano.height())
                            .arg(util.width())
                            .arg(util.height())));
}

QTEST_MAIN(TstReporte)
#include "tst_reporte.moc"
