/*
 * Shows a stored document read-only. The window has a header label, three detail grids in tabs, a
 * summary grid and a five-panel status bar. `muestra` first finds the document's complement and
 * supplier in the movement table. It then has `ClsCmnCptes` initialise and fill the grids, fills
 * each article's rubro column, builds the summary broken down by rubro, and last writes the header
 * from the recordset that the load filled. Entering a cell of a detail grid has `ClsCmnCptes` show
 * that line's detail in the status bar.
 */
#include "VisorComprobante.h"

#include "ColumnasGrillas.h"
#include "PanelesEstado.h"
#include "docservices/SentenciasComprobante.h"
#include "session/Formato.h"
#include "svclib/Operador.h"
#include "svclib/Recordset.h"
#include "svclib/SvcData.h"
#include "svclib/SvcEstacion.h"
#include "svclib/SvcUtil.h"
#include "svclib/gui/GrillaFlex.h"

#include <QDate>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A field that is absent gives an empty string instead of an error; values that are present are
// trimmed.
QString campo(const Recordset& rs, const char* nombre) {
    return rs.tieneCampo(QLatin1String(nombre))
               ? SvcUtil::TextoCampo(rs.campo(QLatin1String(nombre))).trimmed()
               : QString();
}

// The complement (sales) or the supplier (purchases) of the first document with that key.
bool buscaDocumento(const QString& tc, const QString& clave, bool compras, QString& complemento,
                    QString& proveedor) {
    // Sales and purchases read different movement tables. Both the type and the key go in through
    // `LiteralTexto`, and ordering by `IdComplemento` makes the first row the lowest complement.
    auto rs =
        SvcData::AbreRecordset(QStringLiteral("SELECT Cuenta, IdComplemento FROM %1 WHERE TC = %2 AND "
                                              "IdComprobante = %3 ORDER BY IdComplemento")
                                   .arg(compras ? QStringLiteral("C_MV_CPTE") : QStringLiteral("V_MV_CPTE"),
                                        SvcData::LiteralTexto(SvcUtil::AnchoFijo(tc.trimmed(), 4)),
                                        SvcData::LiteralTexto(clave.trimmed())));
    if (rs.Eof()) return false;
    complemento = SvcUtil::TextoCampo(rs.campo(QStringLiteral("IdComplemento")));
    // An empty complement defaults to "0".
    if (complemento.isEmpty()) complemento = QStringLiteral("0");
    proveedor = SvcUtil::TextoCampo(rs.campo(QStringLiteral("Cuenta")));
    return true;
}

} // namespace

VisorComprobante::VisorComprobante(QWidget* padre)
    : QWidget(padre) {
    setObjectName(QStringLiteral("VisorComprobante"));
    setWindowTitle(QStringLiteral("Consulta de Comprobante"));
    // The widgets must exist before `conectaDetalles` connects to their signals.
    armaVentana();
    conectaDetalles();
    resize(1000, 640);
}

void VisorComprobante::armaVentana() {
    auto* capas = new QVBoxLayout(this);
    m_cabecera = new QLabel(this);
    m_cabecera->setObjectName(QStringLiteral("lblCabecera"));
    m_cabecera->setTextInteractionFlags(Qt::TextSelectableByMouse);
    capas->addWidget(m_cabecera);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // Each grid is created without a parent; `addTab` reparents it to the tab widget.
    const auto grilla = [&](const char* nombre, const QString& pestana) {
        auto* g = new GrillaFlex;
        g->setObjectName(QLatin1String(nombre));
        SSTab1->addTab(g, pestana);
        return g;
    };
    MSFlexGrid1 = grilla("MSFlexGrid1", QStringLiteral("Tareas"));
    MSFlexGrid2 = grilla("MSFlexGrid2", QStringLiteral("Artículos"));
    MSFlexGrid3 = grilla("MSFlexGrid3", QStringLiteral("Otros conceptos"));
    capas->addWidget(SSTab1, 4);
    MSFlexGrid4 = new GrillaFlex(this);
    MSFlexGrid4->setObjectName(QStringLiteral("MSFlexGrid4"));
    capas->addWidget(MSFlexGrid4, 1);
    // Each cell editor is a child of its grid; the third starts hidden.
    TxtEdit = new EditorCelda(MSFlexGrid1);
    TxtEdit->setObjectName(QStringLiteral("TxtEdit"));
    txtEdit2 = new EditorCelda(MSFlexGrid2);
    txtEdit2->setObjectName(QStringLiteral("txtEdit2"));
    txtEdit3 = new EditorCelda(MSFlexGrid3);
    txtEdit3->setObjectName(QStringLiteral("txtEdit3"));
    txtEdit3->hide();
    StatB = new QStatusBar(this);
    StatB->setObjectName(QStringLiteral("StatB"));
    StatB->setSizeGripEnabled(false);
    // The five keyed panels are created here. Panels 1 to 3 get their text now, and "Detalle" and
    // "Stock" start empty.
    PanelesEstado::agrega(StatB, {QStringLiteral("Modo"), QStringLiteral("Usuario"), QStringLiteral("Fecha"),
                                  QStringLiteral("Detalle"), QStringLiteral("Stock")});
    // `panel` returns null for a missing position; positions 1 to 3 exist because five panels were
    // just added.
    PanelesEstado::panel(StatB, 1)->setText(QStringLiteral("Consulta"));
    PanelesEstado::panel(StatB, 2)->setText(SvcEstacion::NombreUsuario());
    PanelesEstado::panel(StatB, 3)->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    capas->addWidget(StatB);
}

void VisorComprobante::conectaDetalles() {
    connect(MSFlexGrid1, &GrillaFlex::celdaEntrada, this,
            [this] { m_cptes.MuestraDetalleTareas(MSFlexGrid1, StatB); });
    connect(MSFlexGrid2, &GrillaFlex::celdaEntrada, this,
            [this] { m_cptes.MuestraDetalleArticulos(MSFlexGrid2, StatB, 4); });
    connect(MSFlexGrid3, &GrillaFlex::celdaEntrada, this,
            [this] { m_cptes.MuestraDetalleOtrosConceptos(MSFlexGrid3, StatB); });
}

QString VisorComprobante::cabecera() const {
    return m_cabecera->text();
}

void VisorComprobante::cargaCabecera(const Recordset& rs, bool compras) {
    // A closed or empty recordset leaves the header with its previous text.
    if (!rs.abierto() || rs.Eof()) return;
    const QString clave = campo(rs, "IdComprobante");
    // The key is split into its first 4 characters, the next 8, and the rest; "000100001234A"
    // shows as "0001-00001234 A".
    QString texto =
        QStringLiteral("%1 %2-%3 %4   Fecha: %5   %6: %7 %8   Importe: %9")
            .arg(campo(rs, "TC"), clave.left(4), clave.mid(4, 8), clave.mid(12), campo(rs, "Fecha"),
                 compras ? QStringLiteral("Proveedor") : QStringLiteral("Cliente"), campo(rs, "Cuenta"),
                 campo(rs, "Nombre"), FmtMoneda(campo(rs, "Importe"), QStringLiteral("-1")));
    // Any nonzero `Anulada` value appends ANULADO.
    if (SvcUtil::ValorEntero(campo(rs, "Anulada")) != 0) texto += QStringLiteral("   ANULADO");
    m_cabecera->setText(texto);
    setWindowTitle(QStringLiteral("Consulta de Comprobante %1 %2").arg(campo(rs, "TC"), clave));
}

// The group of each article, so the summary can break the quantities down by it.
void VisorComprobante::ponGrupos() {
    // The rubro column is overwritten for every row that has an article code; rows without a code
    // keep what they had.
    for (int f = 1; f < MSFlexGrid2->Rows(); ++f) {
        const QString articulo = MSFlexGrid2->TextMatrix(f, ColArt::Codigo).trimmed();
        if (articulo.isEmpty()) continue;
        const QVariant rubro =
            SvcData::BuscaValor(QStringLiteral("V_MA_ARTICULOS"), SvcUtil::AnchoFijo(articulo, 25),
                                QStringLiteral("IDARTICULO"), QStringLiteral("IdRubro"));
        MSFlexGrid2->setTextMatrix(f, ColArt::AuxRubroArticulo, SvcUtil::TextoCampo(rubro).trimmed());
    }
}

// Returns false with no message when the lookup step is abandoned, and false with a warning when
// the document does not exist.
bool VisorComprobante::muestra(const QString& tc, const QString& clave) {
    Manejador h(QStringLiteral("VisorComprobante"));
    bool compras = false, hallado = false;
    QString complemento, proveedor;
    h.paso([&] {
        compras = EsTipoDeCompras(tc);
        hallado = buscaDocumento(tc, clave, compras, complemento, proveedor);
    });
    if (h.abandonado()) return false;
    if (!hallado) {
        operador().mensaje(
            QStringLiteral("No existe el comprobante %1 %2.").arg(tc.trimmed(), clave.trimmed()),
            QStringLiteral("Aviso al operador"), Operador::Icono::Advertencia);
        return false;
    }
    Recordset cab;
    h.paso([&] {
        m_cptes.InicializaGrids(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, TxtEdit, txtEdit2, txtEdit3, this, tc,
                                MSFlexGrid4);
    });
    // This load is not wrapped in `h.paso`, unlike the steps around it.
    m_cptes.AsignarDatosComprobante(tc, clave, complemento, MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, false,
                                    &cab, compras, proveedor);
    h.paso([&] { ponGrupos(); });
    // The flags ask for a breakdown by rubro, which is why `ponGrupos` has to run first.
    m_cptes.TotalizadorControl(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, MSFlexGrid4, SSTab1, true, false);
    h.paso([&] { cargaCabecera(cab, compras); });
    // Once the document is found, true is returned even if a later step was abandoned.
    return true;
}

bool VisorComprobante::eligeYMuestra(const QString& tc) {
    QString clave, complemento, proveedor;
    // Only the key is used; the complement and supplier that come back are discarded, because
    // `muestra` looks them up again.
    m_cptes.ConsultaComprobante(tc, clave, QString(), &complemento, &proveedor);
    // A key that is empty or only whitespace means nothing was picked.
    if (clave.trimmed().isEmpty()) return false;
    return muestra(tc, clave);
}
