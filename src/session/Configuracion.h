#pragma once

#include <QString>

// The settings of TA_CONFIGURACION and the look-up catalogue file.

// The value of one setting; a key without a row reads as a single blank " ".
QString Cfg(const QString& clave);
// Loads the settings kept as session values (ModGlobal.h), in their fixed order.
void CargaConfiguracion(const QString& directorioAplicacion);
// Appends the four catalogue records to the file named by SvcConsulta's ArchivoConsultas.
// Throws ErrorEjecucion when the file cannot be written.
void CreaArchivoConsultas();

constexpr int LargoRegistroConsultas = 1202;
