#pragma once

#include "ConsultaDeComprobantes.h"
#include "svclib/gui/ModeloConsulta.h"

#include <QAbstractTableModel>
#include <QList>

// The rows of the document lookup, read from the session's connection a page at a time, each
// page a statement with a LIMIT read to its end (no result stays open). Sorting by a column
// sends the ORDER BY of what that column shows to the database and reads its first page only.
// Memory stays flat however far the operator goes: the first page and the most recently used
// ones are kept; a page dropped is read again when it comes back into view.
class ModeloComprobantes : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloComprobantes(QObject* padre = nullptr);

    // `sentencia` is one of ConsultaDeComprobantes::sentencia(), in the program's T-SQL, ending in
    // its ORDER BY. Reads the first page; throws ErrorEjecucion when the database rejects it.
    void abre(const QString& tc, const QString& sentencia,
              const QList<ConsultaDeComprobantes::Encabezado>& enc);
    // The rows ordered by what `columna` shows; rows of equal values keep the statement's order.
    // Reads the first page; throws like abre().
    void ordena(int columna, Qt::SortOrder orden);
    // Learns how many rows there are (one count), so the last one can be shown without reading
    // those before it. Throws like abre().
    void conoceTodas();
    // Drops every row.
    void vacia();

    // The row's values as the list shows them; empty beyond the rows known.
    ConsultaDeComprobantes::Fila fila(int fila) const;

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    // Looks among the rows in memory only (type-ahead uses it): a search that missed would
    // otherwise read every page of the list.
    QModelIndexList match(const QModelIndex& inicio, int rol, const QVariant& valor, int cuantas = 1,
                          Qt::MatchFlags banderas = Qt::MatchFlags(Qt::MatchStartsWith |
                                                                   Qt::MatchWrap)) const override;
    // Whether rows follow the known ones, and reading their next page. The list asks for it when
    // the operator scrolls near the end: a view told it could fetch more would fetch a second page
    // on every layout, doubling the work of each sort.
    bool hayMas() const { return !m_completa; }
    void leeMas();

    // The statement of the first page of the rows shown, as sent.
    QString sentenciaPrimeraPagina() const { return sentenciaPagina(0); }
    // Rows read from the database since the last abre() or ordena().
    qint64 filasLeidas() const { return m_leidas; }

    static constexpr int FilasPorPagina = 256;
    static constexpr int PaginasRetenidas = 32;

private:
    using Pagina = QList<ConsultaDeComprobantes::Fila>;
    QString sentenciaPagina(int pagina) const;
    Pagina leePagina(int pagina) const;
    void leePrimera();
    const ConsultaDeComprobantes::Fila* buscaFila(int fila) const;

    QString m_tc;
    QString m_cuerpo;    // the statement without its ORDER BY, in the session's dialect
    QString m_ordenBase; // its ORDER BY
    QString m_orden;     // the ORDER BY of the rows shown
    QStringList m_titulos;
    int m_columnas = 0;
    ConsultaDeComprobantes::Lectura m_lectura;
    bool m_conLectura = false;

    int m_filas = 0;        // rows known
    bool m_completa = true; // no rows beyond m_filas
    mutable qint64 m_leidas = 0;
    mutable PaginasRecientes<ConsultaDeComprobantes::Fila> m_paginas{PaginasRetenidas};
};
