#pragma once

#include <QDialog>
#include <QVariant>
#include <functional>

class FiltroConPausa;
class ModeloConsulta;
class QAbstractItemModel;
class QLabel;
class QLineEdit;
class QTableView;

// The sheet view: a table or view read-only, its rows fetched as they scroll into view, sorted
// by the database when a column title is clicked, narrowed by a filter box, exported to CSV.
// Enter in the filter goes to the rows it leaves; Escape closes the sheet. A table with a
// presentation registered (SvcGui::registraPresentacion) is headed and shown in its words (its
// CSV export keeps the columns' names and values). With a column to pick (permiteElegir), Enter
// or a double click on a row closes the sheet with that row's value.
class DialogoPlanilla : public QDialog {
    Q_OBJECT
public:
    // Throws ErrorEjecucion when `tabla` is not a plain table name or the database rejects it.
    DialogoPlanilla(const QString& tabla, const QString& titulo, QWidget* padre = nullptr);

    QLineEdit* filtro() const { return m_filtro; }
    QTableView* tabla() const { return m_tabla; }
    ModeloConsulta* modelo() const { return m_modelo; }
    // What the view shows: the query's rows with headings in words.
    QAbstractItemModel* presentacion() const { return m_presentacion; }
    // Enter or a double click on a row accepts the sheet with the row's value of `columna`.
    void permiteElegir(const QString& columna);
    QString elegido() const { return m_elegido; }
    // Runs the pending filter at once (it otherwise waits for a pause in the typing).
    void aplicaFiltro();
    // Writes the rows shown (filter and order included, every row, not only those fetched) to
    // `archivo`; failures are told to the operator. Returns true when the file was written.
    bool exportaCsv(const QString& archivo);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void pideArchivo();
    void elige(int fila);

    QString m_nombre;
    ModeloConsulta* m_modelo;
    QAbstractItemModel* m_presentacion;
    QLineEdit* m_filtro;
    QTableView* m_tabla;
    FiltroConPausa* m_pausa = nullptr;
    QString m_columnaElegida;
    QLabel* m_ayudaEleccion = nullptr;
    QString m_elegido;
};

namespace SvcGui {
// One CSV field: quoted (quotes doubled) when it holds the separator, a quote or a line break.
QString campoCsv(const QString& valor, QChar separador);
// How the sheet of one table heads its columns and shows their values in words.
struct PresentacionDeTabla {
    std::function<QString(const QString& columna)> titulo;
    std::function<QVariant(const QString& columna, const QVariant& valor)> valor;
};
// Registered by the table's own document (the table's name compared without case).
void registraPresentacion(const QString& tabla, PresentacionDeTabla presentacion);
} // namespace SvcGui
