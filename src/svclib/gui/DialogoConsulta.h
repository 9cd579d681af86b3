#pragma once

#include <QDialog>

class FiltroConPausa;
class ModeloConsulta;
class QLineEdit;
class QTableView;

// The pick list: the rows of a query, a filter box that narrows them as the operator types,
// Enter or a double click picks the current row, Escape leaves. The focus starts in the filter;
// Down moves into the list, and typing in the list goes on in the filter.
class DialogoConsulta : public QDialog {
    Q_OBJECT
public:
    // Throws ErrorEjecucion when the database rejects `sql`.
    DialogoConsulta(const QString& sql, const QString& campo, const QString& titulo,
                    QWidget* padre = nullptr);

    // The value of column `campo` of the row picked; empty until one is.
    QString valorElegido() const { return m_valor; }
    QLineEdit* filtro() const { return m_filtro; }
    QTableView* lista() const { return m_lista; }
    ModeloConsulta* modelo() const { return m_modelo; }
    // Runs the pending filter at once (it otherwise waits for a pause in the typing).
    void aplicaFiltro();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void elige();
    void entraEnLista();

    ModeloConsulta* m_modelo;
    QLineEdit* m_filtro;
    QTableView* m_lista;
    FiltroConPausa* m_pausa = nullptr;
    int m_columnaCampo = -1;
    QString m_valor;
};
