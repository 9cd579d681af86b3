#pragma once

#include "svclib/Numerico.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <utility>

// The statements that read a stored document of either side, and the quantities of a
// delivery note already applied by later documents.
struct SentenciasComprobante {
    QString prefijo;   // "V_" or "C_"
    QString condicion; // selects the document in each of its views
    QString cabecera;
    QString tareas;
    QString articulos;
    QString observaciones;
};

// Sales documents are selected by complement, purchase documents by supplier account.
SentenciasComprobante ArmaSentenciasComprobante(const QString& tc, const QString& sucNroLetra,
                                                const QString& idComplemento, bool compras,
                                                const QString& proveedor);

// Units of each article (trimmed, upper case) of delivery note `sucNroLetra` already applied by
// later documents; an article nothing was applied from is absent.
QHash<QString, Numerico> CantidadesAplicadasRemito(const QString& sucNroLetra);

// Serial and lot flags of the articles a document's lines name (code trimmed, upper case); an
// article without a master row is absent.
QHash<QString, std::pair<bool, bool>> SerieLoteDeArticulos(const SentenciasComprobante& s);

// A flag field: true when it holds a non-zero number or "true".
bool CampoVerdadero(const QVariant& valor);

// Whether the type's owning subsystem ("SISTEMA" of V_TA_CPTE) is purchases.
bool EsTipoDeCompras(const QString& tc);
