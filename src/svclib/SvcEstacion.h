#pragma once

#include <QString>

class QObject;

// The workstation: computer and user names, and the windows registered on it.
namespace SvcEstacion {
QString NombreEquipo();
QString NombreUsuario();
void RegistraFormulario(const QObject* ventana);
} // namespace SvcEstacion
