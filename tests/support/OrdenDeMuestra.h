#pragma once

#include "order/datos/OrdenOP.h"

// A whole order as the window hands it over: every header box and the four destinations filled.
namespace OrdenDeMuestra {

inline Orden orden(const QString& id, const QString& observaciones) {
    Orden o;
    o.id = id;
    o.fechaEmision = o.diaMolienda = o.diaMezcla = Orden::Dia(QStringLiteral("13/12/2026"));
    o.tipoDeHarina = QStringLiteral("000");
    o.cantidad = Numerico::desdeEntero(10000);
    o.tipoTrigo = QStringLiteral("Candeal");
    o.cantidadTrigo = Numerico::desdeEntero(40000);
    for (auto& s : o.silos)
        s.cantidad = Numerico::desdeEntero(10000);
    o.observaciones = observaciones;
    for (int n = 1; n <= Orden::CantidadDestinos; ++n)
        o.destinos[n - 1] = {QStringLiteral("C000%1").arg(n), Numerico::desdeEntero(n * 1000), {}};
    return o;
}

} // namespace OrdenDeMuestra
