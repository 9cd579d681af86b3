#include "Modal.h"
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/SvcData.h"
#include "svclib/gui/DialogoConsulta.h"
#include "svclib/gui/ModeloConsulta.h"
#include "svclib/gui/OperadorQt.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {
const QString Clientes = QStringLiteral("Select Codigo as Código, razon_social as Cliente from vt_clientes");
const QString Ordenes =
    QStringLiteral("Select idorden as Orden,fechaemision as [Fecha Emisión] from v_mv_OPHarina");

QStringList columna(const ModeloConsulta& m, int c) {
    QStringList v;
    for (int f = 0; f < m.rowCount(); ++f)
        v << m.index(f, c).data().toString();
    return v;
}
} // namespace

class TstConsulta : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_db.abierta()); }
    void filtraEnLaBase_data();
    void filtraEnLaBase();
    void traeLasFilasDeAPoco();
    void enterEligeElCampoPedido_data();
    void enterEligeElCampoPedido();
    void abajoEntraEnLaListaYTeclearVuelveAlFiltro();
    void dobleClicElige();
    void escapeDevuelveVacio();
    void consultaRechazadaEsError();

private:
    BaseDePrueba m_db;
};

void TstConsulta::filtraEnLaBase_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QStringList>("codigos");
    QTest::newRow("nombre sin mayusculas") << Clientes << "espiga" << QStringList{"C0001"};
    QTest::newRow("comilla") << Clientes << "o'h" << QStringList{"C0009"};
    QTest::newRow("codigo") << Clientes << "c0010" << QStringList{"C0010"};
    QTest::newRow("comodines literales") << Clientes << "%" << QStringList{};
    QTest::newRow("guion bajo literal") << Clientes << "C_001" << QStringList{};
    QTest::newRow("vacio trae todo") << Clientes << "" << QStringList{};
    QTest::newRow("columna con espacio") << Ordenes << "05/12" << QStringList{"000300000040X"};
}

void TstConsulta::filtraEnLaBase() {
    QFETCH(QString, sql);
    QFETCH(QString, filtro);
    QFETCH(QStringList, codigos);
    ModeloConsulta m;
    m.abre(sql);
    const int todas = m.rowCount();
    m.filtra(filtro);
    if (filtro.isEmpty())
        QCOMPARE(m.rowCount(), todas);
    else
        QCOMPARE(columna(m, 0), codigos);
}

void TstConsulta::traeLasFilasDeAPoco() {
    auto& c = SvcData::conexion();
    c.BeginTrans();
    for (int i = 0; i < 3000; ++i)
        c.Execute(
            QStringLiteral("INSERT INTO VT_CLIENTES (Codigo, Razon_Social) VALUES ('X%1', 'Cliente %1')")
                .arg(i, 5, 10, QLatin1Char('0')));
    c.CommitTrans();
    ModeloConsulta m;
    m.abre(Clientes);
    QVERIFY2(m.rowCount() < 1000, qPrintable(QString::number(m.rowCount())));
    QVERIFY(m.canFetchMore());
    m.filtra(QStringLiteral("cliente 02"));
    QVERIFY(m.rowCount() < 1000);
    QVERIFY(m.canFetchMore());
    m.filtra(QStringLiteral("cliente 0299"));
    QCOMPARE(m.rowCount(), 10); // "Cliente 02990" .. "Cliente 02999"
    QVERIFY(!m.canFetchMore());
}

void TstConsulta::enterEligeElCampoPedido_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("valor");
    QTest::newRow("codigo") << Clientes << "Código"
                            << "trigal"
                            << "C0004";
    QTest::newRow("campo en otra caja") << Clientes << "CLIENTE"
                                        << "trigal"
                                        << "Distribuidora Trigal SRL";
    QTest::newRow("orden") << Ordenes << "Orden"
                           << "10/12/2026"
                           << "000300000041X";
    QTest::newRow("sin filtro, primera fila") << Ordenes << "orden"
                                              << ""
                                              << "000300000039X";
    QTest::newRow("nada que elegir") << Clientes << "Código"
                                     << "zzz"
                                     << "";
}

void TstConsulta::enterEligeElCampoPedido() {
    QFETCH(QString, sql);
    QFETCH(QString, campo);
    QFETCH(QString, tecleado);
    QFETCH(QString, valor);
    DialogoConsulta d(sql, campo, QStringLiteral("Clientes"));
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QVERIFY(d.filtro()->hasFocus());
    QTest::keyClicks(d.filtro(), tecleado);
    QTest::keyClick(d.filtro(), Qt::Key_Return);
    QCOMPARE(d.valorElegido(), valor);
    QCOMPARE(d.result() == QDialog::Accepted, !valor.isEmpty());
}

void TstConsulta::abajoEntraEnLaListaYTeclearVuelveAlFiltro() {
    DialogoConsulta d(Clientes, QStringLiteral("código"), {});
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QTest::keyClicks(d.filtro(), QStringLiteral("pan"));
    QTest::keyClick(d.filtro(), Qt::Key_Down);
    QVERIFY(d.lista()->hasFocus());
    QCOMPARE(d.lista()->currentIndex().row(), 0);
    QTest::keyClick(d.lista(), Qt::Key_Down);
    QCOMPARE(d.lista()->currentIndex().row(), 1);
    // Typing in the list goes on in the filter.
    QTest::keyClicks(d.lista(), QStringLiteral("ificadora"));
    QVERIFY(d.filtro()->hasFocus());
    QCOMPARE(d.filtro()->text(), QStringLiteral("panificadora"));
    QTRY_COMPARE(d.modelo()->rowCount(), 1);
    QTest::keyClick(d.filtro(), Qt::Key_Down);
    QTest::keyClick(d.lista(), Qt::Key_Return);
    QCOMPARE(d.valorElegido(), QStringLiteral("C0002"));
}

void TstConsulta::dobleClicElige() {
    DialogoConsulta d(Clientes, QStringLiteral("Código"), {});
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QTableView* l = d.lista();
    const QPoint p = l->visualRect(d.modelo()->index(2, 1)).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
    QCOMPARE(d.valorElegido(), QStringLiteral("C0003"));
    QCOMPARE(d.result(), int(QDialog::Accepted));
}

void TstConsulta::escapeDevuelveVacio() {
    // Through the service itself, modal: the key goes to whatever modal window is up.
    enElModal([](QWidget* foco) {
        QTest::keyClicks(foco, QStringLiteral("espiga"));
        QTest::keyClick(foco, Qt::Key_Escape);
    });
    QCOMPARE(SvcGui::eligeDeConsulta(nullptr, Clientes, QStringLiteral("Código"), {}), QString());
    enElModal([](QWidget* foco) { QTest::keyClick(foco, Qt::Key_Return); });
    QCOMPARE(SvcGui::eligeDeConsulta(nullptr, Clientes, QStringLiteral("Código"), {}),
             QStringLiteral("C0001"));
}

void TstConsulta::consultaRechazadaEsError() {
    QVERIFY_THROWS_EXCEPTION(
        ErrorEjecucion,
        DialogoConsulta(QStringLiteral("select nada from tabla_que_no_existe"), QStringLiteral("nada"), {}));
}

QTEST_MAIN(TstConsulta)
#include "tst_consulta.moc"
