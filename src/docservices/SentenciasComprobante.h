#pragma once

#include "svclib/Numerico.h"

#include <QString>

// The statements that read a stored document of either side, and the quantities of a
// delivery note already applied by later documents.
struct SentenciasComprobante {
    QString cabecera;
    QString tareas;
    QString articulos;
    QString observaciones;
};

// Sales documents are selected by complement, purchase documents by supplier account.
SentenciasComprobante ArmaSentenciasComprobante(const QString& tc, const QString& sucNroLetra,
                                                const QString& idComplemento, bool compras,
                                                const QString& proveedor);

// Units of an article of delivery note `sucNroLetra` already applied; 0 when none was.
Numerico CantidadAplicadaRemito(const QString& sucNroLetra, const QString& idArticulo);

// Whether the type's owning subsystem ("SISTEMA" of V_TA_CPTE) is purchases.
bool EsTipoDeCompras(const QString& tc);
