#pragma once

#include "svclib/gui/SvcReporte.h"

#include <QHash>

// The production order report ("Rp_V_MV_OPHarina") as HTML: company, title, identification and
// issue date, milling, mixing, the four silos with their share of the wheat, the destinations
// with the clients' names, observations, and an "ANULADA" banner on an annulled order.
namespace ReporteOrden {
inline const QString Nombre = QStringLiteral("Rp_V_MV_OPHarina");
// The rows where the selection's column equals its value; a page saying so when there is none.
QString html(const SvcReporte::Seleccion& seleccion, const QHash<QString, QString>& formulas);
// Registers the report, and how the sheet heads the order table's columns, with the shared
// layers (once; later calls do nothing).
void registra();
} // namespace ReporteOrden
