#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

// The rows of a query on the session's connection, fetched as they scroll into view. Filtering
// and sorting never load the rows: each runs the query again, wrapped as a subquery, with a
// LIKE condition on every column and an ORDER BY, so the database does the work. A text column
// whose values are all dates written dd/MM/yyyy sorts by date, not as text.
// Memory stays flat however far the operator scrolls: rows are kept in pages, the first page and
// the most recently used ones only; a page dropped is read again when it comes back into view.
// The first page after opening, filtering or sorting is read with a LIMIT, so a sort shows its
// first screen as soon as the engine has it; the rest of the rows come from one cursor opened
// when the operator scrolls past it.
class ModeloConsulta : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloConsulta(QObject* padre = nullptr);
    ~ModeloConsulta() override;

    // `consulta` is the program's T-SQL. Throws ErrorEjecucion when the database rejects it.
    void abre(const QString& consulta);
    // Rows where some column contains `texto` (empty: every row). Throws like abre().
    void filtra(const QString& texto);
    // Leaves out the rows whose text in `columna` is blank (a pick list's value). Throws like abre().
    void exigeValor(int columna);
    // Column -1 drops the order. Throws like abre().
    void ordena(int columna, Qt::SortOrder orden);
    void sort(int columna, Qt::SortOrder orden) override { ordena(columna, orden); }
    // Numbers are shown in the regional form, without grouping, right-aligned.
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    // Rows read so far (more follow through fetchMore while canFetchMore).
    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& padre = {}) const override;
    void fetchMore(const QModelIndex& padre = {}) override;
    // The columns of the rows shown, with their types as the driver reports them.
    QSqlRecord record() const { return m_registro; }
    // Rows kept in memory per page, and pages kept besides the first.
    static constexpr int FilasPorPagina = 256;
    static constexpr int PaginasRetenidas = 32;

    // The column called `nombre`, compared without regard to case; -1 when there is none.
    int columna(const QString& nombre) const;
    // The statement that gives the rows shown, in the database's dialect.
    QString sentencia() const;

private:
    void ejecuta();
    QString sentenciaLimitada(int limite, qint64 desde) const;
    QString ordenSql() const;
    QList<QVariantList> leePagina(int pagina) const;
    const QVariantList* fila(int fila) const;
    void guarda(int pagina, QList<QVariantList> filas) const;
    QString condicion() const;
    bool esColumnaDeFechas(int columna) const;
    bool esTexto(int columna) const;

    QString m_base;
    QStringList m_columnas;
    QString m_filtro;
    int m_columnaOrden = -1;
    bool m_ordenPorFecha = false;
    int m_columnaExigida = -1;
    Qt::SortOrder m_orden = Qt::AscendingOrder;
    QHash<int, bool> m_esFecha; // per column, once per query opened

    QSqlRecord m_registro;
    int m_filas = 0;         // rows known
    bool m_completa = false; // the last row has been read
    // The cursor that reads on from row m_filas; opened on the first fetchMore.
    std::unique_ptr<QSqlQuery> m_cursor;
    mutable QHash<int, QList<QVariantList>> m_paginas;
    mutable QList<int> m_usadas; // pages besides the first, least recently used first
};

namespace SvcGui {
// A value as shown and exported: decimals in the regional form, no grouping; others as they are.
QString textoRegional(const QVariant& valor);
} // namespace SvcGui
