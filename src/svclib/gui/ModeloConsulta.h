#pragma once

#include <QSqlQueryModel>

// The rows of a query on the session's connection, fetched as they scroll into view. Filtering
// and sorting never load the rows: each runs the query again, wrapped as a subquery, with a
// LIKE condition on every column and an ORDER BY, so the database does the work. A text column
// whose values are all dates written dd/MM/yyyy sorts by date, not as text.
class ModeloConsulta : public QSqlQueryModel {
    Q_OBJECT
public:
    explicit ModeloConsulta(QObject* padre = nullptr);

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

    // The column called `nombre`, compared without regard to case; -1 when there is none.
    int columna(const QString& nombre) const;
    // The statement that gives the rows shown, in the database's dialect.
    QString sentencia() const;

private:
    void ejecuta();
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
};

namespace SvcGui {
// A value as shown and exported: decimals in the regional form, no grouping; others as they are.
QString textoRegional(const QVariant& valor);
} // namespace SvcGui
