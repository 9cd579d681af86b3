#pragma once

#include <QString>

// The application log support reads when an operator calls: every error report shown and
// every failed statement, with time and procedure. Never a password.
namespace SvcLog {
// Defaults to opharina.log in the user's data folder.
QString archivo();
void estableceArchivo(const QString& ruta);
void escribe(const QString& procedimiento, const QString& texto);
// Removes "PWD=..." / "Password=..." values from a text before it is logged or shown.
QString sinClaves(const QString& texto);
} // namespace SvcLog
