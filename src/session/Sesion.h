#pragma once

#include <QString>

class QWidget;

// Opens the database session from a command text ("@Server=...;@DbName=...;") or, on request,
// the suite's INI file, prepares the look-up engine and loads the settings. Returns whether a
// session is open afterwards.
bool IniciaSesion(bool usarIni, const QString& lineaComandos);
// The value of one key of a command text ("@Caja"), or empty; exposed for tests.
QString ValorDeComando(const QString& comando, const QString& clave);
// "TCP/SRV01" -> "SRV01".
QString QuitaPrefijoServidor(const QString& servidor);
void LiberaServicios();
// The window's icon and toolbar style; every failing step is skipped.
void AsignaIconoSistema(QWidget* formulario);

// The process command line the start-up reads when no command text is given.
void EstableceLineaComandosProceso(const QString& texto);
