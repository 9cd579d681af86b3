#pragma once

#include <QString>

// What the operator reads when a database engine refuses something: a Spanish first line that
// names what failed (the table, the column, the file, the text), and the engine's own text on
// the second line, as support needs it.
namespace MensajesMotor {

// `lugar` names the database in the operator's words ("la base de datos \"/ruta/molino.db\""),
// empty when there is nothing better than "la base de datos".
QString paraOperador(const QString& textoMotor, const QString& lugar = {});
// Only the Spanish line.
QString enCastellano(const QString& textoMotor, const QString& lugar = {});

} // namespace MensajesMotor
