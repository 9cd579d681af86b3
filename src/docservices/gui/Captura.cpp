// The document services that open a dialog: the document lookup and the capture of the lots
// and serials of a detail row.
#include "dialogs/lookup/FrmConsComprobantes.h"
#include "dialogs/lotserial/FrmCargaLotesySeries.h"
#include "docservices/ClsCmnCptes.h"
#include "session/Configuracion.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/SvcUtil.h"

#include <QApplication>
#include <QLabel>
#include <memory>

// Each step runs through h.paso: the dialog is built, loaded for type TC with Filtro, shown, and
// its choice copied out. IdComplemento and Proveedor are optional outputs, and a null pointer
// skips them.
void ClsCmnCptes::ConsultaComprobante(const QString& TC, QString& Respuesta, const QString& Filtro,
                                      QString* IdComplemento, QString* Proveedor) {
    Manejador h(QStringLiteral("ConsultaComprobante"));
    std::unique_ptr<FrmConsComprobantes> dlg;
    h.paso([&] {
        dlg = std::make_unique<FrmConsComprobantes>(QApplication::activeWindow());
        dlg->TC = TC;
        dlg->Filtro = Filtro;
        // Cleared before the dialog runs, so Respuesta can only receive a number that the dialog
        // itself set.
        dlg->NroComprobante.clear();
    });
    // A load that failed (and was ignored) shows no dialog: an empty list would only look like
    // "nothing pending".
    bool cargado = false;
    h.paso([&] {
        dlg->Form_Load();
        cargado = true;
    });
    if (cargado) h.paso([&] { dlg->exec(); });
    // Runs whether or not the dialog was shown. After a failed load, Respuesta receives the number
    // cleared above, so it comes back empty.
    h.paso([&] {
        Respuesta = dlg->NroComprobante;
        if (IdComplemento) *IdComplemento = dlg->IdComplemento;
        if (Proveedor) *Proveedor = dlg->Proveedor;
    });
}

void ClsCmnCptes::PideSerieLote(const QString& Articulo, double Cantidad, const QString& SerieAnt,
                                const QString& LoteAnt, QString& SerieNvo, QString& LoteNvo, bool Serie,
                                bool Lote) {
    Manejador h(QStringLiteral("PideSerieLote"));
    // A zero quantity needs no serials or lots, so both outputs are cleared and no dialog is
    // built.
    if (Cantidad == 0) {
        SerieNvo.clear();
        LoteNvo.clear();
        return;
    }
    std::unique_ptr<FrmCargaLotesySeries> dlg;
    h.paso([&] {
        dlg = std::make_unique<FrmCargaLotesySeries>(QApplication::activeWindow());
        dlg->Cantidad = Cantidad;
        dlg->EsSerie = Serie;
        dlg->EsLote = Lote;
        dlg->Articulo = Articulo;
        dlg->SeriesAnteriores = SerieAnt;
        dlg->LotesAnteriores = LoteAnt;
    });
    // CargaDatos works on the fields just filled in, before the label is set and the dialog is
    // shown.
    h.paso([&] { dlg->CargaDatos(); });
    h.paso([&] { dlg->etiquetaArticulo()->setText(Articulo); });
    h.paso([&] { dlg->exec(); });
    h.paso([&] {
        SerieNvo = dlg->Series.trimmed();
        LoteNvo = dlg->Lotes.trimmed();
    });
}

// Cantidad and Deposito are in-out here. In this query mode the dialog's Lotes field carries the
// serial or lot codes and its Series field their quantities, going in and coming back.
void ClsCmnCptes::PideSerieLote_Salidas(const QString& Articulo, const QString& Descripcion, double& Cantidad,
                                        const QString& SeriesLoteAnt, const QString& CantidadANT,
                                        QString& SeriesLoteNvo, QString& CantidadesNvo, bool Lote, bool Serie,
                                        QString& Deposito, bool MostrarForm) {
    Manejador h(QStringLiteral("PideSerieLote_Salidas"));
    h.paso([&] {
        // Runs before the zero-quantity check, so a blank Deposito gets the DepositoDefault
        // setting even when no dialog follows.
        if (Deposito.isEmpty()) Deposito = Cfg(QStringLiteral("DepositoDefault"));
    });
    // Leaves SeriesLoteNvo, CantidadesNvo and Cantidad as the caller passed them.
    if (Cantidad == 0 || h.abandonado()) return;
    std::unique_ptr<FrmCargaLotesySeries> dlg;
    h.paso([&] {
        dlg = std::make_unique<FrmCargaLotesySeries>(QApplication::activeWindow());
        dlg->Cantidad = Cantidad;
        dlg->Articulo = Articulo;
        dlg->EsConsultaDeSerieLote = true;
        dlg->EsLote = Lote;
        dlg->EsSerie = Serie;
        // The depot code is trimmed and set to a width of 4 by SvcUtil::AnchoFijo.
        dlg->Deposito = SvcUtil::AnchoFijo(Deposito.trimmed(), 4);
        dlg->Lotes = SeriesLoteAnt;
        dlg->Series = CantidadANT;
    });
    h.paso([&] { dlg->CargaDatos(); });
    h.paso([&] {
        dlg->etiquetaArticulo()->setText(Articulo + QStringLiteral(" - ") + Descripcion);
        dlg->MostrarForm = MostrarForm;
    });
    // Without showing it, the dialog accepts its own automatic spread (or says the stock falls short).
    h.paso([&] {
        if (MostrarForm)
            dlg->exec();
        else
            dlg->CmdAceptar_Click();
    });
    h.paso([&] {
        SeriesLoteNvo = dlg->Lotes;
        CantidadesNvo = dlg->Series;
        // The dialog's quantity is handed back, so the caller sees any change the dialog made to
        // it.
        Cantidad = dlg->Cantidad;
    });
}
