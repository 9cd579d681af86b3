// The document lookup dialog against a real database: the query of each type, its headings,
// rows and images, the values it returns and the list's behaviour.
#include "dialogs/lookup/ConsultaDeComprobantes.h"
#include "dialogs/lookup/FrmConsComprobantes.h"
#include "dialogs/lookup/ImagenesComprobantes.h"
#include "dialogs/lookup/ModeloComprobantes.h"
#include "docservices/ClsCmnCptes.h"
#include "support/BaseDePrueba.h"
#include "support/CuandoSeAbra.h"
#include "support/OperadorGuion.h"
#include "support/Sentencias.h"
#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace CC = ConsultaDeComprobantes;

namespace {

// Type codes are stored padded to 4, the form the statements send.
QString tipo(const char* tc) {
    // Pads the type code to four characters and wraps it as a text literal, so "OT" yields the 'OT
    // ' and "FCC" the 'FCC ' that the statements in consulta_data compare TC with.
    return SvcData::LiteralTexto(SvcUtil::AnchoFijo(QLatin1String(tc), 4));
}

// Inserts one sale document into V_MV_CPTE. Cuenta is 'C' followed by the id, so document 5 gets
// account C5; that is how filters such as Cuenta = 'C5' or Cuenta <> 'C4' pick or drop single
// documents. The texts go into the statement as given, so they must hold no quotes.
void venta(int id, const char* tc, const char* cpte, int complemento, const char* fecha, const char* nombre,
           int importe, int anulada, int aprobado, int finalizada) {
    // Each arg call fills the lowest-numbered placeholders still left, and a call with two strings
    // fills two of them. The calls must therefore follow the order %1 to %10. %1 appears twice,
    // giving both ID and the digits of Cuenta.
    ejecuta(
        QStringLiteral("INSERT INTO V_MV_CPTE (ID, TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, "
                       "Importe, Anulada, Aprobado, Finalizada) VALUES (%1, %2, '%3', %4, '%5', 'C%1', '%6', "
                       "%7, %8, %9, %10)")
            .arg(id)
            .arg(tipo(tc), QLatin1String(cpte))
            .arg(complemento)
            .arg(QLatin1String(fecha), QLatin1String(nombre))
            .arg(importe)
            .arg(anulada)
            .arg(aprobado)
            .arg(finalizada));
}

// Inserts one purchase document into C_MV_CPTE with a fixed date of 05/12/2026, Aprobado 1 and
// Finalizado 0. Every OC inserted here therefore meets the OC query's APROBADO = 1 AND FINALIZADO
// = 0 conditions, and only anulada and garantia tell them apart.
void compra(int id, const char* tc, const char* cpte, const char* cuenta, const char* nombre, int importe,
            int anulada, int garantia, const char* comentarios) {
    ejecuta(QStringLiteral(
                "INSERT INTO C_MV_CPTE (ID, TC, IdComprobante, Cuenta, Fecha, Nombre, Importe, Anulada, "
                "Aprobado, Finalizado, Garantia, Comentarios) VALUES (%1, %2, '%3', '%4', "
                "'05/12/2026', '%5', %6, %7, 1, 0, %8, '%9')")
                .arg(id)
                .arg(tipo(tc), QLatin1String(cpte), QLatin1String(cuenta), QLatin1String(nombre))
                .arg(importe)
                .arg(anulada)
                .arg(garantia)
                .arg(QLatin1String(comentarios)));
}

// A small, known set of documents instead of the demo ones.
void documentosDePrueba() {
    // The three tables are emptied first, so each list the tests read comes only from the rows
    // below.
    ejecuta(QStringLiteral("DELETE FROM V_MV_CPTE"));
    ejecuta(QStringLiteral("DELETE FROM C_MV_CPTE"));
    ejecuta(QStringLiteral("DELETE FROM V_MV_CPTETERCEROS"));
    // Four OT documents. The first is both annulled and approved, the second is approved with
    // complement 2, the third is plain and the fourth is finished. The OT/PENDIENTES case in
    // filas_data expects only the first three.
    venta(1, "OT", "000100000010X", 0, "10/12/2026", "Molino Anulado", 100, 1, 1, 0);
    venta(2, "OT", "000100000011X", 2, "11/12/2026", "Molino Aprobado", 200, 0, 1, 0);
    venta(3, "OT", "000100000012X", 0, "12/12/2026", "Molino Comun", 300, 0, 0, 0);
    venta(4, "OT", "000100000013X", 0, "12/12/2026", "Molino Cerrado", 400, 0, 0, 1);
    // Three PR documents. Only 5 and 6 are approved, so PR/PENDIENTES, which adds APROBADO = 1,
    // can never show 7.
    venta(5, "PR", "000100000020X", 0, "01/12/2026", "Presupuesto Uno", 500, 0, 1, 0);
    venta(6, "PR", "000100000021X", 0, "02/12/2026", "Presupuesto Anulado", 600, 1, 1, 0);
    venta(7, "PR", "000100000022X", 0, "03/12/2026", "Presupuesto Sin Aprobar", 700, 0, 0, 0);
    venta(8, "FC", "000100000030A", 1, "04/12/2026", "Factura Uno", 800, 0, 0, 0);
    // RM 9 is pending and RM 10 is finished. With UsaRemitoContado SI, the RM/PENDIENTES row in
    // filas_data expects only 9.
    venta(9, "RM", "000100000040X", 0, "05/12/2026", "Remito Pendiente", 900, 0, 0, 0);
    venta(10, "RM", "000100000041X", 0, "06/12/2026", "Remito Facturado", 950, 0, 0, 1);
    // Purchases. OC 12 carries a guarantee and OC 14 is both annulled and guaranteed, which lets
    // filas check that the annulled image wins over OCG.
    compra(11, "FCC", "000200000001A", "P001", "Proveedor Uno", 1000, 0, 0, "");
    compra(12, "OC", "000200000005X", "P002", "Proveedor Dos", 1100, 0, 1, "con garantia");
    compra(13, "OC", "000200000006X", "P003", "Proveedor Tres", 1200, 0, 0, "comun");
    compra(14, "OC", "000200000007X", "P004", "Proveedor Cuatro", 1300, 1, 1, "anulada");
    // The single third-party row. Its ID is 7 and it refers to remito 9's number, with sent and
    // received dates; it is the only row T3 can list.
    ejecuta(QStringLiteral("INSERT INTO V_MV_CPTETERCEROS (ID, TC, IdComprobante, IdComplemento, Fecha, "
                           "FechaEnviado, FechaRecibido) VALUES (7, 'RM', '000100000040X', 0, '05/12/2026', "
                           "'06/12/2026', '09/12/2026')"));
}

// `cuantas` debit notes 0001..., numbered from 1, dated 01/12/2026.
void notasDeDebito(int cuantas) {
    // All rows are written inside one transaction, which is committed after the loop.
    Transaccion t(SvcData::conexion());
    for (int i = 1; i <= cuantas; ++i)
        venta(1000 + i, "ND", qPrintable(QStringLiteral("0001%1X").arg(i, 8, 10, QLatin1Char('0'))), 0,
              "01/12/2026", "Nota", i, 0, 0, 0);
    t.commit();
}

// Owns one dialog for the length of a test. The unique_ptr destroys it when the Abierto goes out
// of scope, and it moves out of abre when returned.
struct Abierto {
    std::unique_ptr<FrmConsComprobantes> dlg = std::make_unique<FrmConsComprobantes>();
    // Finds the dialog's list by its object name ListView1. It gives a null pointer if no child
    // has that name.
    QTreeView* lista() const { return dlg->findChild<QTreeView*>(QStringLiteral("ListView1")); }
};

// Counts the rows the model reports now. In the paged lists this can be fewer than the documents
// in the table.
int cuantasFilas(const QTreeView* l) {
    return l->model()->rowCount();
}

QModelIndex indice(const QTreeView* l, int fila, int columna = 0) {
    return l->model()->index(fila, columna);
}

QString texto(const QTreeView* l, int fila, int columna) {
    return indice(l, fila, columna).data().toString();
}

QStringList textosColumna(const QTreeView* l, int c) {
    QStringList t;
    for (int i = 0; i < cuantasFilas(l); ++i)
        t << texto(l, i, c);
    return t;
}

// Sends a real left click through the header's viewport, five pixels inside the section's left
// edge and halfway down. The dialog's own reaction to heading clicks therefore runs, just as for a
// user.
void clicEncabezado(QTreeView* l, int columna) {
    QHeaderView* h = l->header();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(columna) + 5, h->height() / 2));
}

// TC and Filtro are set before Form_Load, since that call runs the query; consulta finds the
// statement in the trace right after it. show makes the dialog visible, so later mouse and key
// events reach it.
Abierto abre(const QString& tc, const QString& filtro = {}) {
    Abierto a;
    a.dlg->TC = tc;
    a.dlg->Filtro = filtro;
    a.dlg->Form_Load();
    a.dlg->show();
    return a;
}

// Only trailing empty texts are dropped, so expected rows can leave out blank columns at the end.
// An empty text between filled ones stays, as the RM row's empty ID shows.
QStringList textosFila(const QTreeView* l, int fila) {
    QStringList t;
    for (int c = 0; c < l->model()->columnCount(); ++c)
        t << texto(l, fila, c);
    while (!t.isEmpty() && t.last().isEmpty())
        t.removeLast();
    return t;
}

// Reads each column's horizontal heading in the display role.
QStringList encabezados(const QTreeView* l) {
    QStringList t;
    for (int c = 0; c < l->model()->columnCount(); ++c)
        t << l->model()->headerData(c, Qt::Horizontal).toString();
    return t;
}

qint64 claveImagen(const QString& etiqueta) {
    // ObtieneIndiceImagen counts from 1 ("PR" gives 1 in imagenPorEtiqueta), hence the minus one.
    // Equal cache keys hold only if the row's icon is a copy of that entry of the list, not merely
    // a picture that looks the same.
    return ImagenesComprobantes().at(CC::ObtieneIndiceImagen(etiqueta) - 1).cacheKey();
}

// Returns the last non-empty line of the trace, or an empty string when the file cannot be opened
// or holds nothing. Each traced statement must therefore take one line.
QString ultimaSentencia(const QString& traza) {
    QFile f(traza);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QStringList lineas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lineas.isEmpty() ? QString() : lineas.last();
}

} // namespace

// Each private slot is one test. Each _data slot fills the rows its test of the same name reads
// with QFETCH.
class TstConsultaComprobantes : public QObject {
    Q_OBJECT
private slots:
    void consulta_data();
    void consulta();
    void filas_data();
    void filas();
    void imagenPorEtiqueta();
    void acepta_data();
    void acepta();
    void aceptaSinFilaElegida_data();
    void aceptaSinFilaElegida();
    void ordenaFechasComoFechas();
    void cancelaSinTocarResultados();
    void ordenaPorEncabezadoAlternando();
    void noEditaEnElLugar();
    void busquedaAlTeclearSinLeerPaginas();
    void ordenaEnLaBaseMasAllaDeUnaPagina_data();
    void ordenaEnLaBaseMasAllaDeUnaPagina();
    void listaLargaLlegaAlFinalAlBajarOrdenarOIrAlFinal();
    void consultaComprobanteDevuelveLaEleccion();
    void consultaComprobanteCancelada();
};

// remitoContado and entregaParcial feed the UsaRemitoContado and EntregaParcialRemito settings,
// and an empty column passes a null string. sql is the exact text CC::sentencia must build, spaces
// included.
void TstConsultaComprobantes::consulta_data() {
    QTest::addColumn<QString>("tc");
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QString>("remitoContado");
    QTest::addColumn<QString>("entregaParcial");
    QTest::addColumn<QString>("sql");
    // The heading that the pending RM and NP queries share. The pending RMC query leaves out
    // APROBADO, and the pending PR query adds comentarios.
    const QString h = QStringLiteral(
        " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe FROM ");
    const QString ot =
        QStringLiteral(" SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, IDCOMPlemento");
    QTest::newRow("RMC pendiente")
        << "RM/PENDIENTES_COMPRAS"
        << "Cuenta = 'P001'"
        << ""
        << ""
        << " SELECT CUENTA , ANULADA, Nombre, TC,IDCOMPROBANTE, ID,FECHA, Importe FROM "
           "C_RemitosPendientes WHERE TC = 'RMC ' AND Cuenta = 'P001' ORDER BY "
           "IDCOMPROBANTE DESC";
    // With a filter, UsaRemitoContado alone picks the source: SI reads V_RemitosPendientes, and NO
    // reads V_MV_CPTE with FINALIZADA = 0.
    QTest::newRow("RM pendiente con filtro, contado")
        << "RM/PENDIENTES"
        << "Cuenta = 'C9'"
        << "SI"
        << "" << h + "V_RemitosPendientes WHERE TC = 'RM  ' AND Cuenta = 'C9' ORDER BY IDCOMPROBANTE DESC";
    // A lower-case type gives the same statement as upper case, with 'RM  '.
    QTest::newRow("RM pendiente con filtro") << "rm/pendientes"
                                             << "Cuenta = 'C9'"
                                             << "NO"
                                             << ""
                                             << h + "V_MV_CPTE WHERE TC = 'RM  ' AND Cuenta = 'C9'  AND "
                                                    "FINALIZADA = 0 ORDER BY IDCOMPROBANTE DESC";
    // Without a filter the two settings combine. Contado SI with partial delivery NO reads
    // V_RemitosPendientes, while partial delivery SI reads V_MV_CPTE with FINALIZADA = 0. A filter
    // of only blanks counts as no filter.
    QTest::newRow("RM pendiente sin filtro, contado, sin entrega parcial")
        << "RM/PENDIENTES"
        << ""
        << "SI"
        << "NO" << h + "V_RemitosPendientes WHERE TC = 'RM  ' ORDER BY IDCOMPROBANTE DESC";
    QTest::newRow("RM pendiente sin filtro, entrega parcial")
        << "RM/PENDIENTES"
        << "  "
        << "SI"
        << "SI" << h + "V_MV_CPTE WHERE TC = 'RM  ' AND FINALIZADA = 0 ORDER BY IDCOMPROBANTE DESC";
    // T3 leaves out the filter it is given and orders by ID, number and complement.
    QTest::newRow("T3") << "T3"
                        << "Cuenta = 'X'"
                        << ""
                        << ""
                        << "SELECT * FROM V_MV_CPTETERCEROS ORDER BY ID,IDCOMPROBANTE, IDCOMPLEMENTO";
    QTest::newRow("FCC con filtro")
        << "FCC"
        << "Cuenta = 'P001'"
        << ""
        << ""
        << "SELECT * FROM C_MV_CPTE WHERE TC = 'FCC ' AND Cuenta = 'P001' ORDER BY "
           "IDCOMPROBANTE DESC ";
    QTest::newRow("RMC sin filtro")
        << "RMC"
        << ""
        << ""
        << ""
        << "SELECT * FROM C_MV_CPTE WHERE TC = 'RMC ' ORDER BY IDCOMPROBANTE DESC";
    // OT reads V_OT_Pendientes with or without /PENDIENTES. The statements differ only in spacing,
    // and the comparison is exact.
    QTest::newRow("OT pendiente")
        << "OT/PENDIENTES"
        << "Cuenta = 'C2'"
        << ""
        << ""
        << ot + ",ID,FECHA, Importe FROM V_OT_Pendientes WHERE TC = 'OT  ' AND Cuenta = "
                "'C2' ORDER BY IDCOMPROBANTE DESC";
    QTest::newRow("OT pendiente sin filtro")
        << "OT/PENDIENTES"
        << ""
        << ""
        << ""
        << ot + ",ID,FECHA, Importe FROM V_OT_Pendientes WHERE TC = 'OT  ' "
                "ORDER BY IDCOMPROBANTE DESC";
    QTest::newRow("OT con filtro")
        << "OT"
        << "Cuenta = 'C2'"
        << ""
        << ""
        << ot + " , ID,FECHA, Importe FROM V_OT_Pendientes WHERE TC = 'OT  ' AND Cuenta "
                "= 'C2' ORDER BY IDCOMPROBANTE DESC";
    QTest::newRow("OT sin filtro")
        << "OT"
        << ""
        << ""
        << ""
        << ot + " , ID,FECHA, Importe FROM V_OT_Pendientes WHERE TC = 'OT  '  ORDER BY "
                "IDCOMPROBANTE DESC";
    QTest::newRow("NP pendiente con filtro")
        << "NP/PENDIENTES"
        << "Cuenta = 'C1'"
        << ""
        << ""
        << h + "V_MV_CPTE WHERE TC = 'NP  ' AND Cuenta = 'C1' AND FINALIZADA = 0 ORDER BY IDCOMPROBANTE DESC";
    QTest::newRow("NP pendiente sin filtro")
        << "NP/PENDIENTES"
        << ""
        << ""
        << "" << h + "V_MV_CPTE WHERE TC = 'NP  ' AND FINALIZADA = 0 ORDER BY IDCOMPROBANTE DESC";
    QTest::newRow("PR pendiente")
        << "PR/PENDIENTES"
        << "Cuenta = 'C5'"
        << ""
        << ""
        << " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, "
           "Importe, comentarios FROM V_PR_PENDIENTES WHERE TC = 'PR  ' AND APROBADO = 1 "
           "AND Cuenta = 'C5' ORDER BY IDCOMPROBANTE DESC";
    // OC always asks for APROBADO = 1 and FINALIZADO = 0, even without /PENDIENTES.
    const QString oc =
        QStringLiteral(" SELECT FECHA, CUENTA , NOMBRE, ANULADA, APROBADO, TC,IDCOMPROBANTE, "
                       "ID,Importe, comentarios, Garantia FROM C_MV_CPTE WHERE TC = 'OC  ' AND "
                       "(APROBADO = 1) AND (FINALIZADO = 0)");
    QTest::newRow("OC con filtro") << "OC"
                                   << "Cuenta = 'P002'"
                                   << ""
                                   << "" << oc + " AND Cuenta = 'P002' ORDER BY IDCOMPROBANTE DESC";
    QTest::newRow("OC sin filtro") << "OC"
                                   << ""
                                   << ""
                                   << "" << oc + " ORDER BY IDCOMPROBANTE DESC";
    QTest::newRow("FC anticipos con filtro")
        << "FC/ANTICIPOS"
        << "Cuenta = 'C8'"
        << ""
        << ""
        << "SELECT * FROM V_MV_CPTE WHERE TC = 'FC  ' AND Cuenta = 'C8' ORDER BY  IDCOMPROBANTE DESC, "
           "IDCOMPLEMENTO ASC  ";
    // Percent signs in the filter reach the statement unchanged.
    QTest::newRow("filtro con comodines")
        << "FC"
        << "Nombre LIKE '%1%'"
        << ""
        << ""
        << "SELECT * FROM V_MV_CPTE WHERE TC = 'FC  ' AND Nombre LIKE '%1%' ORDER BY  IDCOMPROBANTE DESC, "
           "IDCOMPLEMENTO ASC  ";
    QTest::newRow("PR no pendiente")
        << "PR"
        << ""
        << ""
        << ""
        << "SELECT * FROM V_MV_CPTE WHERE TC = 'PR  ' ORDER BY IDCOMPROBANTE DESC, "
           "IDCOMPLEMENTO ASC";
    // The quote in the type is doubled, and the three characters X'Y are padded to four, giving
    // 'X''Y '.
    QTest::newRow("tipo con comilla")
        << "X'Y"
        << ""
        << ""
        << ""
        << "SELECT * FROM V_MV_CPTE WHERE TC = 'X''Y ' ORDER BY IDCOMPROBANTE DESC, "
           "IDCOMPLEMENTO ASC";
}

void TstConsultaComprobantes::consulta() {
    QFETCH(QString, tc);
    QFETCH(QString, filtro);
    QFETCH(QString, remitoContado);
    QFETCH(QString, entregaParcial);
    QFETCH(QString, sql);
    BaseDePrueba db;
    QVERIFY(db.abierta());
    OperadorGuion op;
    // Settings are written before the dialog opens, because the query is built while it loads.
    ponConfiguracion(QStringLiteral("UsaRemitoContado"), remitoContado.isEmpty() ? QString() : remitoContado);
    ponConfiguracion(QStringLiteral("EntregaParcialRemito"),
                     entregaParcial.isEmpty() ? QString() : entregaParcial);
    // The trace is on only while the dialog opens, so its last line is the dialog's own query.
    const QString traza = db.dir() + QStringLiteral("/traza.sql");
    SvcData::estableceTrazaSQL(traza);
    auto a = abre(tc, filtro);
    SvcData::estableceTrazaSQL({});
    QCOMPARE(CC::sentencia(CC::normaliza(tc), filtro, CC::leeAjustes()), sql);
    // The database receives that statement with its own order first, for one page of rows.
    const QString enviada = ultimaSentencia(traza);
    // The expected text is put into the connection's dialect, then split at its last ORDER BY;
    // orden + 8 skips those eight letters. The part before must appear in the sent statement. The
    // sent ORDER BY must begin with the expected keys and a comma, so IDCOMPROBANTE DESC must
    // appear as "ORDER BY IDCOMPROBANTE DESC,", and the statement must end in a LIMIT of one page.
    // Every expected statement holds ORDER BY, since -1 would break the split.
    const QString traducida = SvcData::conexion().traduce(sql);
    const qsizetype orden = traducida.lastIndexOf(QStringLiteral("ORDER BY"));
    QVERIFY2(enviada.contains(traducida.left(orden).trimmed()), qPrintable(enviada));
    QVERIFY2(enviada.contains(QStringLiteral("ORDER BY ") + traducida.mid(orden + 8).trimmed() + u','),
             qPrintable(enviada));
    QVERIFY2(enviada.endsWith(QStringLiteral(" LIMIT %1").arg(ModeloComprobantes::FilasPorPagina)),
             qPrintable(enviada));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// referencia feeds UsaReferenciaPresupuestos. Where it is SI, the RM and PR lists show a
// Referencia heading. imagenes holds one label per row, and an empty label means the row has no
// icon.
void TstConsultaComprobantes::filas_data() {
    QTest::addColumn<QString>("tc");
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QString>("referencia");
    QTest::addColumn<QStringList>("encabezados");
    QTest::addColumn<QList<QStringList>>("filas");
    QTest::addColumn<QStringList>("imagenes");
    const QStringList generico{"FECHA", "COMPROBANTE", "ID", "NOMBRE", "IMPORTE"};
    // Rows come in descending number order. Document 1 is annulled and approved and shows the
    // Anulado image; 2 shows Aprobado and 3 the OT image.
    QTest::newRow("OT pendientes: anulada gana a aprobada")
        << "OT/PENDIENTES"
        << ""
        << "NO" << generico
        << QList<QStringList>{{"12/12/2026", "000100000012X", "0", "Molino Comun", "300"},
                              {"11/12/2026", "000100000011X", "2", "Molino Aprobado", "200"},
                              {"10/12/2026", "000100000010X", "0", "Molino Anulado", "100"}}
        << QStringList{"OT", "Aprobado", "Anulado"};
    // FC/ANTICIPOS lists the FC document with the FC image.
    QTest::newRow("FC anticipos como FC")
        << "FC/ANTICIPOS"
        << ""
        << "NO" << generico << QList<QStringList>{{"04/12/2026", "000100000030A", "1", "Factura Uno", "800"}}
        << QStringList{"FC"};
    QTest::newRow("RM pendientes sin complemento")
        << "RM/PENDIENTES"
        << ""
        << "SI" << QStringList{"FECHA", "COMPROBANTE", "ID", "NOMBRE", "Referencia", "IMPORTE"}
        << QList<QStringList>{{"05/12/2026", "000100000040X", "", "Remito Pendiente", "900"}}
        << QStringList{"Generico"};
    QTest::newRow("FCC compra sin imagen propia")
        << "FCC"
        << ""
        << "NO" << QStringList{"FECHA", "COMPROBANTE", "PROVEEDOR", "NOMBRE", "CONCEPTO", "IMPORTE"}
        << QList<QStringList>{{"05/12/2026", "000200000001A", "P001", "Proveedor Uno", "1000"}}
        << QStringList{"Generico"};
    // The filter drops document 5, and APROBADO = 1 drops 7, leaving the annulled 6.
    QTest::newRow("PR pendientes aprobados")
        << "PR/PENDIENTES"
        << "Cuenta <> 'C5'"
        << "SI" << QStringList{"FECHA", "COMPROBANTE", "NOMBRE", "Referencia", "IMPORTE"}
        << QList<QStringList>{{"02/12/2026", "000100000021X", "Presupuesto Anulado", "600"}}
        << QStringList{"Anulado"};
    // PROVEEDOR joins account and name with a space, and rows come by number descending: 14, 13,
    // 12. 14 is annulled though guaranteed and shows Anulado, 13 shows OC, and 12 shows OCG.
    QTest::newRow("OC con garantia")
        << "OC"
        << ""
        << "NO" << QStringList{"FECHA", "PROVEEDOR", "COMPROBANTE", "IMPORTE", "COMENTARIOS"}
        << QList<QStringList>{{"05/12/2026", "P004 Proveedor Cuatro", "000200000007X", "1300", "anulada"},
                              {"05/12/2026", "P003 Proveedor Tres", "000200000006X", "1200", "comun"},
                              {"05/12/2026", "P002 Proveedor Dos", "000200000005X", "1100", "con garantia"}}
        << QStringList{"Anulado", "OC", "OCG"};
    // T3 has its own headings and no icon, and its first column is not FECHA.
    QTest::newRow("T3 sin imagen") << "T3"
                                   << ""
                                   << "NO" << QStringList{"Nº Int.", "FECHA",    "COMPROBANTE",
                                                          "ID",      "FH Envio", "FH Recep"}
                                   << QList<QStringList>{{"7", "05/12/2026", "000100000040X", "0",
                                                          "06/12/2026", "09/12/2026"}}
                                   << QStringList{""};
}

void TstConsultaComprobantes::filas() {
    QFETCH(QString, tc);
    QFETCH(QString, filtro);
    QFETCH(QString, referencia);
    QFETCH(QStringList, encabezados);
    QFETCH(QList<QStringList>, filas);
    QFETCH(QStringList, imagenes);
    BaseDePrueba db;
    QVERIFY(db.abierta());
    OperadorGuion op;
    documentosDePrueba();
    ponConfiguracion(QStringLiteral("UsaReferenciaPresupuestos"),
                     referencia.isEmpty() ? QString() : referencia);
    auto a = abre(tc, filtro);
    QTreeView* l = a.lista();
    QCOMPARE(::encabezados(l), encabezados);
    // Column 0 must be as wide as thirteen X in the dialog's font. T3 is skipped because its first
    // column is the internal number.
    const int ancho = QFontMetrics(a.dlg->font()).horizontalAdvance(QStringLiteral("XXXXXXXXXXXXX"));
    if (tc != QLatin1String("T3")) QCOMPARE(l->columnWidth(0), ancho); // FECHA: 13 letters
    QCOMPARE(cuantasFilas(l), filas.size());
    // OPHARINA_CAPTURAS=<folder> keeps a picture of each dialog for a look by eye.
    if (qEnvironmentVariableIsSet("OPHARINA_CAPTURAS"))
        a.dlg->grab().save(qEnvironmentVariable("OPHARINA_CAPTURAS") + "/consulta_" + tc.left(2) + ".png");
    for (int i = 0; i < filas.size(); ++i) {
        QCOMPARE(textosFila(l, i), filas.at(i));
        // The icon is read from the decoration role of column 0 of each row.
        const QIcon icono = indice(l, i).data(Qt::DecorationRole).value<QIcon>();
        if (imagenes.at(i).isEmpty())
            QVERIFY(icono.isNull());
        else
            QCOMPARE(icono.cacheKey(), claveImagen(imagenes.at(i)));
    }
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstConsultaComprobantes::imagenPorEtiqueta() {
    // The label lookup leaves out surrounding blanks and case, as " anulado " and "ocg" show. An
    // unknown label such as FCC and an empty one both give 8.
    QCOMPARE(CC::ObtieneIndiceImagen(QStringLiteral("PR")), 1);
    QCOMPARE(CC::ObtieneIndiceImagen(QStringLiteral(" anulado ")), 2);
    QCOMPARE(CC::ObtieneIndiceImagen(QStringLiteral("ocg")), 11);
    QCOMPARE(CC::ObtieneIndiceImagen(QStringLiteral("FCC")), 8);
    QCOMPARE(CC::ObtieneIndiceImagen(QString()), 8);
    // Eleven distinct 16 x 16 pictures.
    QCOMPARE(ImagenesComprobantes().size(), 11);
    // Each picture is drawn at 16 x 16 and its raw bytes go into a set. The set reaches 11 only if
    // no two pictures are identical.
    QSet<QByteArray> dibujos;
    for (const QIcon& i : ImagenesComprobantes()) {
        QCOMPARE(i.availableSizes().value(0), QSize(16, 16));
        const QImage im = i.pixmap(16, 16).toImage();
        dibujos.insert(QByteArray(reinterpret_cast<const char*>(im.constBits()), im.sizeInBytes()));
    }
    QCOMPARE(dibujos.size(), 11);
}

// como picks how the choice is accepted. "previo" means the field must keep the value the test
// writes just after opening. The OT row 1 is document 2, with complement 2. FCC fills Proveedor
// and leaves the complement. T3 returns the third-party ID. The OC row 2 is document 12, since the
// order is 14, 13, 12.
void TstConsultaComprobantes::acepta_data() {
    QTest::addColumn<QString>("tc");
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("como");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("complemento");
    QTest::addColumn<QString>("proveedor");
    QTest::newRow("OT por boton") << "OT/PENDIENTES"
                                  << "" << 1 << "boton"
                                  << "000100000011X"
                                  << "2"
                                  << "previo";
    QTest::newRow("FC por doble clic") << "FC/ANTICIPOS"
                                       << "" << 0 << "doble"
                                       << "000100000030A"
                                       << "1"
                                       << "previo";
    QTest::newRow("FCC por Enter") << "FCC"
                                   << "" << 0 << "enter"
                                   << "000200000001A"
                                   << "previo"
                                   << "P001";
    QTest::newRow("PR devuelve complemento 0") << "PR/PENDIENTES"
                                               << "Cuenta = 'C5'" << 0 << "enter"
                                               << "000100000020X"
                                               << "0"
                                               << "previo";
    QTest::newRow("T3 devuelve el numero interno") << "T3"
                                                   << "" << 0 << "boton"
                                                   << "7"
                                                   << "0"
                                                   << "previo";
    QTest::newRow("OC devuelve el comprobante") << "OC"
                                                << "" << 2 << "boton"
                                                << "000200000005X"
                                                << "0"
                                                << "previo";
    QTest::newRow("otro tipo no fija nada") << "TK"
                                            << "" << 0 << "boton"
                                            << "previo"
                                            << "previo"
                                            << "previo";
}

void TstConsultaComprobantes::acepta() {
    QFETCH(QString, tc);
    QFETCH(QString, filtro);
    QFETCH(int, fila);
    QFETCH(QString, como);
    QFETCH(QString, numero);
    QFETCH(QString, complemento);
    QFETCH(QString, proveedor);
    BaseDePrueba db;
    QVERIFY(db.abierta());
    OperadorGuion op;
    documentosDePrueba();
    // TK has no document in the set, so one is added to give row 0 to choose.
    if (tc == QLatin1String("TK")) venta(20, "TK", "000100000099X", 0, "07/12/2026", "Ticket", 10, 0, 0, 0);
    auto a = abre(tc, filtro);
    // Written after opening, so any change proves the accept step wrote it.
    a.dlg->NroComprobante = a.dlg->IdComplemento = a.dlg->Proveedor = QStringLiteral("previo");
    QTreeView* l = a.lista();
    const QModelIndex item = indice(l, fila);
    QVERIFY(item.isValid());
    l->setCurrentIndex(item);
    QVERIFY(a.dlg->isVisible());
    if (como == QLatin1String("boton")) {
        QTest::mouseClick(a.dlg->findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
    } else if (como == QLatin1String("doble")) {
        // A click and then a double click at the centre of the row, the events a user's double
        // click produces.
        const QPoint p = l->visualRect(item).center();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
    } else {
        // The list gets focus before Return, as when a user presses the key in it.
        l->setFocus();
        QTest::keyClick(l, Qt::Key_Return);
    }
    QVERIFY(!a.dlg->isVisible());
    QCOMPARE(a.dlg->result(), int(QDialog::Accepted));
    QCOMPARE(a.dlg->NroComprobante, numero);
    QCOMPARE(a.dlg->IdComplemento, complemento);
    QCOMPARE(a.dlg->Proveedor, proveedor);
    QCOMPARE(cuantasFilas(l), 0); // unloading clears the list
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// On opening, the first row is current, which for OT/PENDIENTES is 000100000012X. Once the
// selection is cleared, Enter shows a message and the dialog stays open. An empty list shows
// another message, sets the number to empty and closes the dialog.
void TstConsultaComprobantes::aceptaSinFilaElegida_data() {
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<bool>("quitaEleccion");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("numero"); // "previo" while the dialog stays open
    QTest::newRow("al abrir, Enter toma la primera") << "" << false << ""
                                                     << "000100000012X";
    QTest::newRow("sin elegir, pide una") << "" << true << "Elija un comprobante de la lista."
                                          << "previo";
    QTest::newRow("lista vacía, lo dice") << "Cuenta = 'nadie'" << false << "No hay comprobantes para elegir."
                                          << "";
}

void TstConsultaComprobantes::aceptaSinFilaElegida() {
    QFETCH(QString, filtro);
    QFETCH(bool, quitaEleccion);
    QFETCH(QString, mensaje);
    QFETCH(QString, numero);
    BaseDePrueba db;
    OperadorGuion op;
    documentosDePrueba();
    auto a = abre(QStringLiteral("OT/PENDIENTES"), filtro);
    a.dlg->NroComprobante = QStringLiteral("previo");
    if (quitaEleccion) a.lista()->clearSelection();
    // The expected message is handed to op before Enter, the key that brings it up.
    if (!mensaje.isEmpty()) op.esperaMensaje(mensaje);
    QTest::keyClick(a.lista(), Qt::Key_Enter);
    QCOMPARE(a.dlg->NroComprobante, numero);
    // The dialog stays visible only in the case that keeps "previo".
    QCOMPARE(a.dlg->isVisible(), numero == QStringLiteral("previo"));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstConsultaComprobantes::ordenaFechasComoFechas() {
    BaseDePrueba db;
    OperadorGuion op;
    documentosDePrueba();
    // As texts, descending order would put 15/11/2026 first. As dates, 02/01/2027 comes first, and
    // one click on a heading sorts descending.
    venta(15, "FC", "000100000031A", 1, "15/11/2026", "Factura Dos", 90, 0, 0, 0);
    venta(16, "FC", "000100000032A", 1, "02/01/2027", "Factura Tres", 1000, 0, 0, 0);
    auto a = abre(QStringLiteral("FC"));
    clicEncabezado(a.lista(), 0);
    QCOMPARE(textosColumna(a.lista(), 0), (QStringList{"02/01/2027", "04/12/2026", "15/11/2026"}));
}

void TstConsultaComprobantes::cancelaSinTocarResultados() {
    BaseDePrueba db;
    OperadorGuion op;
    documentosDePrueba();
    // Both ways of leaving, the button and Escape, are tried, each on a freshly opened dialog.
    for (const bool conEscape : {false, true}) {
        auto a = abre(QStringLiteral("OT/PENDIENTES"));
        a.dlg->NroComprobante = QStringLiteral("N");
        a.dlg->IdComplemento = QStringLiteral("C");
        a.lista()->setCurrentIndex(indice(a.lista(), 0));
        if (conEscape)
            QTest::keyClick(a.lista(), Qt::Key_Escape);
        else
            QTest::mouseClick(a.dlg->findChild<QPushButton*>(QStringLiteral("CmdCancelar")), Qt::LeftButton);
        QVERIFY(!a.dlg->isVisible());
        QCOMPARE(a.dlg->result(), int(QDialog::Rejected));
        QCOMPARE(a.dlg->NroComprobante, QStringLiteral("N"));
        QCOMPARE(a.dlg->IdComplemento, QStringLiteral("C"));
    }
}

void TstConsultaComprobantes::ordenaPorEncabezadoAlternando() {
    BaseDePrueba db;
    OperadorGuion op;
    documentosDePrueba();
    auto a = abre(QStringLiteral("OT/PENDIENTES"));
    QTreeView* l = a.lista();
    auto clic = [&](int c) { clicEncabezado(l, c); };
    auto columna = [&](int c) { return textosColumna(l, c); };
    const QStringList nombres{"Molino Anulado", "Molino Aprobado", "Molino Comun"};
    // The first click on NOMBRE gives the names in descending order, and the second click gives
    // ascending.
    clic(3);
    QStringList desc = nombres;
    std::reverse(desc.begin(), desc.end());
    QCOMPARE(columna(3), desc);
    clic(3);
    QCOMPARE(columna(3), nombres);
    // The order keeps alternating when another heading is clicked.
    clic(1);
    QCOMPARE(columna(1), (QStringList{"000100000012X", "000100000011X", "000100000010X"}));
    clic(1);
    QCOMPARE(columna(1), (QStringList{"000100000010X", "000100000011X", "000100000012X"}));
}

void TstConsultaComprobantes::noEditaEnElLugar() {
    BaseDePrueba db;
    OperadorGuion op;
    documentosDePrueba();
    auto a = abre(QStringLiteral("OT/PENDIENTES"));
    QTreeView* l = a.lista();
    l->setCurrentIndex(indice(l, 0));
    l->setFocus();
    // Neither F2 nor a direct edit call may open a line editor in the list, and the number stays
    // as it was.
    QTest::keyClick(l, Qt::Key_F2);
    QVERIFY(!l->viewport()->findChild<QLineEdit*>());
    l->edit(indice(l, 0));
    QVERIFY(!l->viewport()->findChild<QLineEdit*>());
    QCOMPARE(texto(l, 0, 1), QStringLiteral("000100000012X"));
}

void TstConsultaComprobantes::listaLargaLlegaAlFinalAlBajarOrdenarOIrAlFinal() {
    BaseDePrueba db;
    OperadorGuion op;
    documentosDePrueba();
    // A thousand debit notes. With the list's order they run from 000100001000X down to
    // 000100000001X, so row r shows number 1000 - r.
    notasDeDebito(1000);
    const QString primero = QStringLiteral("000100001000X");
    const QString ultimo = QStringLiteral("000100000001X");
    for (const QString& como : QStringList{"bajar", "ordenar", "fin"}) {
        auto a = abre(QStringLiteral("ND"));
        QTreeView* l = a.lista();
        const int alAbrir = cuantasFilas(l);
        // On opening, only part of the thousand rows has been read.
        QVERIFY(alAbrir > 0 && alAbrir < 1000);
        QCOMPARE(texto(l, 0, 1), primero);
        if (como == QLatin1String("bajar")) {
            // At most twenty rounds, each scrolling to the bottom after the view has laid out the
            // rows it got, and stopping once all 1000 are counted.
            for (int vueltas = 0; vueltas < 20 && cuantasFilas(l) < 1000; ++vueltas) {
                QApplication::processEvents(); // the view lays the new rows out
                l->verticalScrollBar()->setValue(l->verticalScrollBar()->maximum());
            }
        } else {
            if (como == QLatin1String("ordenar")) {
                clicEncabezado(l, 1);
                // The first click on COMPROBANTE sorts descending, so the first row stays the
                // same.
                QCOMPARE(texto(l, 0, 1), QStringLiteral("000100001000X")); // descending first
                // The database sorted: only the first page was read.
                QVERIFY(cuantasFilas(l) <= ModeloComprobantes::FilasPorPagina);
                QVERIFY(a.dlg->modelo()->filasLeidas() <= ModeloComprobantes::FilasPorPagina);
            }
            l->setCurrentIndex(indice(l, 0));
            // End reaches row 999 even though far fewer rows were read on opening.
            QTest::keyClick(l, Qt::Key_End);
            QCOMPARE(l->currentIndex().row(), 999);
            QCOMPARE(texto(l, l->currentIndex().row(), 1), ultimo);
            QApplication::processEvents();
            // The end shown without reading the rows between.
            QVERIFY2(a.dlg->modelo()->filasLeidas() <= 2 * ModeloComprobantes::FilasPorPagina,
                     qPrintable(QString::number(a.dlg->modelo()->filasLeidas())));
        }
        QCOMPARE(cuantasFilas(l), 1000);
        QCOMPARE(texto(l, 999, 1), ultimo);
        // Row 500 shows number 1000 - 500 = 500.
        QCOMPARE(texto(l, 500, 1), QStringLiteral("000100000500X"));
    }
}

// Typing the start of a text looks among the rows in memory: a miss reads nothing more.
void TstConsultaComprobantes::busquedaAlTeclearSinLeerPaginas() {
    BaseDePrueba db;
    OperadorGuion op;
    notasDeDebito(1000);
    auto a = abre(QStringLiteral("ND"));
    QTreeView* l = a.lista();
    // The last row becomes current, and its page is read.
    QTest::keyClick(l, Qt::Key_End);
    QCOMPARE(l->currentIndex().row(), 999);
    QApplication::processEvents(); // the last page drawn
    const qint64 leidas = a.dlg->modelo()->filasLeidas();
    // No row here starts with x, so the current row and the count of rows read stay as they were.
    QTest::keyClicks(l, QStringLiteral("x"));
    QCOMPARE(l->currentIndex().row(), 999);
    QCOMPARE(a.dlg->modelo()->filasLeidas(), leidas);
    QTest::qWait(QApplication::keyboardInputInterval() + 50); // a new search, not "x0"
    QTest::keyClicks(l, QStringLiteral("0"));
    // The search starts after the current row and wraps to row 0, already in memory from the first
    // page.
    QCOMPARE(l->currentIndex().row(), 0); // wraps to the first page, in memory
    QCOMPARE(a.dlg->modelo()->filasLeidas(), leidas);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstConsultaComprobantes::ordenaEnLaBaseMasAllaDeUnaPagina_data() {
    QTest::addColumn<int>("columna");
    QTest::addColumn<int>("clics"); // the first click sorts descending, the next ascending
    QTest::newRow("fecha descendente") << 0 << 1;
    QTest::newRow("fecha ascendente") << 0 << 2;
    QTest::newRow("importe descendente") << 4 << 1;
    QTest::newRow("importe ascendente") << 4 << 2;
}

// More than two pages of documents whose dates and amounts sort differently as texts: the order
// shown in every page is the one of the values, and rows of equal values keep the list's order.
void TstConsultaComprobantes::ordenaEnLaBaseMasAllaDeUnaPagina() {
    QFETCH(int, columna);
    QFETCH(int, clics);
    BaseDePrueba db;
    OperadorGuion op;
    struct Doc {
        QString cpte;
        QDate fecha;
        int importe;
    };
    QList<Doc> docs;
    // Two pages plus 90 rows, so the last rows fall in a third page.
    constexpr int kDocs = 2 * ModeloComprobantes::FilasPorPagina + 90;
    {
        Transaccion t(SvcData::conexion());
        for (int i = 1; i <= kDocs; ++i) {
            // Years 2020 to 2026, months 1 + 5i mod 12 and days 1 + 7i mod 28, so every date is
            // valid. i = 1 gives 08/06/2021 and an amount of 37. Many dates repeat, which tests
            // that equal values keep the list's order.
            const Doc d{QStringLiteral("0001%1X").arg(i, 8, 10, QLatin1Char('0')),
                        QDate(2020 + i % 7, 1 + (i * 5) % 12, 1 + (i * 7) % 28), (i * 37) % 1000};
            venta(2000 + i, "NC", qPrintable(d.cpte), 0,
                  qPrintable(d.fecha.toString(QStringLiteral("dd/MM/yyyy"))), "Nota", d.importe, 0, 0, 0);
            docs << d;
        }
        t.commit();
    }
    // The list's own order (number descending), then a stable sort by the column's values.
    std::reverse(docs.begin(), docs.end());
    // One click sorts descending and two sort ascending. The stable sort keeps equal values in the
    // reversed number order.
    const bool desc = clics == 1;
    std::stable_sort(docs.begin(), docs.end(), [&](const Doc& x, const Doc& y) {
        if (columna == 0) return desc ? y.fecha < x.fecha : x.fecha < y.fecha;
        return desc ? y.importe < x.importe : x.importe < y.importe;
    });
    QStringList esperados;
    for (const Doc& d : docs)
        esperados << d.cpte;

    auto a = abre(QStringLiteral("NC"));
    QTreeView* l = a.lista();
    const ModeloComprobantes* m = a.dlg->modelo();
    // Each click goes through the header, and events are then processed so the sort takes effect
    // before the checks.
    for (int i = 0; i < clics; ++i)
        clicEncabezado(l, columna);
    QApplication::processEvents();
    // Sorted by the database: one page read, not every row.
    QVERIFY(cuantasFilas(l) <= ModeloComprobantes::FilasPorPagina);
    QVERIFY(m->filasLeidas() <= ModeloComprobantes::FilasPorPagina);
    QCOMPARE(texto(l, 0, 1), esperados.first());
    // Sorting makes row 0 current again.
    QCOMPARE(l->currentIndex().row(), 0);
    l->setFocus();
    QTest::keyClick(l, Qt::Key_End);
    QApplication::processEvents();
    QCOMPARE(texto(l, l->currentIndex().row(), 1), esperados.last());
    QVERIFY2(m->filasLeidas() <= 2 * ModeloComprobantes::FilasPorPagina,
             qPrintable(QString::number(m->filasLeidas())));
    // Reading the whole column checks every row across the three pages against the expected order.
    QCOMPARE(textosColumna(l, 1), esperados);

    // A row of a later page, chosen, returns its own document.
    const int elegida = ModeloComprobantes::FilasPorPagina + 17;
    l->setCurrentIndex(indice(l, elegida));
    a.dlg->NroComprobante.clear();
    QTest::keyClick(l, Qt::Key_Return);
    QCOMPARE(a.dlg->NroComprobante, esperados.at(elegida));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

namespace {
// The action runs on the dialog once it opens. It is registered before the call that opens the
// dialog.
void alAbrirse(std::function<void(FrmConsComprobantes&)> accion) {
    cuandoSeAbra<FrmConsComprobantes>(std::move(accion));
}
} // namespace

// ConsultaComprobante opens the dialog itself. The action picks row 1, document 2 of the pending
// OT list, and presses Return.
void TstConsultaComprobantes::consultaComprobanteDevuelveLaEleccion() {
    BaseDePrueba db;
    OperadorGuion op;
    documentosDePrueba();
    alAbrirse([](FrmConsComprobantes& d) {
        auto* l = d.findChild<QTreeView*>(QStringLiteral("ListView1"));
        l->setCurrentIndex(indice(l, 1));
        QTest::keyClick(l, Qt::Key_Return);
    });
    ClsCmnCptes c;
    QString respuesta = QStringLiteral("x");
    QString complemento;
    QString proveedor = QStringLiteral("sin tocar");
    c.ConsultaComprobante(QStringLiteral("OT/PENDIENTES"), respuesta, QStringLiteral("Cuenta <> 'C4'"),
                          &complemento, &proveedor);
    // The number and complement come from the chosen row. Proveedor, which the test set to "sin
    // tocar", is emptied for an OT.
    QCOMPARE(respuesta, QStringLiteral("000100000011X"));
    QCOMPARE(complemento, QStringLiteral("2"));
    QCOMPARE(proveedor, QString());
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstConsultaComprobantes::consultaComprobanteCancelada() {
    BaseDePrueba db;
    OperadorGuion op;
    documentosDePrueba();
    alAbrirse([](FrmConsComprobantes& d) {
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CmdCancelar")), Qt::LeftButton);
    });
    ClsCmnCptes c;
    QString respuesta = QStringLiteral("x");
    // Cancelling empties the answer, which the test had set to "x".
    c.ConsultaComprobante(QStringLiteral("PR/PENDIENTES"), respuesta, QStringLiteral("Cuenta = 'C5'"));
    QCOMPARE(respuesta, QString());
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// QTEST_MAIN creates the application and runs every slot. The moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(TstConsultaComprobantes)
#include "tst_consultacomprobantes.moc"
