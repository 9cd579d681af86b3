// Loading a stored order onto the screen.
#include "FrmOPHarina.h"

#include "ReporteOrden.h"
#include "session/Configuracion.h"
#include "session/ModGlobal.h"
#include "svclib/gui/SvcReporte.h"

#include "datos/OrdenOP.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/Numerico.h"
#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"
#include "svclib/gui/SvcForm.h"

#include <QScopeGuard>

#include "svclib/gui/GrillaFlex.h"
#include <QLabel>
#include <QLineEdit>

namespace {
// A code the cell editor takes as it is (printable ASCII within its 15 characters), so that
// looking it up directly asks what the editor's check would ask.
bool codigoLlano(const QString& codigo) {
    if (codigo.size() > 15) return false;
    for (const QChar c : codigo)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
    return true;
}
} // namespace

void FrmOPHarina::AsignarDatos() {
    // Each box found once: they are read here and written back below.
    QLineEdit* const sucursal = caja(QStringLiteral("SUCURSAL"));
    QLineEdit* const numero = caja(QStringLiteral("NUMERO"));
    QLineEdit* const letra = caja(QStringLiteral("LETRA"));
    const QString id = sucursal->text() + numero->text() + letra->text();
    Manejador h(QStringLiteral("Asignar Datos"));
    std::optional<Orden> orden;
    h.paso([&] { orden = OrdenOP::Lee(id); });
    if (!orden) return;
    h.paso([&] { ponTexto(QStringLiteral("FECHA"), orden->fechaEmision.texto()); });
    h.paso([&] {
        sucursal->setText(id.mid(0, 4));
        numero->setText(id.mid(4, 8));
        letra->setText(id.mid(12, 1));
    });
    muestraOrden(*orden, &h);
    h.paso([&] {
        OrdenAnulada = orden->estado == Orden::Estado::Anulada;
        const bool anulada = OrdenAnulada;
        DetalleOn(!anulada);
        m_idEnPantalla = id;
        m_anuladaEnPantalla = anulada;
        m_lblAnulada->setVisible(anulada);
    });
}

void FrmOPHarina::muestraOrden(const Orden& o, Manejador* manejador) {
    // Each step under the caller's handler; without one, a failure reaches the caller.
    const auto paso = [manejador](const std::function<void()>& accion) {
        if (manejador)
            manejador->paso(accion);
        else
            accion();
    };
    const auto cantidad = [](const std::optional<Numerico>& n) {
        return n ? n->aTexto(SvcForm::SeparadorDecimal()) : QString();
    };
    // Every box and cell is filled, then the totals counted once.
    m_totalesEnPausa = true;
    const auto reanuda = qScopeGuard([this] {
        m_totalesEnPausa = false;
        actualizaTotales();
    });
    paso([&] {
        txtfields[kCajaDiaMolienda]->setText(o.diaMolienda.texto());
        txtfields[kCajaTipoDeHarina]->setText(o.tipoDeHarina);
        txtfields[kCajaCantidad]->setText(cantidad(o.cantidad));
        txtfields[kCajaDiaMezcla]->setText(o.diaMezcla.texto());
        txtfields[kCajaTipoTrigo]->setText(o.tipoTrigo);
        txtfields[kCajaCantidadTrigo]->setText(cantidad(o.cantidadTrigo));
        for (int n = 0; n < Orden::CantidadSilos; ++n)
            txtfields[kCajaPrimerSilo + n]->setText(cantidad(o.silos[n].cantidad));
        txtfields[kCajaObservaciones]->setText(o.observaciones);
    });
    // The percentages are never stored: they follow from the quantities.
    paso([&] {
        for (int i = kCajaPrimerSilo; i < kCajaPrimerSilo + Orden::CantidadSilos; ++i)
            calculoCruzadoSilo(i);
    });
    paso([&] { InicializaGrids(); });
    for (int fila = 1; fila <= OrdenOP::FilasDestino; ++fila)
        paso([&] { cargaDestino(o.destinos[fila - 1], fila); });
    paso([&] { primeraCeldaDestino(); });
}

// One destination row: code, the client's name looked up from it, quantity. A code that names a
// client is looked up directly; any other goes through the cell editor's own check, which tells
// the operator.
void FrmOPHarina::cargaDestino(const Orden::Destino& destino, int fila) {
    const QString& codigo = destino.cliente;
    ponCelda(fila, 0, codigo);
    // With the editor shown, moving the grid commits its text: only the editor's path does that.
    bool directo = !TxtEdit->isVisible() && codigoLlano(codigo);
    if (directo && !codigo.trimmed().isEmpty()) {
        QVariant nombre;
        try {
            nombre = SvcData::BuscaValor(QStringLiteral("vt_clientes"), codigo.trimmed(),
                                         QStringLiteral("codigo"), QStringLiteral("razon_social"));
        } catch (const ErrorEjecucion&) {
            // the editor's check below meets the failure and reports it as it always has
        }
        directo = nombre.isValid();
        if (directo) ponCelda(fila, 1, SvcUtil::TextoCampo(nombre));
    }
    // The editor and the grid end as the editor's check of the last row leaves them.
    if (!directo || fila == OrdenOP::FilasDestino) {
        TxtEdit->setMaxLength(15);
        TxtEdit->setText(codigo);
        MSFlexGrid1->setRow(fila);
        MSFlexGrid1->setCol(0);
    }
    if (directo) {
        HayError = false;
    } else {
        TxtEdit->setProperty("DataField", QStringLiteral("Cliente"));
        CampoValida(TxtEdit);
    }
    if (!directo || fila == OrdenOP::FilasDestino) TxtEdit->setProperty("DataField", QString());
    ponCelda(fila, 2, destino.cantidad ? destino.cantidad->aTexto(SvcForm::SeparadorDecimal()) : QString());
}

void FrmOPHarina::ImprimirOrden() {
    imprimeOrden(caja(QStringLiteral("Sucursal"))->text().trimmed() +
                 caja(QStringLiteral("Numero"))->text().trimmed() +
                 caja(QStringLiteral("Letra"))->text().trimmed());
}

void FrmOPHarina::imprimeOrden(const QString& identificacion) {
    const QString seleccion =
        QStringLiteral("{V_MV_OPHARINA.IdOrden} = ") + SvcData::LiteralTexto(identificacion);
    // Quoted as a literal: a name with an apostrophe would otherwise break the formula.
    const QString empresa =
        QStringLiteral("empresa = ") + SvcData::LiteralTexto(Cfg(QStringLiteral("NOMBRE")));
    SvcReporte::Imprime(ReporteOrden::Nombre, {}, seleccion, Global().CadenaReportes,
                        {empresa, QStringLiteral("NOMBREREP= 'Orden de Producción de Harina'"),
                         QStringLiteral("Parametros = ''")},
                        QStringLiteral("Orden ") + identificacion);
}
