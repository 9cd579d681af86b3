/*
 * GUI tests for the query picker. ModeloConsulta runs a SELECT against a test database and filters
 * it in the database, loads rows a page at a time and sorts them. DialogoConsulta wraps the model
 * with a filter box and a table, and returns the requested field of the row picked with Enter or a
 * double click. One BaseDePrueba serves every slot, so cases that add rows remove them through
 * OrdenesDePrueba or drop their table. Cases that go through the blocking service queue their
 * keystrokes with enElModal before making the call.
 */
#include "order/datos/OrdenOP.h"
#include "support/BaseDePrueba.h"
#include "support/CuandoSeAbra.h"
#include "support/OperadorGuion.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/SvcData.h"
#include "svclib/gui/DialogoConsulta.h"
#include "svclib/gui/ModeloConsulta.h"
#include "svclib/gui/OperadorQt.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {
const QString Clientes = QStringLiteral("Select Codigo as Código, razon_social as Cliente from vt_clientes");
// The bracketed alias holds a space and an accent, so filtering and field choice must cope with
// such column names.
const QString Ordenes =
    QStringLiteral("Select idorden as Orden,fechaemision as [Fecha Emisión] from v_mv_OPHarina");

// Orders added for one test and removed after it (the database serves the whole class).
struct OrdenesDePrueba {
    QStringList ids;
    // `harina` and `trigo` are pasted into the SQL unquoted, so callers pass SQL text such as NULL
    // or a quoted literal.
    void agrega(const QString& id, const QString& fecha, const QString& harina, const QString& trigo) {
        SvcData::conexion().Execute(
            QStringLiteral("INSERT INTO V_MV_OPHarina (IdOrden, FechaEmision, TipoDeHarina, TipoTrigo) "
                           "VALUES ('%1', '%2', %3, %4)")
                .arg(id, fecha, harina, trigo));
        ids << id;
    }
    // A failed QCOMPARE returns from the test function early, and this destructor still deletes
    // every order that was added.
    ~OrdenesDePrueba() {
        for (const QString& id : ids)
            SvcData::conexion().Execute(
                QStringLiteral("DELETE FROM V_MV_OPHarina WHERE IdOrden = '%1'").arg(id));
    }
};

// Collects the display text of column `c` for each row the model reports, in view order.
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
    // The database is made when the tests run, not when they are only listed (-functions).
    void initTestCase() {
        // Created here rather than as a member initialiser, so that only listing the test
        // functions builds no database.
        m_db = std::make_unique<BaseDePrueba>();
        QVERIFY(m_db->abierta());
    }
    void cleanupTestCase() { m_db.reset(); }
    void filtraEnLaBase_data();
    void filtraEnLaBase();
    void traeLasFilasDeAPoco();
    void ordenConClavesIgualesMuestraCadaFilaUnaVez();
    void enterEligeElCampoPedido_data();
    void enterEligeElCampoPedido();
    void abajoEntraEnLaListaYTeclearVuelveAlFiltro();
    void dobleClicElige();
    void abreConLaFilaQueTomaEnter();
    void escapeDevuelveVacio();
    void consultaRechazadaEsError();
    void ordenaFechasComoFechas_data();
    void ordenaFechasComoFechas();
    void listaSinValoresEnBlanco_data();
    void listaSinValoresEnBlanco();

private:
    std::unique_ptr<BaseDePrueba> m_db;
};

void TstConsulta::filtraEnLaBase_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QStringList>("codigos");
    // Filtering ignores case, a quote is accepted as ordinary text, and '%' and '_' match only
    // themselves.
    QTest::newRow("nombre sin mayusculas") << Clientes << "espiga" << QStringList{"C0001"};
    QTest::newRow("comilla") << Clientes << "o'h" << QStringList{"C0009"};
    QTest::newRow("codigo") << Clientes << "c0010" << QStringList{"C0010"};
    QTest::newRow("comodines literales") << Clientes << "%" << QStringList{};
    QTest::newRow("guion bajo literal") << Clientes << "C_001" << QStringList{};
    QTest::newRow("vacio trae todo") << Clientes << "" << QStringList{};
    // The filter also searches the date column, whose alias contains a space.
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
    // An empty filter keeps every row, so only the count is compared.
    if (filtro.isEmpty())
        QCOMPARE(m.rowCount(), todas);
    else
        QCOMPARE(columna(m, 0), codigos);
}

void TstConsulta::traeLasFilasDeAPoco() {
    auto& c = SvcData::conexion();
    // All 3000 rows are committed together in one transaction.
    c.BeginTrans();
    for (int i = 0; i < 3000; ++i)
        c.Execute(
            QStringLiteral("INSERT INTO VT_CLIENTES (Codigo, Razon_Social) VALUES ('X%1', 'Cliente %1')")
                .arg(i, 5, 10, QLatin1Char('0')));
    c.CommitTrans();
    ModeloConsulta m;
    m.abre(Clientes);
    // Fewer than 1000 rows are loaded at first, and more remain available to fetch.
    QVERIFY2(m.rowCount() < 1000, qPrintable(QString::number(m.rowCount())));
    QVERIFY(m.canFetchMore());
    m.filtra(QStringLiteral("cliente 02"));
    QVERIFY(m.rowCount() < 1000);
    QVERIFY(m.canFetchMore());
    // Names are zero-padded to five digits, so "cliente 0299" matches exactly "Cliente 02990" to
    // "Cliente 02999", and the model has nothing left to fetch.
    m.filtra(QStringLiteral("cliente 0299"));
    QCOMPARE(m.rowCount(), 10); // "Cliente 02990" .. "Cliente 02999"
    QVERIFY(!m.canFetchMore());
}

// Sorted on a key most rows share, scrolled to the end and read again from the top once the
// model has let go of the pages it read first: every row once, in order, the same each time.
void TstConsulta::ordenConClavesIgualesMuestraCadaFilaUnaVez() {
    auto& c = SvcData::conexion();
    // The rows fill eight pages more than the model keeps, so reading to the end makes it release
    // its first pages. The extra 7 leave the last page partly filled.
    constexpr int kFilas = ModeloConsulta::FilasPorPagina * (ModeloConsulta::PaginasRetenidas + 8) + 7;
    c.Execute(QStringLiteral("CREATE TABLE PRUEBA_PAGINAS (Id INTEGER PRIMARY KEY, Grupo INTEGER)"));
    // A recursive CTE inserts ids 1 to kFilas, each with group i mod 3; after `arg` fills %1, "%%"
    // is turned back into the SQL modulo operator.
    c.Execute(
        QStringLiteral("INSERT INTO PRUEBA_PAGINAS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                       "FROM n WHERE i < %1) SELECT i, i %% 3 FROM n")
            .arg(kFilas)
            .replace(QStringLiteral("%%"), QStringLiteral("%")));
    ModeloConsulta m;
    m.abre(QStringLiteral("SELECT Id, Grupo FROM PRUEBA_PAGINAS"));
    // Descending order on a column with only three values, so about a third of the rows share each
    // key.
    m.ordena(1, Qt::DescendingOrder);
    while (m.canFetchMore())
        m.fetchMore();
    QCOMPARE(m.rowCount(), kFilas);
    const auto lee = [&] {
        QList<int> ids;
        // The starting value 3 is above any i mod 3, so the first row always passes. If a group
        // ever rises, the lambda returns the negated row number, which makes the comparisons fail
        // and shows where.
        int grupoAnterior = 3;
        for (int f = 0; f < m.rowCount(); ++f) {
            const int grupo = m.index(f, 1).data().toInt();
            if (grupo > grupoAnterior) return QList<int>{-f};
            grupoAnterior = grupo;
            ids << m.index(f, 0).data().toInt();
        }
        return ids;
    };
    const QList<int> primera = lee();
    // kFilas distinct ids in kFilas rows means no row was repeated or skipped.
    QCOMPARE(QSet<int>(primera.cbegin(), primera.cend()).size(), kFilas);
    // The second read, taken after the first pages were released and read again, must give the
    // same order.
    QCOMPARE(lee(), primera);
    c.Execute(QStringLiteral("DROP TABLE PRUEBA_PAGINAS"));
}

void TstConsulta::enterEligeElCampoPedido_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("valor");
    // The field is named without regard to case, and its value is returned even when the filter
    // matched a different column: "trigal" matches the client's name, yet Código gives C0004.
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
    // When nothing matches, Enter returns an empty value and the dialog is not accepted.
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
    // The filter box has focus as soon as the dialog opens.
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
    // Down in the filter moves focus to the list, on its first row.
    QTest::keyClick(d.filtro(), Qt::Key_Down);
    QVERIFY(d.lista()->hasFocus());
    QCOMPARE(d.lista()->currentIndex().row(), 0);
    QTest::keyClick(d.lista(), Qt::Key_Down);
    QCOMPARE(d.lista()->currentIndex().row(), 1);
    // Typing in the list goes on in the filter.
    QTest::keyClicks(d.lista(), QStringLiteral("ificadora"));
    QVERIFY(d.filtro()->hasFocus());
    QCOMPARE(d.filtro()->text(), QStringLiteral("panificadora"));
    // QTRY_COMPARE retries until its timeout, giving the model time to apply the longer filter.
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
    // The middle of the third row's second cell is clicked first, then double-clicked, which picks
    // code C0003.
    const QPoint p = l->visualRect(d.modelo()->index(2, 1)).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
    QCOMPARE(d.valorElegido(), QStringLiteral("C0003"));
    QCOMPARE(d.result(), int(QDialog::Accepted));
}

void TstConsulta::abreConLaFilaQueTomaEnter() {
    DialogoConsulta d(Clientes, QStringLiteral("Código"), {});
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QCOMPARE(d.lista()->currentIndex().row(), 0);
    // The first row starts out current and selected, so Enter in the filter picks it.
    QVERIFY(d.lista()->selectionModel()->isRowSelected(0, {}));
    QTest::keyClick(d.filtro(), Qt::Key_Return);
    QCOMPARE(d.valorElegido(), QStringLiteral("C0001"));
}

void TstConsulta::escapeDevuelveVacio() {
    // Through the service itself, modal: the key goes to whatever modal window is up.
    enElModal([](QWidget* foco) {
        QTest::keyClicks(foco, QStringLiteral("espiga"));
        QTest::keyClick(foco, Qt::Key_Escape);
    });
    QCOMPARE(SvcGui::eligeDeConsulta(nullptr, Clientes, QStringLiteral("Código"), {}), QString());
    // With no filter, Enter returns the first row.
    enElModal([](QWidget* foco) { QTest::keyClick(foco, Qt::Key_Return); });
    QCOMPARE(SvcGui::eligeDeConsulta(nullptr, Clientes, QStringLiteral("Código"), {}),
             QStringLiteral("C0001"));
}

void TstConsulta::consultaRechazadaEsError() {
    // A query the database rejects makes the constructor throw ErrorEjecucion.
    QVERIFY_THROWS_EXCEPTION(
        ErrorEjecucion,
        DialogoConsulta(QStringLiteral("select nada from tabla_que_no_existe"), QStringLiteral("nada"), {}));
}

void TstConsulta::ordenaFechasComoFechas_data() {
    QTest::addColumn<bool>("ascendente");
    QTest::addColumn<QStringList>("fechas");
    // The dates cross a year boundary: as text, "02/01/2027" would sort first, but as a date it
    // sorts last.
    const QStringList orden{"15/11/2026", "01/12/2026", "05/12/2026", "10/12/2026", "02/01/2027"};
    QTest::newRow("ascendente") << true << orden;
    QTest::newRow("descendente") << false << QStringList(orden.rbegin(), orden.rend());
}

void TstConsulta::ordenaFechasComoFechas() {
    QFETCH(bool, ascendente);
    QFETCH(QStringList, fechas);
    OrdenesDePrueba o;
    o.agrega(QStringLiteral("000300000050X"), QStringLiteral("15/11/2026"), QStringLiteral("NULL"),
             QStringLiteral("NULL"));
    o.agrega(QStringLiteral("000300000051X"), QStringLiteral("02/01/2027"), QStringLiteral("NULL"),
             QStringLiteral("NULL"));
    ModeloConsulta m;
    m.abre(Ordenes);
    // Column 1 holds the date.
    m.sort(1, ascendente ? Qt::AscendingOrder : Qt::DescendingOrder);
    QCOMPARE(columna(m, 1), fechas);
}

void TstConsulta::listaSinValoresEnBlanco_data() {
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QStringList>("valores");
    QTest::newRow("tipo de harina") << "TipoDeHarina"
                                    << "Tipo de Harina" << QStringList{"000", "0000"};
    QTest::newRow("tipo de trigo") << "TipoTrigo"
                                   << "Tipo de Trigo" << QStringList{"Candeal", "Pan"};
}

void TstConsulta::listaSinValoresEnBlanco() {
    QFETCH(QString, columna);
    QFETCH(QString, campo);
    QFETCH(QStringList, valores);
    OrdenesDePrueba o;
    // These orders put an empty string and spaces in both columns; the expected lists show that
    // neither blanks nor NULLs appear among the values.
    o.agrega(QStringLiteral("000300000052X"), QStringLiteral("01/12/2026"), QStringLiteral("''"),
             QStringLiteral("NULL"));
    o.agrega(QStringLiteral("000300000053X"), QStringLiteral("01/12/2026"), QStringLiteral("'  '"),
             QStringLiteral("'   '"));
    DialogoConsulta d(OrdenOP::ConsultaDeValores(columna, campo), campo, {});
    QCOMPARE(::columna(*d.modelo(), 0), valores);
}

// QTEST_MAIN creates a QApplication, which the widgets here need.
QTEST_MAIN(TstConsulta)
#include "tst_consulta.moc"
