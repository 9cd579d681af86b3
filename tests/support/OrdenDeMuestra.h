#pragma once

#include "order/datos/OrdenOP.h"

// A whole order as the window hands it over: every header box and the four destinations filled.
namespace OrdenDeMuestra {

inline OrdenOP::Cabecera cabecera(const QString& observaciones) {
    OrdenOP::Cabecera c;
    c.FechaEmision = c.DiaMolienda = c.DiaMezcla = QStringLiteral("13/12/2026");
    c.TipoDeHarina = QStringLiteral("000");
    c.Cantidad = QStringLiteral("10000");
    c.TipoTrigo = QStringLiteral("Candeal");
    c.CantidadTrigo = QStringLiteral("40000");
    for (auto& s : c.CantidadSilo)
        s = QStringLiteral("10000");
    c.Observaciones = observaciones;
    return c;
}

inline QList<OrdenOP::Destino> destinos() {
    return {{QStringLiteral("C0001"), QStringLiteral("1000")},
            {QStringLiteral("C0002"), QStringLiteral("2000")},
            {QStringLiteral("C0003"), QStringLiteral("3000")},
            {QStringLiteral("C0004"), QStringLiteral("4000")}};
}

} // namespace OrdenDeMuestra
