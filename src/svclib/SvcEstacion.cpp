/*
 * Gives the workstation's computer and user names from the environment, and keeps one process-wide
 * list of the object names of windows registered on it.
 */
#include "SvcEstacion.h"

#include <QObject>
#include <QStringList>
#include <QSysInfo>

namespace {
QStringList& registrados() {
    static QStringList lista;
    return lista;
}
} // namespace

QString SvcEstacion::NombreEquipo() {
    // OPHARINA_EQUIPO, when set, takes the place of the host name.
    QString nombre = qEnvironmentVariable("OPHARINA_EQUIPO");
    if (nombre.isEmpty()) nombre = QSysInfo::machineHostName();
    return nombre;
}

QString SvcEstacion::NombreUsuario() {
    QString nombre = qEnvironmentVariable("USER");
    if (nombre.isEmpty()) nombre = qEnvironmentVariable("USERNAME");
    return nombre;
}

void SvcEstacion::RegistraFormulario(const QObject* ventana) {
    // A null window is ignored, and a name already listed is not added again.
    if (ventana && !registrados().contains(ventana->objectName())) registrados() << ventana->objectName();
}
