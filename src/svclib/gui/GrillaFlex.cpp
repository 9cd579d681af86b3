/*
 * Wraps QTableWidget in a grid API addressed by grid rows, where at most one fixed row is the
 * horizontal header. Grid row r is therefore table row r minus m_filasFijas. Fixed columns are
 * cells with no item flags, so navigation skips them, and DelegadoFijas paints them as titles.
 * Cells are created on demand through celda, or cloned from a per-column template in
 * setTextMatrix. Key presses go first to the m_teclaAbajo hook, and typed characters to
 * m_teclaPulsada. EditorCelda is the line edit that colocaEditor places over the current cell, and
 * it shares the same two hooks.
 */
#include "GrillaFlex.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// Fixed columns carry no item flags (so navigation skips them); this paints them as titles
// instead of greyed-out cells.
class DelegadoFijas final : public QStyledItemDelegate {
public:
    DelegadoFijas(const GrillaFlex& grilla)
        : QStyledItemDelegate(const_cast<GrillaFlex*>(&grilla))
        , m_grilla(grilla) {}

    void paint(QPainter* pintor, const QStyleOptionViewItem& opcion,
               const QModelIndex& indice) const override {
        // Columns from FixedCols on are painted normally.
        if (indice.column() >= m_grilla.FixedCols()) {
            QStyledItemDelegate::paint(pintor, opcion, indice);
            return;
        }
        QStyleOptionViewItem o = opcion;
        // Fixed cells are painted as enabled, so they do not look disabled, and never as selected.
        o.state |= QStyle::State_Enabled;
        o.state &= ~QStyle::State_Selected;
        QStyledItemDelegate::paint(pintor, o, indice);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& indice) const override {
        QStyledItemDelegate::initStyleOption(o, indice);
        // A fixed cell without its own background gets the palette's button colour.
        if (indice.column() < m_grilla.FixedCols() && !indice.data(Qt::BackgroundRole).isValid())
            o->backgroundBrush = o->palette.button();
    }

private:
    const GrillaFlex& m_grilla;
};

} // namespace

GrillaFlex::GrillaFlex(QWidget* padre)
    : QTableWidget(padre) {
    // The grid never edits its own cells; typing is handed to the owner through m_teclaPulsada.
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectItems);
    setTabKeyNavigation(false);
    setVerticalScrollMode(ScrollPerItem);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    setItemDelegate(new DelegadoFijas(*this));

    connect(this, &QAbstractItemView::clicked, this, &GrillaFlex::clic);
    connect(this, &QAbstractItemView::doubleClicked, this, &GrillaFlex::dobleClic);
    setRows(2);
    setCols(2);
}

void GrillaFlex::setRows(int filas) {
    // The count includes the fixed row. For example, setRows(5) with one fixed row gives 4 table
    // rows. A negative count gives none.
    setRowCount(std::max(0, filas - m_filasFijas));
    marcaFijas();
}

void GrillaFlex::setCols(int columnas) {
    setColumnCount(std::max(0, columnas));
    // Columns that remain keep their alignment, and new ones get left, vertically centred.
    // Templates are dropped because they depend on the column layout.
    m_alineacion.resize(columnCount(), Qt::AlignLeft | Qt::AlignVCenter);
    m_moldes.clear();
    aseguraTitulos();
    marcaFijas();
}

void GrillaFlex::setFixedRows(int filas) {
    // The total is read before the fixed count changes, so setRows keeps the same number of grid
    // rows and only moves one between the header and the table.
    const int total = Rows();
    // Only 0 or 1: the header is the only row that can be fixed.
    m_filasFijas = std::clamp(filas, 0, 1);
    horizontalHeader()->setVisible(m_filasFijas > 0);
    setRows(total);
}

void GrillaFlex::setFixedCols(int columnas) {
    m_columnasFijas = std::clamp(columnas, 0, columnCount());
    m_moldes.clear();
    marcaFijas();
}

void GrillaFlex::aseguraTitulos() {
    // A column without a title item would show its number.
    for (int c = 0; c < columnCount(); ++c)
        if (!horizontalHeaderItem(c)) setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
}

void GrillaFlex::marcaFijas() {
    for (int c = 0; c < columnCount(); ++c)
        for (int f = 0; f < rowCount(); ++f) {
            QTableWidgetItem* it = item(f, c);
            // Every cell of a fixed column is created (celda takes grid rows, hence the added
            // offset) and stripped of its flags. Existing cells that were fixed before get their
            // flags back.
            if (c < m_columnasFijas)
                celda(f + m_filasFijas, c)->setFlags(Qt::NoItemFlags);
            else if (it && it->flags() == Qt::NoItemFlags)
                it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
}

QTableWidgetItem* GrillaFlex::celda(int fila, int columna) {
    if (columna < 0 || columna >= columnCount()) return nullptr;
    // Any grid row above m_filasFijas is the header item, which aseguraTitulos guarantees.
    if (fila < m_filasFijas) return horizontalHeaderItem(columna);
    const int f = fila - m_filasFijas;
    if (f >= rowCount()) return nullptr;
    QTableWidgetItem* it = item(f, columna);
    // A missing cell is created with the column's alignment and the right flags. Rows past the end
    // give nullptr.
    if (!it) {
        it = new QTableWidgetItem;
        it->setTextAlignment(m_alineacion.value(columna));
        it->setFlags(columna < m_columnasFijas ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(f, columna, it);
    }
    return it;
}

const QTableWidgetItem& GrillaFlex::molde(int columna) {
    // Templates are built lazily, one per column. They are reset when the alignment or the columns
    // change, so a clone matches what celda would build.
    if (m_moldes.size() < static_cast<size_t>(columnCount())) m_moldes.resize(columnCount());
    std::unique_ptr<QTableWidgetItem>& m = m_moldes[columna];
    if (!m) {
        m = std::make_unique<QTableWidgetItem>(QString());
        m->setTextAlignment(m_alineacion.value(columna));
        m->setFlags(columna < m_columnasFijas ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    return *m;
}

const QTableWidgetItem* GrillaFlex::celdaLeida(int fila, int columna) const {
    if (columna < 0 || columna >= columnCount()) return nullptr;
    if (fila < m_filasFijas) return horizontalHeaderItem(columna);
    // The read path never creates a cell; a cell never written reads as null, which TextMatrix
    // turns into an empty string.
    return item(fila - m_filasFijas, columna);
}

QString GrillaFlex::TextMatrix(int fila, int columna) const {
    const QTableWidgetItem* it = celdaLeida(fila, columna);
    return it ? it->text() : QString();
}

void GrillaFlex::setTextMatrix(int fila, int columna, const QString& texto) {
    if (columna < 0 || columna >= columnCount()) return;
    const int f = fila - m_filasFijas;
    // Header rows, rows out of range and cells that already exist go through celda. Out of range,
    // celda gives null and nothing is written.
    if (f < 0 || f >= rowCount() || item(f, columna)) {
        if (QTableWidgetItem* it = celda(fila, columna)) it->setText(texto);
        return;
    }
    // A new cell gets its text before it joins the grid: one copy and one change notice, which
    // matters when a document fills thousands of cells.
    QTableWidgetItem* it = molde(columna).clone();
    it->setText(texto);
    setItem(f, columna, it);
}

void GrillaFlex::AddItem(const QString& textos) {
    const int fila = Rows();
    setRows(fila + 1);
    const QStringList partes = textos.split(QLatin1Char('\t'));
    // Parts beyond the last column are dropped. "A\tB\tC" on two columns fills A and B.
    for (int c = 0; c < partes.size() && c < columnCount(); ++c)
        setTextMatrix(fila, c, partes[c]);
}

void GrillaFlex::RemoveItem(int fila) {
    // The fixed row and rows out of range are never removed.
    if (fila >= m_filasFijas && fila < Rows()) removeRow(fila - m_filasFijas);
}

void GrillaFlex::Clear() {
    // Rows, columns, alignment and flags stay. Only the text and both colours are emptied, in the
    // header too.
    for (int c = 0; c < columnCount(); ++c) {
        horizontalHeaderItem(c)->setText(QString());
        for (int f = 0; f < rowCount(); ++f)
            if (QTableWidgetItem* it = item(f, c)) {
                it->setText(QString());
                it->setData(Qt::BackgroundRole, QVariant());
                it->setData(Qt::ForegroundRole, QVariant());
            }
    }
}

int GrillaFlex::Row() const {
    const int f = currentRow();
    // With no current cell, the first data row is reported.
    return f < 0 ? m_filasFijas : f + m_filasFijas;
}

void GrillaFlex::setRow(int fila) {
    // The row is clamped into the table, so a fixed or past-the-end row lands on the first or last
    // data row. With no rows, nothing changes.
    const int f = std::clamp(fila - m_filasFijas, 0, std::max(0, rowCount() - 1));
    // Passing marcaActual, instead of always selecting, keeps the cell unhighlighted when the grid
    // lacks the focus.
    if (rowCount() > 0) setCurrentCell(f, std::max(0, currentColumn()), marcaActual());
}

int GrillaFlex::Col() const {
    return std::max(0, currentColumn());
}

void GrillaFlex::setCol(int columna) {
    if (rowCount() > 0 && columna >= 0 && columna < columnCount())
        setCurrentCell(std::max(0, currentRow()), columna, marcaActual());
}

int GrillaFlex::ColWidth(int columna) const {
    // A hidden column reports width 0, and a width of 0 or less hides it, so the two calls
    // round-trip.
    return isColumnHidden(columna) ? 0 : columnWidth(columna);
}

void GrillaFlex::setColWidth(int columna, int ancho) {
    setColumnHidden(columna, ancho <= 0);
    if (ancho > 0) setColumnWidth(columna, ancho);
}

Qt::Alignment GrillaFlex::ColAlignment(int columna) const {
    return m_alineacion.value(columna);
}

void GrillaFlex::setColAlignment(int columna, Qt::Alignment alineacion) {
    if (columna < 0 || columna >= columnCount()) return;
    m_alineacion[columna] = alineacion;
    if (static_cast<size_t>(columna) < m_moldes.size()) m_moldes[columna].reset();
    for (int f = 0; f < rowCount(); ++f)
        if (QTableWidgetItem* it = item(f, columna)) it->setTextAlignment(alineacion);
}

int GrillaFlex::RowHeight(int fila) const {
    // The fixed row's height is the header's.
    return fila < m_filasFijas ? horizontalHeader()->height() : rowHeight(fila - m_filasFijas);
}

void GrillaFlex::setRowHeight(int fila, int alto) {
    if (fila < m_filasFijas)
        horizontalHeader()->setFixedHeight(alto);
    else
        QTableWidget::setRowHeight(fila - m_filasFijas, alto);
}

QColor GrillaFlex::CellBackColor(int fila, int columna) const {
    const QTableWidgetItem* it = celdaLeida(fila, columna);
    // A cell never created gives an invalid QColor.
    return it ? it->background().color() : QColor();
}

void GrillaFlex::setCellBackColor(int fila, int columna, const QColor& color) {
    if (QTableWidgetItem* it = celda(fila, columna)) it->setBackground(color);
}

QColor GrillaFlex::CellForeColor(int fila, int columna) const {
    const QTableWidgetItem* it = celdaLeida(fila, columna);
    return it ? it->foreground().color() : QColor();
}

void GrillaFlex::setCellForeColor(int fila, int columna, const QColor& color) {
    if (QTableWidgetItem* it = celda(fila, columna)) it->setForeground(color);
}

int GrillaFlex::TopRow() const {
    // The topmost visible table row, counted as a grid row. An empty grid gives the first data
    // row.
    const int f = rowAt(0);
    return (f < 0 ? 0 : f) + m_filasFijas;
}

void GrillaFlex::setTopRow(int fila) {
    // ScrollPerItem, set in the constructor, makes the scrollbar value a row index.
    verticalScrollBar()->setValue(fila - m_filasFijas);
}

QRect GrillaFlex::rectCelda(int fila, int columna) const {
    if (fila < m_filasFijas) {
        const QHeaderView* h = horizontalHeader();
        // The header rectangle is in the header's own coordinates and the cell rectangle in the
        // viewport's. Each is shifted by its widget's position, so both come out in grid
        // coordinates.
        return QRect(h->sectionViewportPosition(columna), 0, h->sectionSize(columna), h->height())
            .translated(h->geometry().topLeft());
    }
    const QRect r = visualRect(model()->index(fila - m_filasFijas, columna));
    return r.translated(viewport()->geometry().topLeft());
}

bool GrillaFlex::celdaCortada() const {
    const QRect r = rectCelda();
    // The cell is cut when its bottom reaches or passes the viewport's bottom edge.
    return r.bottom() >= viewport()->geometry().bottom();
}

void GrillaFlex::colocaEditor(QLineEdit& editor) {
    // The editor is a child of the viewport, so the grid rectangle is shifted back into viewport
    // coordinates. raise keeps it above the cells.
    if (editor.parentWidget() != viewport()) editor.setParent(viewport());
    editor.setGeometry(rectCelda().translated(-viewport()->geometry().topLeft()));
    editor.show();
    editor.raise();
}

namespace {
// Tab and Shift+Tab reach the owner's key-down hook before they move the focus on: true when the
// hook took the key.
bool tabuladorAlGancho(QEvent* evento, const TeclaAbajo& gancho) {
    if (evento->type() != QEvent::KeyPress || !gancho) return false;
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const bool tab = tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab;
    // Ctrl or Alt with Tab is left alone, as QWidget::event leaves it.
    if (!tab || (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) ||
        !gancho(tecla->key(), tecla->modifiers()))
        return false;
    evento->accept();
    return true;
}
} // namespace

bool GrillaFlex::event(QEvent* evento) {
    // QWidget::event moves the focus on Tab before keyPressEvent runs, so the hook must see Tab
    // here.
    return tabuladorAlGancho(evento, m_teclaAbajo) || QTableWidget::event(evento);
}

void GrillaFlex::keyPressEvent(QKeyEvent* evento) {
    // The hook sees every key first; true means it took the key.
    if (m_teclaAbajo && m_teclaAbajo(evento->key(), evento->modifiers())) {
        evento->accept();
        return;
    }
    const int caracter = SvcGui::caracterDeTecla(*evento);
    if (caracter != 0) {
        // The grid types nothing itself: a character is its owner's (usually to open the editor).
        if (m_teclaPulsada) m_teclaPulsada(caracter);
        evento->accept();
        return;
    }
    QTableWidget::keyPressEvent(evento);
}

// The current cell is drawn as current (selected) only while the grid has the focus: with the
// focus in another box, two controls would look current at once.
QItemSelectionModel::SelectionFlags GrillaFlex::marcaActual() const {
    return hasFocus() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Clear;
}

void GrillaFlex::focusInEvent(QFocusEvent* evento) {
    QTableWidget::focusInEvent(evento);
    // The selection was cleared when the focus left, so the current cell is selected again.
    if (currentIndex().isValid())
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
    emit focoRecibido();
}

void GrillaFlex::focusOutEvent(QFocusEvent* evento) {
    QTableWidget::focusOutEvent(evento);
    clearSelection();
}

void GrillaFlex::mousePressEvent(QMouseEvent* evento) {
    // A right click skips the base handling. It picks the cell under the mouse only when that cell
    // is enabled, so fixed columns, which carry no flags, are ignored.
    if (evento->button() != Qt::RightButton) {
        QTableWidget::mousePressEvent(evento);
        return;
    }
    evento->accept();
    const QModelIndex indice = indexAt(evento->position().toPoint());
    if (!indice.isValid() || !(indice.flags() & Qt::ItemIsEnabled)) return;
    setFocus(Qt::MouseFocusReason);
    setCurrentIndex(indice);
    // Reported in grid rows, like celdaDejada and celdaEntrada.
    emit clicDerecho(indice.row() + m_filasFijas, indice.column());
}

void GrillaFlex::currentChanged(const QModelIndex& actual, const QModelIndex& anterior) {
    QTableWidget::currentChanged(actual, anterior);
    // The cell left is signalled before the cell entered.
    if (anterior.isValid()) emit celdaDejada(anterior.row() + m_filasFijas, anterior.column());
    if (actual.isValid()) emit celdaEntrada(actual.row() + m_filasFijas, actual.column());
}

EditorCelda::EditorCelda(QWidget* padre)
    : QLineEdit(padre) {
    // Frameless and hidden until colocaEditor shows it over a cell.
    setFrame(false);
    hide();
}

bool EditorCelda::event(QEvent* evento) {
    return tabuladorAlGancho(evento, m_teclaAbajo) || QLineEdit::event(evento);
}

void EditorCelda::keyPressEvent(QKeyEvent* evento) {
    // Accepted first, so that a key the hook takes does not reach the grid behind it.
    evento->accept();
    if (m_teclaAbajo && m_teclaAbajo(evento->key(), evento->modifiers())) return;
    const int caracter = SvcGui::caracterDeTecla(*evento);
    if (caracter != 0 && m_teclaPulsada) {
        // The hook's answer decides the key: 0 swallows it; a different code of 32 or more is
        // inserted instead (for example, 65 for 'a' inserts 'A'); anything else lets the key
        // through unchanged.
        const int usar = m_teclaPulsada(caracter);
        if (usar == 0) return;
        if (usar != caracter && usar >= 32) {
            insert(QString(QChar(usar)));
            return;
        }
    }
    QLineEdit::keyPressEvent(evento);
    // Keys the line edit ignores (Up, Down, Escape, Enter) must not move the grid underneath.
    evento->accept();
}

void EditorCelda::focusInEvent(QFocusEvent* evento) {
    QLineEdit::focusInEvent(evento);
    emit focoRecibido();
}

void EditorCelda::focusOutEvent(QFocusEvent* evento) {
    QLineEdit::focusOutEvent(evento);
    emit focoPerdido();
}

int SvcGui::caracterDeTecla(const QKeyEvent& evento) {
    const int codigo = codigoTecla(evento.key());
    // Enter, Escape and Backspace are reported by code even though they print nothing. Delete is
    // never a character.
    if (codigo == 13 || codigo == 27 || codigo == 8) return codigo;
    if (evento.key() == Qt::Key_Delete) return 0;
    const QString texto = evento.text();
    if (texto.isEmpty() || (evento.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return 0;
    const char16_t c = texto.at(0).unicode();
    // Control characters and 127 give 0, as do keys with Ctrl or Alt.
    return c >= 32 && c != 127 ? c : 0;
}

int SvcGui::codigoTecla(int teclaQt) {
    // Maps a Qt key to a numeric code, 0 for keys not listed. Tab and Shift+Tab share 9.
    switch (teclaQt) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        break;
    }
    // F1 gives 112, and F12 gives 123.
    if (teclaQt >= Qt::Key_F1 && teclaQt <= Qt::Key_F24) return 112 + (teclaQt - Qt::Key_F1);
    // Qt's codes for 0–9 and A–Z are their ASCII values, 48–57 and 65–90, so they pass through
    // unchanged.
    if ((teclaQt >= Qt::Key_0 && teclaQt <= Qt::Key_9) || (teclaQt >= Qt::Key_A && teclaQt <= Qt::Key_Z))
        return teclaQt;
    return 0;
}
