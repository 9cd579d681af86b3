#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// Copies of the embedded database. A copy is written with VACUUM INTO: one read transaction,
// so it is a consistent snapshot while other stations go on saving, and it carries the
// file's stamps (application_id, user_version). It is made under a name of its own and moved
// into place when whole, so a copy under its final name is always complete.
namespace Respaldo {

// Writes the copy of the database open on `db` to `destino`. An existing `destino` is never
// overwritten. Raises ErrorEjecucion with the reason in the operator's words.
void copia(QSqlDatabase db, const QString& destino);

// Daily copies live in the folder "respaldos" beside the database, named after it and the day
// (molino-2026-12-13.db).
QString carpetaDiaria(const QString& baseDatos);
// Today's copy when there is none yet (the first start of a day), keeping the `conservar`
// newest; returns the path written, empty when today's already existed.
QString diaria(QSqlDatabase db, const QString& baseDatos, const QDate& hoy, int conservar = 7);
// The newest daily copy of the database, empty when none.
QString ultimaDiaria(const QString& baseDatos);

} // namespace Respaldo
