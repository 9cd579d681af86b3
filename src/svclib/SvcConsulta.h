#pragma once

#include <QString>

// The look-up engine: its settings, and the pick list through the operator.
namespace SvcConsulta {
struct Estado {
    QString CadenaConexion;
    bool Activa = false;
    QString ArchivoConsultas;
};
Estado& estado();

// Shows the rows of `sql` in a pick list and returns the value of `campo` of the row picked
// (empty when the operator leaves without picking).
QString Muestra(const QString& sql, const QString& campo, const QString& titulo = {});
} // namespace SvcConsulta
