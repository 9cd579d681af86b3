#pragma once

#include <QString>

// Reads the suite's INI files the way the Windows profile functions do: sections and keys are
// found without regard to case, the first occurrence wins, a missing file or key gives the
// default. Only a regular file of at most 1 MiB is read. Files are looked for in the folder named by
// OPHARINA_INI_DIR, else in the folder of the program's files (SvcUtil::CarpetaPrograma); an absolute path is
// used as it is.
namespace SvcIni {
QString LeeIni(const QString& archivo, const QString& seccion, const QString& clave,
               const QString& porDefecto);
QString rutaIni(const QString& archivo);
} // namespace SvcIni
