/*
 * Shows the lookup query's rows in a single-selection tree view backed by ModeloComprobantes and
 * turns the operator's choice into the public result fields. Form_Load builds the headings and the
 * query through ConsultaDeComprobantes and opens the model. Scrolling near the end pulls the next
 * page, a heading click reorders through the model, and End first makes every row known. Aceptar,
 * double click and Enter share CmdAceptar_Click; Cancelar, Escape and closing share
 * CmdCancelar_Click, and both empty the model before closing.
 */
#include "FrmConsComprobantes.h"

#include "ConsultaDeComprobantes.h"
#include "ModeloComprobantes.h"
#include "session/Sesion.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/Operador.h"
#include "svclib/SvcUtil.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace CC = ConsultaDeComprobantes;

namespace {
const QString kTitulo = QStringLiteral("Aviso al operador");
}

FrmConsComprobantes::FrmConsComprobantes(QWidget* padre)
    : QDialog(padre)
    , m_modelo(new ModeloComprobantes(this))
    , ListView1(new QTreeView(this))
    , CmdAceptar(new QPushButton(QStringLiteral("&Aceptar"), this))
    , CmdCancelar(new QPushButton(QStringLiteral("&Cancelar"), this)) {
    setObjectName(QStringLiteral("FrmConsComprobantes"));
    setWindowTitle(QStringLiteral("Consulta de Comprobantes"));
    setModal(true);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));

    ListView1->setModel(m_modelo);
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setIconSize(QSize(16, 16));
    // Clickable sections feed ordenaPorColumna, and not stretching the last section keeps the
    // widths set by Encolumnar.
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setStretchLastSection(false);
    // Filtering its own view lets Enter and End reach eventFilter before the view handles them.
    ListView1->installEventFilter(this);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(CmdAceptar);
    botones->addWidget(CmdCancelar);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(ListView1);
    capa->addLayout(botones);
    resize(760, 420);

    connect(CmdAceptar, &QPushButton::clicked, this, &FrmConsComprobantes::CmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmConsComprobantes::CmdCancelar_Click);
    // Double click takes the same accept path, including its checks for a selected row.
    connect(ListView1, &QTreeView::doubleClicked, this, &FrmConsComprobantes::CmdAceptar_Click);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, &FrmConsComprobantes::ordenaPorColumna);
    connect(ListView1->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &FrmConsComprobantes::leeSiAlFinal);
}

// TC is replaced by the plain type before the headings and the query use it, so after passing
// "RM/PENDIENTES" the caller finds "RM" in TC and esPendiente() true. The model is emptied first
// so a repeated load starts from nothing.
void FrmConsComprobantes::Form_Load() {
    m_modelo->vacia();
    const CC::Ajustes ajustes = CC::leeAjustes();
    m_usaReferencia = ajustes.usaReferenciaPresupuestos;
    const CC::TipoPedido tipo = CC::normaliza(TC);
    TC = tipo.tc;
    m_pendiente = tipo.pendiente;
    m_columnas = CC::encabezados(TC, m_usaReferencia);
    AsignaIconoSistema(this);
    m_modelo->abre(TC, CC::sentencia(tipo, Filtro, ajustes), m_columnas);
    Encolumnar();
    eligePrimera();
    ListView1->setFocus();
}

void FrmConsComprobantes::Encolumnar() {
    // Each width is the pixel advance of that many 'X' in the dialog's font, e.g. 13 letters for
    // FECHA.
    const QFontMetrics medida(font());
    for (int i = 0; i < m_columnas.size(); ++i)
        ListView1->setColumnWidth(
            i, medida.horizontalAdvance(QString(m_columnas.at(i).anchoLetras, QLatin1Char('X'))));
}

// The first row is chosen, not only shown highlighted: Enter takes it.
void FrmConsComprobantes::eligePrimera() {
    if (m_modelo->rowCount() > 0) ListView1->setCurrentIndex(m_modelo->index(0, 0));
    ListView1->scrollToTop();
}

void FrmConsComprobantes::leeSiAlFinal() {
    const QScrollBar* barra = ListView1->verticalScrollBar();
    // The next page is read once the bar is within one page of its end, and only while the model
    // reports more rows.
    if (m_modelo->hayMas() && barra->value() >= barra->maximum() - barra->pageStep()) m_modelo->leeMas();
}

// Each click on a heading reverses the order, whichever column it is.
void FrmConsComprobantes::ordenaPorColumna(int columna) {
    m_orden = m_orden == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    try {
        // If the sort fails, the error is reported and the header indicator and current row stay
        // as they were.
        m_modelo->ordena(columna, m_orden);
    } catch (const ErrorEjecucion& e) {
        SvcUtil::ReportaError(e, QStringLiteral("FrmConsComprobantes"));
        return;
    }
    ListView1->header()->setSortIndicatorShown(true);
    ListView1->header()->setSortIndicator(columna, m_orden);
    eligePrimera();
}

void FrmConsComprobantes::CmdAceptar_Click() {
    const QModelIndexList elegidos = ListView1->selectionModel()->selectedRows();
    // When there are rows but none is selected, the dialog stays open. When there are no rows at
    // all, it accepts with an empty number.
    if (elegidos.isEmpty() && m_modelo->rowCount() > 0) {
        operador().mensaje(QStringLiteral("Elija un comprobante de la lista."), kTitulo,
                           Operador::Icono::Informacion);
        return;
    }
    if (elegidos.isEmpty()) {
        operador().mensaje(QStringLiteral("No hay comprobantes para elegir."), kTitulo,
                           Operador::Icono::Informacion);
        NroComprobante.clear();
    } else {
        // Only the fields that eleccion marks are assigned, so the others keep what the caller
        // set, e.g. Proveedor is untouched for an FC.
        const CC::Eleccion e = CC::eleccion(TC, m_modelo->fila(elegidos.first().row()).valores);
        if (e.fijaNumero) NroComprobante = e.nroComprobante;
        if (e.fijaComplemento) IdComplemento = e.idComplemento;
        if (e.fijaProveedor) Proveedor = e.proveedor;
    }
    descarga();
    done(QDialog::Accepted);
}

void FrmConsComprobantes::CmdCancelar_Click() {
    descarga();
    done(QDialog::Rejected);
}

// Escape and the window's close button call reject, so they also empty the model and close as
// Rejected.
void FrmConsComprobantes::reject() {
    CmdCancelar_Click();
}

void FrmConsComprobantes::descarga() {
    m_modelo->vacia();
}

bool FrmConsComprobantes::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == ListView1 && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            CmdAceptar_Click();
            return true;
        }
        // The view then goes to the last row, which is read alone.
        if (tecla == Qt::Key_End) {
            try {
                // A failure is reported, but the key is not consumed and still reaches the view.
                m_modelo->conoceTodas();
            } catch (const ErrorEjecucion& e) {
                SvcUtil::ReportaError(e, QStringLiteral("FrmConsComprobantes"));
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
