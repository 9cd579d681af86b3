// Saving, modifying and annulling the order on screen.
#include "FrmOPHarina.h"

#include "EsperaBloqueo.h"
#include "datos/OrdenOP.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/Operador.h"
#include "svclib/SvcUtil.h"
#include "svclib/gui/SvcForm.h"

#include <QLineEdit>

namespace {
const QString kTitulo = QStringLiteral("Aviso al operador");
}

namespace {
// A quantity as the window reads a box: as the region writes it; what does not read so (only
// text that no box lets through) as it would be sent, and an empty box is no quantity.
std::optional<Numerico> cantidadEnPantalla(const QString& texto) {
    if (texto.trimmed().isEmpty()) return std::nullopt;
    Numerico::Lectura lectura;
    const Numerico n = SvcForm::LeeNumero(texto, &lectura);
    return lectura == Numerico::Lectura::Numero ? std::optional(n) : Orden::leeCantidad(texto);
}
} // namespace

// The quantities alone, for what runs on every keystroke (the totals).
Orden FrmOPHarina::cantidadesEnPantalla() const {
    Orden o;
    o.cantidad = cantidadEnPantalla(txtfields[kCajaCantidad]->text());
    o.cantidadTrigo = cantidadEnPantalla(txtfields[kCajaCantidadTrigo]->text());
    for (int n = 0; n < Orden::CantidadSilos; ++n)
        o.silos[n].cantidad = cantidadEnPantalla(txtfields[kCajaPrimerSilo + n]->text());
    for (int fila = 1; fila <= OrdenOP::FilasDestino; ++fila)
        o.destinos[fila - 1].cantidad = cantidadEnPantalla(textoCelda(fila, 2));
    return o;
}

Orden FrmOPHarina::ordenEnPantalla() const {
    const auto texto = [this](int caja) { return txtfields[caja]->text(); };
    Orden o = cantidadesEnPantalla();
    o.id = identificacion();
    o.estado = ModoNuevo || m_idEnPantalla.isEmpty() ? Orden::Estado::Nueva
               : m_anuladaEnPantalla                 ? Orden::Estado::Anulada
                                                     : Orden::Estado::Guardada;
    o.fechaEmision = Orden::Dia(texto(kCajaFecha));
    o.diaMolienda = Orden::Dia(texto(kCajaDiaMolienda));
    o.tipoDeHarina = texto(kCajaTipoDeHarina);
    o.diaMezcla = Orden::Dia(texto(kCajaDiaMezcla));
    o.tipoTrigo = texto(kCajaTipoTrigo);
    for (int n = 0; n < Orden::CantidadSilos; ++n)
        o.silos[n].codigo = SvcUtil::AnchoFijo(QString::number(n + 1), 4);
    o.nroLote = o.id;
    o.observaciones = texto(kCajaObservaciones);
    for (int fila = 1; fila <= OrdenOP::FilasDestino; ++fila) {
        o.destinos[fila - 1].cliente = textoCelda(fila, 0);
        o.destinos[fila - 1].nombre = textoCelda(fila, 1);
    }
    return o;
}

FrmOPHarina::Estado FrmOPHarina::estado() const {
    Estado e;
    e.modo = ModoNuevo       ? Modo::Nuevo
             : ModoModificar ? Modo::Modificar
             : ModoAnular    ? Modo::Anular
                             : Modo::Ninguno;
    e.hayError = HayError;
    e.grabando = Grabando;
    e.id = m_idEnPantalla;
    if (!m_idEnPantalla.isEmpty())
        e.orden = m_anuladaEnPantalla ? Orden::Estado::Anulada
                  : ModoNuevo         ? Orden::Estado::Nueva
                                      : Orden::Estado::Guardada;
    return e;
}

void FrmOPHarina::ponModo(Modo modo) {
    ModoNuevo = modo == Modo::Nuevo;
    ModoModificar = modo == Modo::Modificar;
    ModoAnular = modo == Modo::Anular;
}

// The identification the boxes hold, zero-filled and upper-cased as the check writes it.
QString FrmOPHarina::identificacionNormal() const {
    return SvcUtil::FormatoCeros(SvcUtil::ValorEntero(textoDe(QStringLiteral("SUCURSAL"))), 4) +
           SvcUtil::FormatoCeros(SvcUtil::ValorEntero(textoDe(QStringLiteral("NUMERO"))), 8) +
           textoDe(QStringLiteral("LETRA")).trimmed().toUpper();
}

// The boxes were changed to another order after this one was opened: writing would put this
// order's data (or its annulment) on that one, so nothing is written.
bool FrmOPHarina::identificacionEsLaDeLaOrden(const QString& accion) {
    const QString escrita = identificacionNormal();
    if (escrita == m_idEnPantalla) return true;
    operador().mensaje(
        QStringLiteral("La orden en pantalla es la %1, pero la identificación dice %2: no se %3 "
                       "nada.\nVuelva a escribir %1, o confirme la identificación con Enter "
                       "para pasar a la orden %2.")
            .arg(m_idEnPantalla, escrita, accion),
        kTitulo, Operador::Icono::Advertencia);
    return false;
}

bool FrmOPHarina::ActualizarDatos() {
    const QString id = identificacion();
    if (!ModoNuevo && ModoAnular) return anula(m_idEnPantalla.isEmpty() ? id : m_idEnPantalla);
    if (!ModoNuevo && !ModoModificar) return true;
    Manejador h(QStringLiteral("ACTUALIZAR DATOS"));
    bool escrito = false;
    bool ganadaPorOtro = false;
    h.paso([&] {
        if (!ModoNuevo) {
            const auto filas = esperaBloqueo(this, [&] { return OrdenOP::GrabaCambios(ordenEnPantalla()); });
            if (!filas) return; // the operator gave up waiting: the screen keeps everything
            escrito = *filas > 0;
            if (*filas == OrdenOP::OrdenAnulada)
                operador().mensaje(
                    QStringLiteral("La orden %1 fue anulada: no se grabaron los cambios.").arg(id), kTitulo,
                    Operador::Icono::Advertencia);
            else if (!escrito)
                operador().mensaje(
                    QStringLiteral("La orden %1 ya no está en la tabla: no se grabaron los cambios.").arg(id),
                    kTitulo, Operador::Icono::Advertencia);
            return;
        }
        // The duplicate key is no failure to report: another workstation won the number.
        try {
            const auto filas = esperaBloqueo(this, [&] { return OrdenOP::GrabaNueva(ordenEnPantalla()); });
            escrito = filas && *filas > 0;
        } catch (const ErrorEjecucion& e) {
            if (e.numero() != ErrorEjecucion::ClaveDuplicada) throw;
            ganadaPorOtro = true;
        }
    });
    if (ganadaPorOtro) ordenGanadaPorOtro(id);
    return escrito;
}

// Annulment, once both confirmations are given; success only when the row was really marked.
bool FrmOPHarina::anula(const QString& id) {
    Manejador h(QStringLiteral("ACTUALIZAR DATOS"));
    int filas = 0;
    bool desistio = false;
    h.paso([&] {
        const auto r = esperaBloqueo(this, [&] { return OrdenOP::Anula(id); });
        desistio = !r;
        filas = r.value_or(0);
    });
    if (desistio) {
        operador().mensaje(QStringLiteral("El Comprobante no fue anulado"), kTitulo,
                           Operador::Icono::Informacion);
        HayError = true; // the order stays on screen
        return false;
    }
    if (filas > 0) {
        operador().mensaje(QStringLiteral("El Comprobante fue anulado con éxito"), kTitulo,
                           Operador::Icono::Informacion);
        return true;
    }
    operador().mensaje(QStringLiteral("El Comprobante no fue anulado"), kTitulo,
                       Operador::Icono::Informacion);
    if (!h.abandonado())
        operador().mensaje(QStringLiteral("No se encontró la orden %1 en la tabla.").arg(id), kTitulo,
                           Operador::Icono::Advertencia);
    return false;
}

// Another workstation stored this identification first: the operator keeps every box and the
// grid, and the next free identification is proposed for saving again.
void FrmOPHarina::ordenGanadaPorOtro(const QString& id) {
    const OrdenOP::Identificacion proxima = OrdenOP::ProximaIdentificacion();
    ponTexto(QStringLiteral("SUCURSAL"), proxima.sucursal);
    ponTexto(QStringLiteral("NUMERO"), proxima.numero);
    ponTexto(QStringLiteral("LETRA"), proxima.letra);
    m_idEnPantalla = proxima.id();
    ponModo(Modo::Nuevo);
    HayError = true;
    operador().mensaje(QStringLiteral("Otra estación ya grabó la orden %1. Se le asignó el número %2: "
                                      "revise los datos y vuelva a grabar.")
                           .arg(id, proxima.id()),
                       kTitulo, Operador::Icono::Advertencia);
}
