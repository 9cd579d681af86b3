/*
 * Tests DialogoPlanilla, which shows one table or view through a ModeloConsulta and a QTableView,
 * against a BaseDePrueba database created in init and dropped in cleanup. A heading click sorts by
 * changing the model's statement, and rows are brought in batches through canFetchMore and
 * fetchMore. A filter box narrows the rows. exportaCsv writes every row the current statement
 * yields, not only the rows fetched so far. The helpers read a column's fetched values, click a
 * heading after scrolling it into view, and read an export back as lines.
 */
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/SvcData.h"
#include "svclib/gui/DialogoPlanilla.h"
#include "svclib/gui/ModeloConsulta.h"

#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QSet>
#include <QTableView>
#include <QTest>

namespace {

// Reads only the rows fetched so far, in the column that ModeloConsulta::columna finds by name.
QStringList columna(const ModeloConsulta& m, const QString& nombre) {
    QStringList v;
    const int c = m.columna(nombre);
    for (int f = 0; f < m.rowCount(); ++f)
        v << m.index(f, c).data().toString();
    return v;
}

// The column is scrolled into view first because the click point is the middle of its section in
// header viewport coordinates. For a column scrolled away, that point would fall outside the
// viewport.
void clicEnTitulo(DialogoPlanilla& d, const QString& nombre) {
    QHeaderView* h = d.tabla()->horizontalHeader();
    const int c = d.modelo()->columna(nombre);
    d.tabla()->scrollTo(d.modelo()->index(0, c));
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2));
}

// Returns an empty list if the file cannot be opened. A leading byte order mark is stripped and
// the text is split on CRLF, the export's line end. The empty piece after the final CRLF is
// dropped, so a heading plus 3000 rows gives 3001 lines.
QStringList lineasDe(const QString& archivo) {
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString texto = QString::fromUtf8(f.readAll());
    if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
    QStringList lineas = texto.split(QStringLiteral("\r\n"));
    if (lineas.last().isEmpty()) lineas.removeLast();
    return lineas;
}

// Column headings as the engine names the columns: PostgreSQL folds the names a table was
// made with unquoted to lower case.
QString titulos(const QString& declarados) {
    return BaseDePrueba::porPostgres() ? declarados.toLower() : declarados;
}

} // namespace

class TstPlanilla : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_db.reset(); }
    void ordenaPorTituloEnLaBase();
    void filasGrandesSeTraenDeAPoco();
    void unResultadoSinLeerALaVez();
    void filtraYExportaTodoLoMostrado();
    void enterEnElFiltroVaALasFilas();
    void ordenaFechasComoFechas();
    void exportaConComillasYNumerosRegionales();
    void campoCsv_data();
    void campoCsv();
    void nombreDeTablaNoValido_data();
    void nombreDeTablaNoValido();

private:
    std::unique_ptr<BaseDePrueba> m_db;
};

void TstPlanilla::init() {
    m_db = std::make_unique<BaseDePrueba>();
    QVERIFY(m_db->abierta());
}

// The statement must gain an ORDER BY, so sorting happens in the database, not over fetched rows.
// The second click on the same heading reverses the order, as the two expected lists show.
void TstPlanilla::ordenaPorTituloEnLaBase() {
    DialogoPlanilla d(QStringLiteral("V_MV_OPHarina"), QStringLiteral("Reporte Carga"));
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QCOMPARE(columna(*d.modelo(), QStringLiteral("IdOrden")),
             QStringList({"000300000039X", "000300000040X", "000300000041X"}));
    clicEnTitulo(d, QStringLiteral("Cantidad"));
    QVERIFY2(d.modelo()->sentencia().contains(QStringLiteral("ORDER BY")),
             qPrintable(d.modelo()->sentencia()));
    QCOMPARE(columna(*d.modelo(), QStringLiteral("IdOrden")),
             QStringList({"000300000040X", "000300000039X", "000300000041X"}));
    clicEnTitulo(d, QStringLiteral("Cantidad"));
    QCOMPARE(columna(*d.modelo(), QStringLiteral("IdOrden")),
             QStringList({"000300000041X", "000300000039X", "000300000040X"}));
}

// The 3000 rows are inserted in one transaction. The model holds fewer than 1000 both after
// opening and after sorting, so rows arrive a batch at a time. Two clicks on Id leave a descending
// sort, which puts Id 3000 first.
void TstPlanilla::filasGrandesSeTraenDeAPoco() {
    auto& c = SvcData::conexion();
    c.Execute(QStringLiteral(
        "CREATE TABLE PRUEBA_GRANDE (Id INTEGER PRIMARY KEY, Nombre VARCHAR(20), Importe REAL)"));
    c.BeginTrans();
    for (int i = 1; i <= 3000; ++i)
        c.Execute(QStringLiteral("INSERT INTO PRUEBA_GRANDE VALUES (%1, 'Fila %1', %2)").arg(i).arg(i % 97));
    c.CommitTrans();
    DialogoPlanilla d(QStringLiteral("prueba_grande"), QStringLiteral("Grande"));
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QVERIFY(d.modelo()->rowCount() < 1000);
    clicEnTitulo(d, QStringLiteral("Id"));
    clicEnTitulo(d, QStringLiteral("Id"));
    QCOMPARE(d.tabla()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    QVERIFY(d.modelo()->rowCount() < 1000);
    QCOMPARE(d.modelo()->index(0, 0).data().toInt(), 3000);

    // The export still holds all 3000 rows plus the heading, in sorted order. Importe is i % 97,
    // so row 3000 carries 90 (3000 - 2910) and row 1 carries 1.
    const QString archivo = m_db->dir() + QStringLiteral("/grande.csv");
    QVERIFY(d.exportaCsv(archivo));
    const QStringList lineas = lineasDe(archivo);
    QCOMPARE(lineas.size(), 3001);
    QCOMPARE(lineas[0], titulos(QStringLiteral("Id;Nombre;Importe")));
    QCOMPARE(lineas[1], QStringLiteral("3000;Fila 3000;90"));
    QCOMPARE(lineas[3000], QStringLiteral("1;Fila 1;1"));
}

// The sheet's connection keeps one unread result at a time (a server without multiple active
// results refuses a second): scrolling leaves rows unread, and each statement that follows (a
// sort, the export) lets them go first; scrolling on opens them again where they were.
void TstPlanilla::unResultadoSinLeerALaVez() {
    auto& c = SvcData::conexion();
    c.Execute(QStringLiteral("CREATE TABLE PRUEBA_GRANDE (Id INTEGER PRIMARY KEY, Nombre VARCHAR(20))"));
    c.BeginTrans();
    for (int i = 1; i <= 3000; ++i)
        c.Execute(QStringLiteral("INSERT INTO PRUEBA_GRANDE VALUES (%1, 'Fila %1')").arg(i));
    c.CommitTrans();
    QStringList avisos;
    // The hook handed over is collected into avisos; the call returns the hook it replaces. That
    // one is put back before the QVERIFY2 below, so a failure there does not leave this hook
    // installed.
    const auto antes = Conexion::alEnviarConPendiente([&](const QString& s) { avisos << s; });
    DialogoPlanilla d(QStringLiteral("prueba_grande"), QStringLiteral("Grande"));
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    ModeloConsulta& m = *d.modelo();
    // Fetches until the count is reached or nothing is left. A batch can overshoot, so rowCount
    // may end above the target.
    const auto leeHasta = [&](int filas) {
        while (m.rowCount() < filas && m.canFetchMore())
            m.fetchMore({});
    };
    leeHasta(1000);
    QVERIFY(m.canFetchMore()); // the cursor is open with rows unread
    clicEnTitulo(d, QStringLiteral("Id"));
    clicEnTitulo(d, QStringLiteral("Id"));
    leeHasta(1000);
    const QString archivo = m_db->dir() + QStringLiteral("/grande.csv");
    QVERIFY(d.exportaCsv(archivo));
    QCOMPARE(lineasDe(archivo).size(), 3001);
    // Reading on after the sort and the export must continue where it stopped. 3000 distinct ids,
    // with 3000 first and 1 last, show that no row was lost or repeated.
    leeHasta(3000);
    QSet<int> ids;
    for (int f = 0; f < m.rowCount(); ++f)
        ids.insert(m.index(f, 0).data().toInt());
    Conexion::alEnviarConPendiente(antes);
    QVERIFY2(avisos.isEmpty(), qPrintable(avisos.join(u'\n')));
    QCOMPARE(m.rowCount(), 3000);
    QCOMPARE(ids.size(), 3000);
    QCOMPARE(m.index(0, 0).data().toInt(), 3000);
    QCOMPARE(m.index(2999, 0).data().toInt(), 1);
}

// QTRY_COMPARE polls because the filter need not apply at once. The export then holds exactly the
// shown rows: the heading plus two lines.
void TstPlanilla::filtraYExportaTodoLoMostrado() {
    DialogoPlanilla d(QStringLiteral("V_MV_OPHarina"), QStringLiteral("Reporte"));
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QTest::keyClicks(d.filtro(), QStringLiteral("candeal"));
    QTRY_COMPARE(d.modelo()->rowCount(), 2);
    QCOMPARE(columna(*d.modelo(), QStringLiteral("IdOrden")),
             QStringList({"000300000039X", "000300000041X"}));
    const QString archivo = m_db->dir() + QStringLiteral("/ordenes.csv");
    QVERIFY(d.exportaCsv(archivo));
    const QStringList lineas = lineasDe(archivo);
    QCOMPARE(lineas.size(), 3);
    QVERIFY2(lineas[0].startsWith(titulos(QStringLiteral("IdOrden;FechaEmision;"))), qPrintable(lineas[0]));
    QVERIFY(lineas[1].startsWith(QStringLiteral("000300000039X;01/12/2026;")));
    QVERIFY(lineas[2].contains(QStringLiteral(";Entregar por la mañana;")));
}

// Return in the filter moves the focus to the table with the first row current, without closing
// the dialog. Escape in the table then closes it.
void TstPlanilla::enterEnElFiltroVaALasFilas() {
    DialogoPlanilla d(QStringLiteral("V_MV_OPHarina"), QStringLiteral("Reporte"));
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    d.filtro()->setFocus();
    QTest::keyClicks(d.filtro(), QStringLiteral("candeal"));
    QTest::keyClick(d.filtro(), Qt::Key_Return);
    QVERIFY(d.isVisible());
    QVERIFY(d.tabla()->hasFocus());
    QCOMPARE(d.modelo()->rowCount(), 2);
    QCOMPARE(d.tabla()->currentIndex().row(), 0);
    QTest::keyClick(d.tabla(), Qt::Key_Escape);
    QVERIFY(!d.isVisible());
}

// Adds two orders whose dd/mm/yyyy text sorts differently from their dates, so the expected list
// only holds if FechaEmision is ordered by date.
void TstPlanilla::ordenaFechasComoFechas() {
    for (const char* orden : {"('000300000042X', '02/01/2027')", "('000300000043X', '15/11/2026')"})
        SvcData::conexion().Execute(
            QStringLiteral("INSERT INTO V_MV_OPHarina (IdOrden, FechaEmision) VALUES ") +
            QLatin1String(orden));
    DialogoPlanilla d(QStringLiteral("V_MV_OPHarina"), QStringLiteral("Reporte"));
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    clicEnTitulo(d, QStringLiteral("FechaEmision"));
    QCOMPARE(
        columna(*d.modelo(), QStringLiteral("IdOrden")),
        QStringList({"000300000043X", "000300000039X", "000300000040X", "000300000041X", "000300000042X"}));
}

// Numbers are shown with a comma as the decimal separator and right-aligned, and NULL is shown
// empty. The export begins with the UTF-8 byte order mark, separates fields with ";", and quotes
// any field holding ";", a quote or a line break, doubling inner quotes. Each line ends with CRLF.
void TstPlanilla::exportaConComillasYNumerosRegionales() {
    auto& c = SvcData::conexion();
    c.Execute(
        QStringLiteral("CREATE TABLE PRUEBA_CSV (Texto VARCHAR(40), Importe REAL, Cantidad NUMERIC(18,4))"));
    c.Execute(QStringLiteral("INSERT INTO PRUEBA_CSV VALUES ('dice \"hola\"; chau', 1234.5, 12.25)"));
    // Building a string with a newline differs by engine: chr on PostgreSQL, char on the others.
    c.Execute(BaseDePrueba::porPostgres()
                  ? QStringLiteral("INSERT INTO PRUEBA_CSV VALUES ('dos' || chr(10) || 'lineas', NULL, 3)")
                  : QStringLiteral("INSERT INTO PRUEBA_CSV VALUES ('dos' || char(10) || 'lineas', NULL, 3)"));
    DialogoPlanilla d(QStringLiteral("PRUEBA_CSV"), QStringLiteral("csv"));
    QCOMPARE(d.modelo()->index(0, 1).data().toString(), QStringLiteral("1234,5"));
    QCOMPARE(d.modelo()->index(0, 1).data(Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(d.modelo()->index(1, 1).data().toString(), QString());
    const QString archivo = m_db->dir() + QStringLiteral("/csv.csv");
    QVERIFY(d.exportaCsv(archivo));
    QFile f(archivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(QString::fromUtf8(bytes.mid(3)),
             titulos(QStringLiteral("Texto;Importe;Cantidad\r\n")) +
                 QStringLiteral("\"dice \"\"hola\"\"; chau\";1234,5;12,25\r\n"
                                "\"dos\nlineas\";;3\r\n"));
}

// Only the separator passed in (";") triggers quoting, so "1,5" stays bare. An empty value stays
// empty rather than becoming a pair of quotes.
void TstPlanilla::campoCsv_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("campo");
    QTest::newRow("simple") << "Candeal"
                            << "Candeal";
    QTest::newRow("separador") << "a;b"
                               << "\"a;b\"";
    QTest::newRow("coma no es separador") << "1,5"
                                          << "1,5";
    QTest::newRow("comillas") << "el \"000\""
                              << "\"el \"\"000\"\"\"";
    QTest::newRow("salto") << "a\r\nb"
                           << "\"a\r\nb\"";
    QTest::newRow("vacio") << ""
                           << "";
}

void TstPlanilla::campoCsv() {
    QFETCH(QString, valor);
    QFETCH(QString, campo);
    QCOMPARE(SvcGui::campoCsv(valor, QLatin1Char(';')), campo);
}

// Each name must make the constructor throw ErrorEjecucion. The count staying at the seeded 3
// shows that the DELETE in the first row did not run.
void TstPlanilla::nombreDeTablaNoValido_data() {
    QTest::addColumn<QString>("tabla");
    QTest::newRow("dos sentencias") << "V_MV_OPHarina; DELETE FROM V_MV_OPHarina";
    QTest::newRow("subconsulta") << "(SELECT 1)";
    QTest::newRow("vacio") << "";
}

void TstPlanilla::nombreDeTablaNoValido() {
    QFETCH(QString, tabla);
    QVERIFY_THROWS_EXCEPTION(ErrorEjecucion, DialogoPlanilla(tabla, QStringLiteral("x")));
    QCOMPARE(SvcData::conexion()
                 .abre(QStringLiteral("SELECT COUNT(*) AS n FROM V_MV_OPHarina"))
                 .campo("n")
                 .toInt(),
             3);
}

QTEST_MAIN(TstPlanilla)
#include "tst_planilla.moc"
