#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

// The embedded database file as the operator meets it: what is wrong with it when SQLite cannot
// use it, said in Spanish and naming the file; the marks of the sessions that have it open; and
// what a killed copy or first start left beside it.
namespace ArchivoEmbebido {

// Damaged only when the engine reports corruption; every other obstacle has its own reading.
enum class Estado {
    Intacta,
    Danada,              // SQLite reports corruption, or a check finds it
    Bloqueada,           // another program holds the file longer than the wait
    CarpetaSinEscritura, // the folder does not let the -wal and -shm files be made
    CarpetaInmutable,    // the folder (or the file) is marked immutable
    DiscoSoloLectura,    // the file system is mounted read-only
    SoloLectura,         // the file itself cannot be written
    SinEspacio,          // the disk is full
    Inaccesible,         // the file cannot be opened or read for another reason
};

// The number of the run-time error raised for a damaged file (as the suite's engine numbered it).
inline constexpr int ErrorArchivoDanado = 3049;

struct Revision {
    Estado estado = Estado::Intacta;
    QStringList detalle; // what the engine or the check said, for the message and the log
};

// The reading of an SQLite result code (primary or extended).
Estado estadoDeCodigo(int codigo);
Estado estadoDeError(const QSqlError& e);
// For a failure known only by its text (a driver's message, an error raised with the engine's text).
Estado estadoDeTexto(const QString& texto);
// A failure that the engine reports as it sees it (cannot open, read-only, I/O) looked at from the
// file system: a folder without write permission, an immutable one, a read-only disk, a full disk.
Estado causaEnDisco(const QString& ruta, Estado segunMotor);

// PRAGMA quick_check (or integrity_check with `completa`) on `db`. Damaged only when the check
// finds something or the engine answers with corruption; a check that cannot run for another
// reason gives that reason.
Revision revisa(QSqlDatabase db, bool completa);

// The operator's message for a file in that state: what is wrong, that nothing was written, and
// the way on (restore or recover only for a damaged file).
QString mensaje(Estado estado, const QString& ruta, const QStringList& detalle = {});
// The command that recovers the damaged file `ruta` into a new one.
QString ordenDeRecuperacion(const QString& ruta);

// A mark beside the file for each process that has it open (name.en-uso-PID); a mark whose
// process is gone means that session did not end cleanly.
bool marcaUso(const QString& ruta);
void quitaMarcaUso(const QString& ruta);
// Marks of processes that are no longer running.
QStringList marcasHuerfanas(const QString& ruta);
void quitaMarcasHuerfanas(const QString& ruta);

// What a killed first start (name.nueva-PID) or daily copy (respaldos/*.parcial-PID) left, with
// their journals, when their process is gone. Returns the names removed.
QStringList quitaRestos(const QString& ruta);

bool procesoVivo(qint64 pid);

} // namespace ArchivoEmbebido
