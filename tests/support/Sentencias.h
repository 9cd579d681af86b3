#pragma once

#include <QString>

// A statement on the session's connection (a failure throws ErrorEjecucion, which fails the test).
void ejecuta(const QString& sql);
// A setting as TA_CONFIGURACION holds it: `valor` replaces the key's row; a null text removes it.
void ponConfiguracion(const QString& clave, const QString& valor);
