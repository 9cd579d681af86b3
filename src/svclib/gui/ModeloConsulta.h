#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

#include "svclib/ErrorEjecucion.h"
#include "svclib/Recordset.h"

#include <optional>

class Conexion;

// Pages of rows kept in memory: the first page always, and besides it the `retenidas` most
// recently used; the others are dropped, to be read again when they are needed.
template <typename Fila> class PaginasRecientes {
public:
    using Pagina = QList<Fila>;
    explicit PaginasRecientes(int retenidas)
        : m_retenidas(retenidas) {}

    void vacia() {
        m_paginas.clear();
        m_usadas.clear();
    }
    bool guardada(int pagina) const { return m_paginas.contains(pagina); }
    void guarda(int pagina, Pagina filas) {
        m_paginas.insert(pagina, std::move(filas));
        if (pagina == 0) return;
        m_usadas.removeOne(pagina);
        m_usadas << pagina;
        while (m_usadas.size() > m_retenidas)
            m_paginas.remove(m_usadas.takeFirst());
    }
    // The row `fila` of a page, its page read with `lee(pagina)` when it is not kept; nullptr
    // beyond the page's rows or when reading fails (a view cannot be told: the row shows blank).
    template <typename Lee> const Fila* fila(int pagina, int fila, Lee&& lee) {
        auto it = m_paginas.constFind(pagina);
        if (it == m_paginas.constEnd()) {
            try {
                guarda(pagina, lee(pagina));
            } catch (const ErrorEjecucion&) {
                return nullptr;
            }
            it = m_paginas.constFind(pagina);
        } else if (pagina != 0 && m_usadas.last() != pagina) {
            m_usadas.removeOne(pagina);
            m_usadas << pagina;
        }
        return fila < it->size() ? &it->at(fila) : nullptr;
    }

private:
    int m_retenidas;
    QHash<int, Pagina> m_paginas;
    QList<int> m_usadas; // pages besides the first, least recently used first
};

// The rows of a query on the session's connection, fetched as they scroll into view. Filtering
// and sorting never load the rows: each runs the query again, wrapped as a subquery, with a
// LIKE condition on every column and an ORDER BY, so the database does the work. A text column
// whose values are all dates written dd/MM/yyyy sorts by date, not as text.
// Memory stays flat however far the operator scrolls: rows are kept in pages, the first page and
// the most recently used ones only; a page dropped is read again when it comes back into view.
// The first page after opening, filtering or sorting is read with a LIMIT, so a sort shows its
// first screen as soon as the engine has it; the rest of the rows come from one cursor opened
// when the operator scrolls past it. Everything runs on the browsing connection, which has one
// unread result at most: the cursor is let go before any other statement is sent there (a page
// read again, a filter, an export), and opened again where it was when more rows are needed.
class ModeloConsulta : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloConsulta(QObject* padre = nullptr);
    ~ModeloConsulta() override;
    ModeloConsulta(const ModeloConsulta&) = delete;
    ModeloConsulta& operator=(const ModeloConsulta&) = delete;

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
    void sueltaCursor();
    void abreCursor();
    QString sentenciaLimitada(int limite, qint64 desde) const;
    QString ordenSql() const;
    QList<QVariantList> leePagina(int pagina) const;
    const QVariantList* fila(int fila) const;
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
    // The cursor that reads on from row m_filas; opened on the first fetchMore, let go before
    // any other statement of its connection.
    std::optional<Recordset> m_cursor;
    bool m_primeraReleida = false; // the cursor read the first page again (once per query)
    Conexion* m_conexionCursor = nullptr;
    std::weak_ptr<bool> m_vidaConexion;
    int m_cesion = 0;
    mutable PaginasRecientes<QVariantList> m_paginas{PaginasRetenidas};
};

namespace SvcGui {
// A value as shown and exported: decimals in the regional form, no grouping; others as they are.
QString textoRegional(const QVariant& valor);
// The key that orders a text column of dates written dd/MM/yyyy by day (yyyyMMdd), in the
// session's dialect.
QString claveDeFecha(const QString& columna);
} // namespace SvcGui
