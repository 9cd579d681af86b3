#pragma once

#include <QString>

// The settings of TA_CONFIGURACION and the look-up catalogue file.

// The value of one setting; a key without a row reads as a single blank " ".
QString Cfg(const QString& clave);
// Loads the settings kept as session values (ModGlobal.h), in their fixed order.
void CargaConfiguracion(const QString& directorioAplicacion);
// The look-up catalogue ("consultas.crv"): one kept among the program's files when there is
// one (never written), else the user's own in the configuration folder. Empty when the user has
// no configuration folder (no home).
QString RutaArchivoConsultas();
// Appends the four catalogue records to the file named by SvcConsulta's ArchivoConsultas,
// creating its folder. Throws ErrorEjecucion when the file cannot be written.
void CreaArchivoConsultas();

constexpr int LargoRegistroConsultas = 1202;
