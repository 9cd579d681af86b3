#pragma once

#include "ErrorEjecucion.h"
#include "Numerico.h"

#include <QString>
#include <QVariant>

// Value conversions and small text services shared by every subsystem.
namespace SvcUtil {

// Shows a failure to the operator, writes it to the application log, and returns the answer.
RespuestaError ReportaError(const ErrorEjecucion& error, const QString& procedimiento);

// Null (an invalid or null QVariant) reads as the empty text.
QString TextoCampo(const QVariant& valor);
QString TextoValor(const QVariant& valor);

// Numbers typed by operators or read from settings; the empty text is 0, a text that is not a
// number is 0, "," and "." are both accepted as decimal separator.
Numerico ValorNumerico(const QString& texto);
double ValorDoble(const QString& texto);
qint64 ValorEntero(const QString& texto);
// VB-style numeric test: true when the trimmed text is a whole number.
bool EsNumero(const QString& texto);

// Pads with blanks on the right up to the width; a longer text is returned unchanged.
QString AnchoFijo(const QString& texto, int ancho);
// Removes every occurrence of each given character.
QString QuitaCaracteres(const QString& texto, const QString& caracteres);
QString Reemplaza(const QString& texto, const QString& viejo, const QString& nuevo);

// Reversible encoding for values kept in the INI file (not encryption).
QString Codifica(const QString& texto);
QString Decodifica(const QString& texto);

// The user's data folder of the program (~/.local/share/Molino/opharina); empty when the
// environment names no home (HOME and XDG_DATA_HOME unset), rather than a folder under "/".
QString CarpetaDatosUsuario();
// The user's configuration folder of the program (~/.config/Molino/opharina); empty, like the
// data folder, when neither HOME nor XDG_CONFIG_HOME is set.
QString CarpetaConfiguracionUsuario();
// The folder of the files that ship with the program (settings, printer file): <prefix>/share/
// opharina when the program is installed as <prefix>/bin/opharina, else the program's own
// folder (a build tree, or a Windows install, keeps them beside the program). Never written.
QString CarpetaPrograma();

// The directory with a trailing separator.
QString RutaConBarra(const QString& directorio);

// Dates as the regional settings write them, with two-digit day and month and a four-digit
// year (es_AR: dd/MM/yyyy), so that a date fits a 10-character column and keeps its century.
QString FormatoFecha();

// Formats a whole number with zero-filling ("0000", "00000000"); negative numbers keep their sign.
QString FormatoCeros(qint64 valor, int digitos);

} // namespace SvcUtil
