#pragma once

#include <QLineEdit>
#include <QTableWidget>
#include <functional>
#include <memory>
#include <vector>

// Key hooks shared by the grid and its cell editor. A key-down hook gets the Qt key and the
// modifiers and returns true to swallow the key (nothing else happens with it); Tab and
// Shift+Tab (Qt::Key_Backtab) reach it too, and move the focus as usual when not swallowed. A key-press hook
// gets the typed character as a code (13 Enter, 27 Escape, 8 Backspace, 32 Space, else the
// character's Unicode value) and returns the character to use instead: the same one to let it
// through, another one to replace it, 0 to drop it.
using TeclaAbajo = std::function<bool(int tecla, Qt::KeyboardModifiers modificadores)>;
using TeclaPulsada = std::function<int(int caracter)>;

// A flexible grid: the title row and the fixed columns are drawn as fixed, the cells show text
// only and are never edited in place by the grid itself; its owner lays an EditorCelda over the
// current cell and decides what every key does.
//
// Every row number of this interface counts the title row: with FixedRows() 1 (the default),
// row 0 is the title row (kept in view while the rows scroll) and rows 1.. Rows()-1 hold data.
// FixedRows() is 0 or 1. Fixed columns are real columns, drawn like titles, that the keyboard and
// the mouse skip; code may still make one current with setCol().
class GrillaFlex : public QTableWidget {
    Q_OBJECT
public:
    explicit GrillaFlex(QWidget* padre = nullptr);

    int Rows() const { return rowCount() + m_filasFijas; }
    void setRows(int filas);
    int Cols() const { return columnCount(); }
    void setCols(int columnas);
    int FixedRows() const { return m_filasFijas; }
    void setFixedRows(int filas);
    int FixedCols() const { return m_columnasFijas; }
    void setFixedCols(int columnas);

    QString TextMatrix(int fila, int columna) const;
    void setTextMatrix(int fila, int columna, const QString& texto);
    // The current cell's text.
    QString Text() const { return TextMatrix(Row(), Col()); }
    void setText(const QString& texto) { setTextMatrix(Row(), Col(), texto); }
    // Appends a row; tabs separate the texts of its cells.
    void AddItem(const QString& textos);
    void RemoveItem(int fila);
    // Empties every cell, titles included, and drops cell colours; keeps rows, columns and widths.
    void Clear();

    // The current cell. With no data row, Row() is FixedRows(). A row below FixedRows() is taken
    // as the first data row: the title row is never current.
    int Row() const;
    void setRow(int fila);
    int Col() const;
    void setCol(int columna);

    // Widths in pixels; 0 hides the column.
    int ColWidth(int columna) const;
    void setColWidth(int columna, int ancho);
    Qt::Alignment ColAlignment(int columna) const;
    void setColAlignment(int columna, Qt::Alignment alineacion);
    int RowHeight(int fila) const;
    void setRowHeight(int fila, int alto);

    // Cell colours: of the current cell, or of a given one. An unset colour reads as invalid.
    QColor CellBackColor() const { return CellBackColor(Row(), Col()); }
    QColor CellBackColor(int fila, int columna) const;
    void setCellBackColor(const QColor& color) { setCellBackColor(Row(), Col(), color); }
    void setCellBackColor(int fila, int columna, const QColor& color);
    QColor CellForeColor() const { return CellForeColor(Row(), Col()); }
    QColor CellForeColor(int fila, int columna) const;
    void setCellForeColor(const QColor& color) { setCellForeColor(Row(), Col(), color); }
    void setCellForeColor(int fila, int columna, const QColor& color);

    // First data row in view, and scrolling to make another one first.
    int TopRow() const;
    void setTopRow(int fila);
    void setRedraw(bool redibuja) { setUpdatesEnabled(redibuja); }

    // Geometry of a cell (the current one by default) in the grid's own coordinates.
    QRect rectCelda() const { return rectCelda(Row(), Col()); }
    QRect rectCelda(int fila, int columna) const;
    // True when the current cell's bottom lies below the visible area.
    bool celdaCortada() const;
    // Lays `editor` exactly over the current cell and shows it. The editor becomes a child of the
    // grid's viewport, so it moves with the cells when they scroll.
    void colocaEditor(QLineEdit& editor);

    void alTeclaAbajo(TeclaAbajo hook) { m_teclaAbajo = std::move(hook); }
    void alTeclaPulsada(TeclaPulsada hook) { m_teclaPulsada = std::move(hook); }

    // Gives the focus to the next (or previous) box of the window in tab order, as Tab would.
    void salePorTabulacion(bool adelante) { focusNextPrevChild(adelante); }

signals:
    void focoRecibido();
    // A right click on a cell, after that cell became the current one.
    void clicDerecho(int fila, int columna);
    // Emitted after the current cell changed: first the cell left, then the cell entered.
    void celdaDejada(int fila, int columna);
    void celdaEntrada(int fila, int columna);
    void clic();
    void dobleClic();

protected:
    bool event(QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void currentChanged(const QModelIndex& actual, const QModelIndex& anterior) override;
    void keyboardSearch(const QString&) override {}

private:
    QItemSelectionModel::SelectionFlags marcaActual() const;
    QTableWidgetItem* celda(int fila, int columna);
    const QTableWidgetItem& molde(int columna);
    const QTableWidgetItem* celdaLeida(int fila, int columna) const;
    void marcaFijas();
    void aseguraTitulos();

    int m_filasFijas = 1;
    int m_columnasFijas = 0;
    QList<Qt::Alignment> m_alineacion;
    // Per column, a text cell with the column's alignment and flags: a new cell is a copy of it.
    std::vector<std::unique_ptr<QTableWidgetItem>> m_moldes;
    TeclaAbajo m_teclaAbajo;
    TeclaPulsada m_teclaPulsada;
};

// The text box laid over a grid cell while it is edited. Its owner handles its keys through the
// hooks; every key ends here, so nothing falls through to the grid beneath it. Tab and Shift+Tab
// (Qt::Key_Backtab) reach the key-down hook too; when it does not swallow them they move the
// focus as usual.
class EditorCelda : public QLineEdit {
    Q_OBJECT
public:
    explicit EditorCelda(QWidget* padre = nullptr);

    void alTeclaAbajo(TeclaAbajo hook) { m_teclaAbajo = std::move(hook); }
    void alTeclaPulsada(TeclaPulsada hook) { m_teclaPulsada = std::move(hook); }

signals:
    void focoRecibido();
    void focoPerdido();

protected:
    bool event(QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;

private:
    TeclaAbajo m_teclaAbajo;
    TeclaPulsada m_teclaPulsada;
};

namespace SvcGui {
// The character code a key press types (see TeclaPulsada), 0 when it types none.
int caracterDeTecla(const QKeyEvent& evento);
// The classic key code of a Qt key (13 Enter, 27 Escape, 38 Up, 40 Down, 9 Tab, 112 F1...),
// for owners whose rules are written with those codes; 0 for keys without one.
int codigoTecla(int teclaQt);
} // namespace SvcGui
