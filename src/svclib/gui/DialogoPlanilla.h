#pragma once

#include <QDialog>

class FiltroConPausa;
class ModeloConsulta;
class QLineEdit;
class QTableView;

// The sheet view: a table or view read-only, its rows fetched as they scroll into view, sorted
// by the database when a column title is clicked, narrowed by a filter box, exported to CSV.
// Enter in the filter goes to the rows it leaves; Escape closes the sheet.
class DialogoPlanilla : public QDialog {
    Q_OBJECT
public:
    // Throws ErrorEjecucion when `tabla` is not a plain table name or the database rejects it.
    DialogoPlanilla(const QString& tabla, const QString& titulo, QWidget* padre = nullptr);

    QLineEdit* filtro() const { return m_filtro; }
    QTableView* tabla() const { return m_tabla; }
    ModeloConsulta* modelo() const { return m_modelo; }
    // Runs the pending filter at once (it otherwise waits for a pause in the typing).
    void aplicaFiltro();
    // Writes the rows shown (filter and order included, every row, not only those fetched) to
    // `archivo`; failures are told to the operator. Returns true when the file was written.
    bool exportaCsv(const QString& archivo);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void pideArchivo();

    QString m_nombre;
    ModeloConsulta* m_modelo;
    QLineEdit* m_filtro;
    QTableView* m_tabla;
    FiltroConPausa* m_pausa = nullptr;
};

namespace SvcGui {
// One CSV field: quoted (quotes doubled) when it holds the separator, a quote or a line break.
QString campoCsv(const QString& valor, QChar separador);
} // namespace SvcGui
