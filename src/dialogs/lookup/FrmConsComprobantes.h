#pragma once

#include "ConsultaDeComprobantes.h"
#include "svclib/Recordset.h"

#include <QDialog>
#include <QString>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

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

    void CmdAceptar_Click();
    void CmdCancelar_Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void reject() override;

private:
    void Encolumnar();
    void llenaLista(const QString& sql);
    // Adds up to `maximo` more rows of the open query to the list (all with -1).
    void agregaFilas(int maximo);
    void agregaSiAlFinal();
    void ordenaPorColumna(int columna);
    void descarga();

    QTreeWidget* ListView1;
    QPushButton* CmdAceptar;
    QPushButton* CmdCancelar;
    // The query stays open while rows remain to be shown: a long list opens with its first rows
    // and takes the next ones as the operator scrolls to them, sorts or goes to the end.
    Recordset m_rs;
    ConsultaDeComprobantes::Lectura m_lectura;
    bool m_pendiente = false;
    bool m_usaReferencia = false;
    Qt::SortOrder m_orden = Qt::AscendingOrder;
};
