#pragma once

#include "ConsultaDeComprobantes.h"

#include <QDialog>
#include <QString>

class ModeloComprobantes;
class QPushButton;
class QTreeView;

// "Consulta de Comprobantes": the operator picks one document of a type from a list. The caller
// sets TC and Filtro, calls Form_Load (which queries and fills the list), shows the dialog and
// reads the results once it is hidden.
class FrmConsComprobantes : public QDialog {
    Q_OBJECT
public:
    explicit FrmConsComprobantes(QWidget* padre = nullptr);

    QString Filtro;
    QString TC;
    QString NroComprobante;
    QString IdComplemento;
    QString Proveedor;

    // Replaces a pending form of TC by its type, sets the headings and fills the list. Database
    // failures propagate to the caller.
    void Form_Load();
    bool esPendiente() const { return m_pendiente; }
    ModeloComprobantes* modelo() const { return m_modelo; }

    void CmdAceptar_Click();
    void CmdCancelar_Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void reject() override;

private:
    void Encolumnar();
    void eligePrimera();
    void leeSiAlFinal();
    void ordenaPorColumna(int columna);
    void descarga();

    // The list reads only the rows it shows: a long list opens with its first page, takes the
    // next ones as the operator scrolls to them, and a sort is done by the database.
    ModeloComprobantes* m_modelo;
    QTreeView* ListView1;
    QPushButton* CmdAceptar;
    QPushButton* CmdCancelar;
    QList<ConsultaDeComprobantes::Encabezado> m_columnas;
    bool m_pendiente = false;
    bool m_usaReferencia = false;
    Qt::SortOrder m_orden = Qt::AscendingOrder;
};
