#pragma once

#include "datos/OrdenOP.h"
#include "svclib/Recordset.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <optional>

class QLabel;
class QLineEdit;
class EditorCelda;
class Manejador;
class GrillaFlex;
class UtilCrv;

// The production-order window: one order at a time, typed in the header boxes `txtfields`
// and the destination grid, saved to V_MV_OPHarina. The session must be open before it is
// built (main runs IniciaSesion first).
class FrmOPHarina : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmOPHarina(QWidget* parent = nullptr);
    ~FrmOPHarina() override;

    // Window-level state. The three mode flags say what a save of the order on screen does; at
    // most one is set, and they change only through ponModo.
    QString NombreTabla;
    Recordset RsTabla;
    bool ModoNuevo = false;
    bool ModoAnular = false;
    bool ModoModificar = false;
    std::optional<bool> HayError; // not set until the first validation
    bool Grabando = false;
    bool OrdenAnulada = false;
    QWidget* ControlActivo = nullptr;
    QString FechaElegida;
    // The identification the window last proposed for a new order.
    QString IdPropuesta;

    enum class Modo { Ninguno, Nuevo, Modificar, Anular };
    Q_ENUM(Modo)
    void ponModo(Modo modo);
    // The window's state in one read.
    struct Estado {
        Modo modo = Modo::Ninguno;
        std::optional<bool> hayError;
        bool grabando = false;
        // The order on screen: its identification and state (none in header entry). Saving and
        // annulling act on it, whatever the boxes say meanwhile.
        QString id;
        std::optional<Orden::Estado> orden;
    };
    Estado estado() const;

    // The two conversions between the screen and an order: the order the boxes and the grid
    // hold, as typed; and an order's data put into them (identification and issue date apart),
    // each step under `h` when given.
    Orden ordenEnPantalla() const;
    void muestraOrden(const Orden& orden, Manejador* h);

    QList<QLineEdit*> txtfields;
    // Places in `txtfields` of the boxes, for what reads them on every keystroke (the totals, the
    // silos, the order on screen); checked against the boxes' names where they are made.
    static constexpr int kCajaSucursal = 0;
    static constexpr int kCajaNumero = 1;
    static constexpr int kCajaLetra = 2;
    static constexpr int kCajaFecha = 3;
    static constexpr int kCajaDiaMolienda = 4;
    static constexpr int kCajaTipoDeHarina = 5;
    static constexpr int kCajaCantidad = 6;
    static constexpr int kCajaDiaMezcla = 7;
    static constexpr int kCajaTipoTrigo = 8;
    static constexpr int kCajaCantidadTrigo = 9;
    static constexpr int kCajaPrimerSilo = 10; // CantidadSilo1 to 4, then PorcSilo1 to 4
    static constexpr int kCajaObservaciones = 18;
    UtilCrv* UtilCrv1 = nullptr;
    GrillaFlex* MSFlexGrid1 = nullptr;
    EditorCelda* TxtEdit = nullptr;

    // The header box bound to `campo` (any case); nullptr when none.
    QLineEdit* caja(const QString& campo) const;

    // Record and start-up.
    void Inicializa();
    // False when a lock on the table was waited for and the operator gave up.
    bool AbrirRecordset(const QString& tabla);

    // Toolbar commands and states.
    void UtilCrv1_click(const QString& clave);
    void DetalleOn(bool on);
    void ImprimirOrden();
    // REPORTE: the order on screen as stored, saved first when the operator says so.
    void imprimeOrdenEnPantalla();
    void Form_Unload(int cancel);
    // COPIAR: the order on screen becomes a new order under the next identification, every box
    // and destination kept, dated today, unsaved.
    void copiaOrden();
    // PLANILLA's pick: the stored order `id` on screen (asking first about unsaved changes).
    void abreOrden(const QString& id);

    // Numbering.
    void Obtener_Nro_OP(QString& sucursal, QString& numero, QString& letra);
    void AsignaNroComprobante();
    bool IsOPValida(const QString& numero);

    // Saving and loading.
    // True when the order was written (or there was nothing to write).
    bool ActualizarDatos();
    void AsignarDatos();

    // Validation.
    void CampoValida(QLineEdit* caja);
    bool Datosvalidos();
    // True when the order open on screen differs from what it was when it was opened.
    bool hayCambios() const;

    // Header navigation and look-ups.
    void txtfields_GotFocus(int index);
    void txtfields_LostFocus(int index);
    void txtfields_KeyDown(int index, int keyCode, Qt::KeyboardModifiers shift);
    void txtfields_MouseDown(int index, Qt::MouseButton button);
    void CmdConsultar();

    // Destination grid.
    void InicializaGrids();
    void TextPropiedades(QLineEdit* texto, int columna);
    QString textoCelda(int fila, int columna) const;
    void ponCelda(int fila, int columna, const QString& texto);
    void MsflexGridEdt(int keyAscii);
    void EditKeyCode(int keyCode);
    void MSFlexGrid1_GotFocus();
    void MSFlexGrid1_LeaveCell(int fila, int columna);
    void MSFlexGrid1_EnterCell();
    void MSFlexGrid1_Click();
    void MSFlexGrid1_KeyPress(int keyAscii);
    void TxtEdit_GotFocus();
    // True when the key ended the edit (the editor does nothing more with it).
    bool TxtEdit_KeyDown(int keyCode);
    int TxtEdit_KeyPress(int keyAscii);
    // Tab and Shift+Tab in the editor: the edit ends as with Enter, then the next (previous)
    // editable cell, or the next (previous) box once past the grid's last (first) cell.
    bool tabulaEditor(bool adelante);
    void borraCelda();                               // Delete: the current cell (a client code with its name)
    void quitaDestino();                             // Ctrl+Delete: the current row; the rows below move up
    void eligeClienteEnCelda(const QString& codigo); // the client look-up's pick
    void primeraCeldaDestino();
    // The save check of the destinations: a code that is no client, a quantity without one.
    bool destinosValidos();
    double ObtieneCantidadAnterior(const QString& idArticuloPT, const QString& tc, const QString& sucNroLetra,
                                   const QString& complemento);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    QWidget* armaCabecera();
    QWidget* armaGrilla();
    void creaCajas();
    void agregaComando(const QString& clave, const QString& texto, const QKeySequence& atajo);
    void ordenTabulacion();
    void pinta(QWidget* w, unsigned colorBGR);
    void validaIdentificacion();
    void calculoCruzadoSilo(int index);
    void propuestaSilo(int index);
    void validaCliente(QLineEdit* editor);
    void validaNumero(QLineEdit* caja);
    QString nombreDeCampo(const QLineEdit* caja) const;
    Orden cantidadesEnPantalla() const;
    static QString motivoNumero(const QString& texto, const QString& nombre);
    static QString textoNumero(const QString& texto);
    void pruebaCantidadesSilos();
    void pruebaPorcentajesSilos();
    void validaNumerosSilos(const QString& prefijo);
    void pintaSilos(const QString& prefijo, bool bien);
    int indiceDe(const QObject* objeto) const;
    QString textoDe(const QString& campo) const;
    void ponTexto(const QString& campo, const QString& texto);
    void aplicaSwitches(bool on);
    QString identificacion() const;
    bool anula(const QString& id);
    void ordenGanadaPorOtro(const QString& id);
    void cargaDestino(const Orden::Destino& destino, int fila);
    void conectaGrilla();
    void anchosGrilla();
    void refrescaSwitchConsulta();
    void desplazaSiCortada();
    void confirmaEdicion(int fila, int columna, bool avisa = true);
    void tabulaGrilla(bool adelante);
    QStringList fotoDeLaOrden() const;
    bool descartaCambios();
    QString identificacionNormal() const;
    bool identificacionEsLaDeLaOrden(const QString& accion);
    bool grabaOrden();
    void anulaOrdenEnPantalla();
    void imprimeOrden(const QString& identificacion);
    void restauraIdentificacion();
    void conectaSilos();
    void porcentajeDesdeCantidad(int silo);
    void cantidadDesdePorcentaje(int silo);
    bool porcentajesSiguenCantidades() const;
    void validaFecha(QLineEdit* caja, const QString& texto, bool requerida);
    QLabel* etiquetaTotal(const QString& nombre);
    void conectaTotales();
    void actualizaTotales();
    bool ponCodigoCliente(int fila, const QString& codigo);
    bool teclaEnGrilla(int tecla, Qt::KeyboardModifiers modificadores);
    void consultaDesdeCelda(int columna);

    // The order on screen (see Estado): empty when none.
    QString m_idEnPantalla;
    bool m_anuladaEnPantalla = false;
    QHash<QString, int> m_tamanos; // defined sizes of the table's columns, read by AbrirRecordset
    mutable QHash<QString, QLineEdit*> m_cajasPorNombre; // the boxes by lower-case field name
    bool m_totalesEnPausa = false;
    std::optional<QStringList> m_foto; // the open order as it was opened; none in header entry
    bool m_porcentajeTecleado = false; // a percentage box is writing its silo's quantity
    QLabel* m_lblAnulada = nullptr;
    QLabel* m_lblTotalDestinos = nullptr;
    QLabel* m_lblTotalSilos = nullptr;
    QLabel* m_lblRendimiento = nullptr;
    Orden::Banda m_banda; // of the extraction rate
    bool m_descargada = false;
};
