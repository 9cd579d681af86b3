// Saving, modifying and annulling the order on screen.
#include "FrmOPHarina.h"

#include "EsperaBloqueo.h"
#include "datos/OrdenOP.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/Operador.h"
#include "svclib/SvcUtil.h"

#include <QLineEdit>

namespace {
const QString kTitulo = QStringLiteral("Aviso al operador");
}

OrdenOP::Cabecera FrmOPHarina::cabeceraEnPantalla() const {
    OrdenOP::Cabecera c;
    c.FechaEmision = textoDe(QStringLiteral("Fecha"));
    c.DiaMolienda = textoDe(QStringLiteral("DiaMolienda"));
    c.TipoDeHarina = textoDe(QStringLiteral("TipoDeHarina"));
    c.Cantidad = textoDe(QStringLiteral("Cantidad"));
    c.DiaMezcla = textoDe(QStringLiteral("DiaMezcla"));
    c.TipoTrigo = textoDe(QStringLiteral("TipoTrigo"));
    c.CantidadTrigo = textoDe(QStringLiteral("CantidadTrigo"));
    for (int n = 0; n < 4; ++n)
        c.CantidadSilo[n] = textoDe(QStringLiteral("CantidadSilo%1").arg(n + 1));
    c.Observaciones = textoDe(QStringLiteral("observaciones"));
    return c;
}

QList<OrdenOP::Destino> FrmOPHarina::destinosEnPantalla() const {
    QList<OrdenOP::Destino> d;
    for (int fila = 1; fila <= OrdenOP::FilasDestino; ++fila)
        d.append({textoCelda(fila, 0), textoCelda(fila, 2)});
    return d;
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
    if (escrita == IdEnPantalla) return true;
    operador().mensaje(
        QStringLiteral("La orden en pantalla es la %1, pero la identificación dice %2: no se %3 "
                       "nada.\nVuelva a escribir %1, o confirme la identificación con Enter "
                       "para pasar a la orden %2.")
            .arg(IdEnPantalla, escrita, accion),
        kTitulo, Operador::Icono::Advertencia);
    return false;
}

bool FrmOPHarina::ActualizarDatos() {
    const QString id = identificacion();
    if (!ModoNuevo && ModoAnular) return anula(IdEnPantalla.isEmpty() ? id : IdEnPantalla);
    if (!ModoNuevo && !ModoModificar) return true;
    Manejador h(QStringLiteral("ACTUALIZAR DATOS"));
    bool escrito = false;
    bool ganadaPorOtro = false;
    h.paso([&] {
        if (!ModoNuevo) {
            const auto filas = esperaBloqueo(
                this, [&] { return OrdenOP::GrabaCambios(id, cabeceraEnPantalla(), destinosEnPantalla()); });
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
            const auto filas = esperaBloqueo(
                this, [&] { return OrdenOP::GrabaNueva(id, cabeceraEnPantalla(), destinosEnPantalla()); });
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
    IdEnPantalla = proxima.id();
    ModoNuevo = true;
    ModoAnular = ModoModificar = false;
    HayError = true;
    operador().mensaje(QStringLiteral("Otra estación ya grabó la orden %1. Se le asignó el número %2: "
                                      "revise los datos y vuelva a grabar.")
                           .arg(id, proxima.id()),
                       kTitulo, Operador::Icono::Advertencia);
}
