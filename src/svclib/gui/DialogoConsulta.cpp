/*
 * Builds the modal pick list over a query model. The model is opened with the statement and the
 * field's column is looked up once. A FiltroConPausa then narrows the model from the filter box's
 * text after each pause in the typing. Key presses on the box and on the table pass through
 * eventFilter: Enter goes to elige, Down goes into the list, and printable keys go back to the
 * box. elige stores m_valor and accepts, and eligeDeConsulta runs the dialog and returns that
 * value, or an empty string when it is cancelled.
 */
#include "DialogoConsulta.h"

#include "FiltroConPausa.h"
#include "ModeloConsulta.h"
#include "OperadorQt.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Milliseconds of quiet after the last keystroke before the filter query runs.
constexpr int PausaFiltroMs = 150;
}

DialogoConsulta::DialogoConsulta(const QString& sql, const QString& campo, const QString& titulo,
                                 QWidget* padre)
    : QDialog(padre)
    , m_modelo(new ModeloConsulta(this))
    , m_filtro(new QLineEdit(this))
    , m_lista(new QTableView(this)) {
    setObjectName(QStringLiteral("SvcConsulta"));
    setWindowTitle(titulo.isEmpty() ? QStringLiteral("Consulta") : titulo);
    m_modelo->abre(sql);
    // The column is found by name once. It is -1 when the query has no such column, and then elige
    // never accepts, so the dialog can only be cancelled.
    m_columnaCampo = m_modelo->columna(campo);
    if (m_columnaCampo < 0) qWarning("Pick list without the column %s", qPrintable(campo));
    // A blank value cannot be told from a cancelled pick: such rows are no choice.
    m_modelo->exigeValor(m_columnaCampo);

    m_filtro->setObjectName(QStringLiteral("Filtro"));
    m_filtro->setPlaceholderText(QStringLiteral("Escriba para buscar"));
    m_filtro->setClearButtonEnabled(true);
    m_filtro->installEventFilter(this);
    auto* etiqueta = new QLabel(QStringLiteral("&Buscar:"), this);
    etiqueta->setBuddy(m_filtro);

    m_lista->setObjectName(QStringLiteral("Lista"));
    m_lista->setModel(m_modelo);
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With Tab navigation off, Tab moves the focus out of the list instead of from cell to cell.
    m_lista->setTabKeyNavigation(false);
    m_lista->verticalHeader()->hide();
    // Column widths from the first screenful, not from every row fetched so far.
    m_lista->verticalHeader()->setResizeContentsPrecision(40);
    m_lista->horizontalHeader()->setStretchLastSection(true);
    m_lista->installEventFilter(this);
    connect(m_lista, &QTableView::doubleClicked, this, &DialogoConsulta::elige);

    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(botones, &QDialogButtonBox::accepted, this, &DialogoConsulta::elige);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter belongs to the filter and the list, never to a default button.
    for (QAbstractButton* b : botones->buttons())
        if (auto* p = qobject_cast<QPushButton*>(b)) p->setAutoDefault(false);

    auto* capa = new QVBoxLayout(this);
    auto* fila = new QHBoxLayout;
    fila->addWidget(etiqueta);
    fila->addWidget(m_filtro);
    capa->addLayout(fila);
    capa->addWidget(m_lista);
    capa->addWidget(botones);

    // Created after the layout. It reads m_filtro and narrows m_modelo, and both outlive it
    // because all three are children of the dialog.
    m_pausa = new FiltroConPausa(*m_filtro, *m_modelo, PausaFiltroMs, this);
    connect(m_pausa, &FiltroConPausa::aplicado, this, [this] {
        // After every filter run the first row becomes current, so Enter right after typing picks
        // the first match.
        if (m_modelo->rowCount() > 0) m_lista->setCurrentIndex(m_modelo->index(0, 0));
    });

    m_lista->resizeColumnsToContents();
    resize(560, 420);
    m_filtro->setFocus();
}

void DialogoConsulta::aplicaFiltro() {
    m_pausa->aplica();
}

void DialogoConsulta::entraEnLista() {
    // Passing false runs the filter only when a run is still waiting. The rows the operator sees
    // on entering the list then match the text in the box.
    m_pausa->aplica(false);
    if (!m_lista->currentIndex().isValid() && m_modelo->rowCount() > 0)
        m_lista->setCurrentIndex(m_modelo->index(0, 0));
    m_lista->setFocus();
}

void DialogoConsulta::elige() {
    // A pick made before the pause ends would otherwise be taken from the unfiltered rows.
    m_pausa->aplica(false);
    QModelIndex actual = m_lista->currentIndex();
    // With no current row, the first row is picked. With no rows at all, nothing is picked and the
    // dialog stays open.
    if (!actual.isValid() && m_modelo->rowCount() > 0) actual = m_modelo->index(0, 0);
    if (!actual.isValid() || m_columnaCampo < 0) return;
    m_valor = m_modelo->index(actual.row(), m_columnaCampo).data().toString();
    accept();
}

bool DialogoConsulta::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (enter) {
        // Enter picks from the box and from the list alike, and is consumed here.
        elige();
        return true;
    }
    if (objeto == m_filtro && (tecla->key() == Qt::Key_Down || tecla->key() == Qt::Key_PageDown)) {
        entraEnLista();
        return true;
    }
    const QString texto = tecla->text();
    // Typing in the list, for example "p", moves the focus to the box and resends the same key
    // event there. The "p" is appended to the filter and its pause starts.
    if (objeto == m_lista && !texto.isEmpty() && texto.at(0).isPrint()) {
        m_filtro->setFocus();
        QApplication::sendEvent(m_filtro, evento);
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

QString SvcGui::eligeDeConsulta(QWidget* padre, const QString& sql, const QString& campo,
                                const QString& titulo) {
    DialogoConsulta dialogo(sql, campo, titulo, padre);
    // A cancelled dialog gives an empty string, the same as no pick.
    return dialogo.exec() == QDialog::Accepted ? dialogo.valorElegido() : QString();
}
