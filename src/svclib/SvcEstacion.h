#pragma once

#include <QString>
#include <QStringList>

class QObject;

// The workstation: computer and user names, and the windows registered on it.
namespace SvcEstacion {
QString NombreEquipo();
QString NombreUsuario();
void RegistraFormulario(const QObject* ventana);
QStringList formulariosRegistrados();
} // namespace SvcEstacion
