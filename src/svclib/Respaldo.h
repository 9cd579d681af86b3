#pragma once

#include "ArchivoEmbebido.h"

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

// How many daily copies are kept: the setting RespaldosDiarios, 2 when blank or not a number of
// at least 1. Each copy is as large as the database, so two (and the one being written) stay
// within three times its size.
int diariasConservadas(const QString& valorConfigurado);

// The first start of a day's work on the file, after the window shows: today's copy (keeping the
// `conservar` newest) and, when this start made it, a full check of the file (PRAGMA
// integrity_check, every CHECK included), both on a connection of their own that only reads, so
// they can run on another thread while the operator works. The copy is VACUUM INTO, one read
// transaction: a consistent snapshot of what was committed when it began, while the session goes
// on saving.
struct ResultadoDiario {
    QString copia; // the copy written now; empty when today's already existed
    QString falla; // why it could not be written (operator's words)
    ArchivoEmbebido::Estado estadoFalla = ArchivoEmbebido::Estado::Intacta;
    bool revisada = false;              // the full check ran
    ArchivoEmbebido::Revision revision; // and what it found
};
ResultadoDiario tareaDiaria(const QString& baseDatos, const QDate& hoy, int conservar);

} // namespace Respaldo
