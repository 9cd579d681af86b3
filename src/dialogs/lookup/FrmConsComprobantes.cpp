#include "FrmConsComprobantes.h"

#include "ConsultaDeComprobantes.h"
#include "ImagenesComprobantes.h"
#include "session/Sesion.h"
#include "svclib/Operador.h"
#include "svclib/SvcData.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace CC = ConsultaDeComprobantes;

namespace {

const QString kTitulo = QStringLiteral("Aviso al operador");

// A row that sorts dates (dd/MM/yyyy) as dates and amounts as numbers; other texts as texts.
class FilaComprobante final : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem& otra) const override {
        const int c = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QString a = text(c).trimmed();
        const QString b = otra.text(c).trimmed();
        const QString forma = QStringLiteral("dd/MM/yyyy");
        const QDate fa = QDate::fromString(a, forma);
        const QDate fb = QDate::fromString(b, forma);
        if (fa.isValid() && fb.isValid()) return fa < fb;
        bool na = false;
        bool nb = false;
        const double da = QLocale().toDouble(a, &na);
        const double db = QLocale().toDouble(b, &nb);
        if (na && nb) return da < db;
        return a < b;
    }
};

} // namespace

FrmConsComprobantes::FrmConsComprobantes(QWidget* padre)
    : QDialog(padre)
    , ListView1(new QTreeWidget(this))
    , CmdAceptar(new QPushButton(QStringLiteral("&Aceptar"), this))
    , CmdCancelar(new QPushButton(QStringLiteral("&Cancelar"), this)) {
    setObjectName(QStringLiteral("FrmConsComprobantes"));
    setWindowTitle(QStringLiteral("Consulta de Comprobantes"));
    setModal(true);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));

    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setIconSize(QSize(16, 16));
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setStretchLastSection(false);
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
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, &FrmConsComprobantes::CmdAceptar_Click);
    connect(ListView1->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &FrmConsComprobantes::agregaSiAlFinal);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, &FrmConsComprobantes::ordenaPorColumna);
}

void FrmConsComprobantes::Form_Load() {
    ListView1->clear();
    const CC::Ajustes ajustes = CC::leeAjustes();
    m_usaReferencia = ajustes.usaReferenciaPresupuestos;
    const CC::TipoPedido tipo = CC::normaliza(TC);
    TC = tipo.tc;
    m_pendiente = tipo.pendiente;
    Encolumnar();
    AsignaIconoSistema(this);
    llenaLista(CC::sentencia(tipo, Filtro, ajustes));
    // The first row is chosen, not only shown highlighted: Enter takes it.
    if (QTreeWidgetItem* primera = ListView1->topLevelItem(0)) ListView1->setCurrentItem(primera);
    ListView1->setFocus();
}

void FrmConsComprobantes::Encolumnar() {
    const QList<CC::Encabezado> columnas = CC::encabezados(TC, m_usaReferencia);
    ListView1->setColumnCount(static_cast<int>(columnas.size()));
    QStringList textos;
    for (const CC::Encabezado& c : columnas)
        textos << c.texto;
    ListView1->setHeaderLabels(textos);
    const QFontMetrics medida(font());
    for (int i = 0; i < columnas.size(); ++i)
        ListView1->setColumnWidth(
            i, medida.horizontalAdvance(QString(columnas.at(i).anchoLetras, QLatin1Char('X'))));
}

namespace {
constexpr int kFilasPorLote = 300;
}

// The rows are read in one pass over one query; they reach the view a batch at a time, each
// batch added at once so the view lays it out only once.
void FrmConsComprobantes::llenaLista(const QString& sql) {
    m_rs = SvcData::AbreRecordset(sql);
    m_lectura = CC::lectura(TC, m_rs);
    agregaFilas(kFilasPorLote);
}

void FrmConsComprobantes::agregaFilas(int maximo) {
    if (!m_rs.abierto()) return;
    const QList<QIcon>& imagenes = ImagenesComprobantes();
    QList<QTreeWidgetItem*> items;
    int columnas = ListView1->columnCount();
    for (; !m_rs.Eof() && (maximo < 0 || items.size() < maximo); m_rs.MoveNext()) {
        const CC::Fila f = CC::fila(m_lectura, m_rs);
        auto* item = new FilaComprobante(f.valores);
        if (!f.imagen.isEmpty()) item->setIcon(0, imagenes.at(CC::ObtieneIndiceImagen(f.imagen) - 1));
        columnas = std::max(columnas, static_cast<int>(f.valores.size()));
        items << item;
    }
    if (m_rs.Eof()) SvcData::CierraRecordset(m_rs);
    // A type without headings still shows its values, under blank headings.
    if (columnas > ListView1->columnCount()) ListView1->setColumnCount(columnas);
    ListView1->addTopLevelItems(items);
}

void FrmConsComprobantes::agregaSiAlFinal() {
    const QScrollBar* barra = ListView1->verticalScrollBar();
    if (m_rs.abierto() && barra->value() >= barra->maximum() - barra->pageStep()) agregaFilas(kFilasPorLote);
}

// Each click on a heading reverses the order, whichever column it is.
void FrmConsComprobantes::ordenaPorColumna(int columna) {
    agregaFilas(-1);
    m_orden = m_orden == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    ListView1->header()->setSortIndicatorShown(true);
    ListView1->sortItems(columna, m_orden);
}

void FrmConsComprobantes::CmdAceptar_Click() {
    const QList<QTreeWidgetItem*> elegidos = ListView1->selectedItems();
    if (elegidos.isEmpty() && ListView1->topLevelItemCount() > 0) {
        operador().mensaje(QStringLiteral("Elija un comprobante de la lista."), kTitulo,
                           Operador::Icono::Informacion);
        return;
    }
    if (elegidos.isEmpty()) {
        operador().mensaje(QStringLiteral("No hay comprobantes para elegir."), kTitulo,
                           Operador::Icono::Informacion);
        NroComprobante.clear();
    } else {
        QStringList textos;
        for (int i = 0; i < ListView1->columnCount(); ++i)
            textos << elegidos.first()->text(i);
        const CC::Eleccion e = CC::eleccion(TC, textos);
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

void FrmConsComprobantes::reject() {
    CmdCancelar_Click();
}

void FrmConsComprobantes::descarga() {
    ListView1->clear();
}

bool FrmConsComprobantes::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == ListView1 && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            CmdAceptar_Click();
            return true;
        }
        if (tecla == Qt::Key_End) agregaFilas(-1);
    }
    return QDialog::eventFilter(objeto, evento);
}
