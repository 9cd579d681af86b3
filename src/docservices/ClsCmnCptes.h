#pragma once

#include "svclib/Numerico.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class GrillaFlex;
class LectorGrilla;
class QLineEdit;
class QObject;
class QStatusBar;
class QTabWidget;
class QWidget;
class Recordset;

// The common document services the suite's document windows call. Operations that need no
// widget live in the core library; those that work on grids, editors and bars under gui/.
class ClsCmnCptes {
public:
    // The marker of an optional argument that was not given.
    static inline const QString Ignorar = QStringLiteral("Ignorar");

    // --- Detail grids (gui/Grillas.cpp) ---
    // Any grid or editor may be null; its part is then skipped.
    void InicializaGrids(GrillaFlex* MSFlexGrid1, GrillaFlex* MSFlexGrid2, GrillaFlex* MSFlexGrid3,
                         QLineEdit* TxtEdit, QLineEdit* txtEdit2, QLineEdit* txtEdit3, const QWidget* ventana,
                         const QString& TC, GrillaFlex* MSFlexGrid4);
    void TextPropiedades(QLineEdit* Texto, int Columna);
    void MuestraDetalle(const QString& Detalle, QStatusBar* StatB, int Columna);
    void MuestraDetalleTareas(GrillaFlex* MSFlexGrid1, QStatusBar* StatB);
    void MuestraDetalleArticulos(GrillaFlex* MSFlexGrid2, QStatusBar* StatB, int Columna);
    void MuestraDetalleOtrosConceptos(GrillaFlex* MSFlexGrid3, QStatusBar* StatB);
    void PintarFila(int Fila, GrillaFlex* MsFlexGrid, quint32 Color);
    void PintarColuma(int Columna, GrillaFlex* MsFlexGrid, int FilaDesde, int FilaHasta, quint32 Color);
    bool TareaRepetida(GrillaFlex* MSFlexGrid1, const QString& Tarea, int FilaIgnorar, int& FilaEncontrada);
    bool ArticuloRepetido(GrillaFlex* MSFlexGrid2, const QString& Articulo, int FilaIgnorar,
                          int& FilaEncontrada);
    bool OtrosConceptosRepetidos(GrillaFlex* MSFlexGrid3, const QString& OtroConcepto, int FilaIgnorar,
                                 int& FilaEncontrada);
    static bool NumeroEsFraccion(const QString& Numero);

    // --- Loading a stored document (gui/CargaComprobante.cpp) ---
    // `LrcsCpte`, when given, receives the header rows.
    void AsignarDatosComprobante(const QString& TC, const QString& SucNroLetra, const QString& IdComplemento,
                                 GrillaFlex* MSFlexGrid1, GrillaFlex* MSFlexGrid2, GrillaFlex* MSFlexGrid3,
                                 bool Inicializar, Recordset* LrcsCpte, bool Compras,
                                 const QString& Proveedor);

    // --- Totals and line limits (gui/Totales.cpp) ---
    int CuentaItems(GrillaFlex* MSFlexGrid1, GrillaFlex* MSFlexGrid2, GrillaFlex* MSFlexGrid3,
                    qint32& CantTareas, qint32& CantArticulos, qint32& CantOtrosConceptos,
                    qint32& TotUnidades);
    bool ValidaCantidadLineasCpte(const QString& TC, const QString& Letra, GrillaFlex* MSFlexGrid1,
                                  GrillaFlex* MSFlexGrid2, GrillaFlex* MSFlexGrid3, qint16& CantLineas,
                                  qint16& CantLineasUsadas, int Agragarle, qint16& LineasAnteriores);
    void TotalizadorControl(GrillaFlex* MSFlexGrid1, GrillaFlex* MSFlexGrid2, GrillaFlex* MSFlexGrid3,
                            GrillaFlex* MSFlexGrid4, QTabWidget* SSTab1, bool AbiertoPorRubro,
                            bool AbiertoPorTipo);
    // The date and time of PRINTERS.PRN when its line count was last read.
    const QString& fechaArchivoImpresoras() const { return m_fechaArchivoImpresoras; }

    // --- Audit trail and related documents (Auditoria.cpp) ---
    void ActualizaBuchon(const QString& TC, const QString& SucNroLetra, const QString& IdComplemento,
                         bool lEsAlta, bool lEsModificacion, bool GeneraSentencia, QString& SentenciaSQL);
    bool EstaRelacionadoAOtroComprobante(const QString& TC, const QString& SucNroLetra,
                                         const QString& Complemento, bool TenerEnCuentaAnulados);
    Numerico ObtieneImporteCptesAsociados(const QString& TC, const QString& SucNroLetra);
    Numerico ImporteCargosReales(const QString& Cuenta);
    // The window needs writable "Cliente" and "Matricula" properties and a modal "Show(int)"
    // (or "exec()") that returns when it closes.
    void ControlDeCargosReales(QObject* FrmCtrlCargosReales, const QString& Cliente,
                               const QString& Matricula);

    // --- Document lookup and lot/serial capture (gui/Captura.cpp) ---
    // These open dialogs, so they live in the GUI library above them.
    // Lets the operator pick a document of type TC (or a pending form such as "RM/PENDIENTES");
    // Respuesta is empty when nothing was picked. Filtro is the caller's own SQL condition.
    void ConsultaComprobante(const QString& TC, QString& Respuesta, const QString& Filtro = {},
                             QString* IdComplemento = nullptr, QString* Proveedor = nullptr);
    // Incoming units: the operator types the serial and/or lot of each one.
    void PideSerieLote(const QString& Articulo, double Cantidad, const QString& SerieAnt, const QString& LoteAnt,
                       QString& SerieNvo, QString& LoteNvo, bool Serie, bool Lote);
    // Outgoing units: the operator picks how many to take from each lot/serial balance of the
    // deposit. An empty Deposito receives the default one; Cantidad may come back adjusted.
    // Without MostrarForm the choice is made without showing the dialog.
    void PideSerieLote_Salidas(const QString& Articulo, const QString& Descripcion, double& Cantidad,
                               const QString& SeriesLoteAnt, const QString& CantidadANT, QString& SeriesLoteNvo,
                               QString& CantidadesNvo, bool Lote, bool Serie, QString& Deposito, bool MostrarForm);

    // --- Stock posting (Stock.cpp, ActualizaStock.cpp) ---
    // +1 for types that add to stock, -1 for those that take from it, 0 (with a message) for
    // an unknown type or one that does not move stock. With LibroIVA: the type's VAT-book sign.
    qint16 ObtieneSignoComprobante(const QString& TC, bool LibroIVA);
    // Writes the movements of the document's article grid to V_MV_STOCK, and for outgoing
    // documents the consumption of the inputs as a "PE" document. With GeneraSentenciaSQL the
    // statements are appended to SQLTemp instead; otherwise they run in one transaction. The
    // in/out texts come back in their SQL literal form. HayError: nothing was posted.
    void ActualizaStock(const LectorGrilla& MsFlexGrid, const QString& TC, const QString& SucNroLetra,
                        const QString& IdComplemento, const QString& Fecha, QString& IdDeposito,
                        QString& IdDepositoDestino, QString& IdMotivoStock, QString& TCOrigen,
                        QString& ComprobanteOrigen, bool EsTransferencia, const QString& Cuenta,
                        bool GeneraSentenciaSQL, QString& SQLTemp, bool& HayError,
                        const QString& IdTecnico = {}, const QString& LoteFijo = {},
                        const QString& Aduana = {}, const QString& LoteOrigen = {});

    // --- Stock balance (Stock.cpp) ---
    // The balance of an article, narrowed by each argument that is not "Ignorar". Without lot
    // and serial the default deposit and the article's unit stand in for missing ones; they
    // are handed back through the pointers when given.
    double ObtieneStock(const QString& IdArticulo, const QString& IdDeposito = Ignorar,
                        const QString& NroLote = Ignorar, const QString& NroSerie = Ignorar,
                        const QString& IdPosicion = Ignorar, const QString& IdUnidad = Ignorar,
                        QString* depositoUsado = nullptr, QString* unidadUsada = nullptr);

    // --- Lot and serial strings (SeriesLotes.cpp) ---
    // The distinct items of a pipe list, each preceded by one blank.
    QString StrSerieLote(const QString& Serie_Lote);
    // The trimmed items followed by one empty element.
    void DescomponeSerieLote(const QString& Serie_Lote, QStringList& Arreglo);
    // The number of distinct (serial, lot) pairs of two parallel lists.
    qint32 Cuenta_Series_Lotes(const QString& PipeSeries, const QString& PipeLotes);
    // The item at a 1-based position, untrimmed; empty when there is none.
    QString ExtraeSerieLote(const QString& Serie_Lote, qint16 QuePosicion);
    // The 1-based position of an item; items + 1 when absent; 0 for a list without items.
    qint32 Busca_Lotes_Series(const QString& PipeSeriesLotes, const QString& QueSerieLote);

private:
    QString m_fechaArchivoImpresoras;
};
