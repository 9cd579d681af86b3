// The document services that open a dialog: the document lookup and the capture of the lots
// and serials of a detail row.
#include "dialogs/lookup/FrmConsComprobantes.h"
#include "docservices/ClsCmnCptes.h"
#include "svclib/ErrorEjecucion.h"

#include <QApplication>
#include <memory>

void ClsCmnCptes::ConsultaComprobante(const QString& TC, QString& Respuesta, const QString& Filtro,
                                      QString* IdComplemento, QString* Proveedor) {
    Manejador h(QStringLiteral("ConsultaComprobante"));
    std::unique_ptr<FrmConsComprobantes> dlg;
    h.paso([&] {
        dlg = std::make_unique<FrmConsComprobantes>(QApplication::activeWindow());
        dlg->TC = TC;
        dlg->Filtro = Filtro;
        dlg->NroComprobante.clear();
    });
    h.paso([&] { dlg->Form_Load(); });
    h.paso([&] { dlg->exec(); });
    h.paso([&] {
        Respuesta = dlg->NroComprobante;
        if (IdComplemento) *IdComplemento = dlg->IdComplemento;
        if (Proveedor) *Proveedor = dlg->Proveedor;
    });
}
