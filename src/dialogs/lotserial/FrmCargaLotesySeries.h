#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class ClsCmnCptes;
class EditorCelda;
class GrillaFlex;
class QLabel;
class QPushButton;
class QToolBar;

// The lot and serial numbers of one document row. Entry mode: one grid row per unit coming in,
// where the operator types its serial and/or lot. Outgoing mode (EsConsultaDeSerieLote): one
// grid row per lot/serial balance of the article in the deposit, where the operator types how
// many units to take. The caller sets the members, calls CargaDatos, then shows the dialog (or
// calls CmdAceptar_Click itself) and reads Series, Lotes and Cantidad once it is hidden.
class FrmCargaLotesySeries : public QDialog {
    Q_OBJECT
public:
    explicit FrmCargaLotesySeries(QWidget* padre = nullptr);
    ~FrmCargaLotesySeries() override;

    QString Deposito;
    bool MostrarForm = true;
    bool EsConsultaDeSerieLote = false;
    bool EsSerie = false;
    bool EsLote = false;
    bool EsSerieYLote = false;
    double Cantidad = 0;
    QString DepositoSaldo;
    QString Articulo;
    QString ArticuloDescripcion;
    QString SeriesAnteriores;
    QString LotesAnteriores;
    QString Series;
    QString Lotes;

    void CargaDatos();
    void CompletaTodoIgual();
    void CompletaCantidades();

    // Validates the editor's text as the field it holds; sets HayError when it is refused.
    void CampoValida();
    double SumaFilas(int MenosCual);
    bool ValidaCantidadCantidadPedida();
    void CmdAceptar_Click();
    void CmdCancelar_Click();

    bool hayError() const { return HayError; }
    GrillaFlex* grilla() const { return MSFlexGrid1; }
    EditorCelda* editor() const { return TxtEdit; }
    QLabel* etiquetaArticulo() const { return lblArticulo; }

protected:
    void reject() override;

private:
    void armaVentana();
    void InicializaGrid();
    void VerificaAnteriores();
    void cargaStock();
    void aplicaAnteriores();
    void llenaColumna(int columna, const QString& lista);

    // Cell editing.
    void Text_Propiedades(int columna);
    int MsflexGridEdt(int caracter);
    bool teclaDelEditor(int tecla);
    void EditKeyCode(int codigo);
    void guardaEditor(int fila, int columna);
    void bajaSiCortada();
    void llenaHaciaAbajo(bool conValor);
    bool validaCantidad(const QString& valor);
    void rechaza(const QString& mensaje);

    // Acceptance.
    bool concilia();
    QString listaDeColumna(int columna) const;
    QString listaDeClaves() const;

    ClsCmnCptes& servicios();

    QLabel* lblArticulo;
    QToolBar* Toolbar1;
    GrillaFlex* MSFlexGrid1;
    EditorCelda* TxtEdit;
    QPushButton* CmdAceptar;
    QPushButton* CmdCancelar;
    std::unique_ptr<ClsCmnCptes> m_servicios;
    bool HayError = false;
};
