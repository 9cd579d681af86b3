#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Versions of the embedded database's schema. Our files carry application_id "OPHR" and their
// schema version in user_version. The scripts of version N live in the folder NNNN of the
// schema folder (built in: :/schema/sqlite; 0001 is the first schema, later folders migrate
// to their version), each folder's *.sql in name order; demo/ holds the demo data of a new
// file, written against the latest version. Scripts are SQLite text and run as written.
namespace EsquemaSQLite {

inline constexpr quint32 IdAplicacion = 0x4F504852; // "OPHR"
// A new file made by the built-in scripts, as a resource of the program that carries one
// (the application does; a program without it runs the scripts).
inline constexpr char RecursoPlantilla[] = ":/plantilla/molino.db";
// Its structure, which then serves as the reference of the schema check.
inline constexpr char RecursoReferencia[] = ":/plantilla/molino.esquema";

// What a file is, judged before anything is written to it.
enum class Clase {
    Propia,     // ours, of this version or an older one
    SinVersion, // made before files carried a version: recognised as version 1 by its tables
    MasNueva,   // ours, of a newer version of the program
    Ajena,      // not ours: not SQLite, another program's, or without the tables we need
};
struct Reconocimiento {
    Clase clase = Clase::Ajena;
    quint32 version = 0;
    QString motivo; // for Ajena: why, in the operator's words
};
// Reads the 100-byte header and, for a file without a version, its tables through a read-only
// immutable connection: the file, its journal mode and its neighbours stay as they were.
Reconocimiento reconoce(const QString& ruta);

// The folder of version folders; empty restores the built-in one.
QString carpeta();
void estableceCarpeta(const QString& carpeta);
int versionUltima();

// Makes a new file: every version and (unless `conDemostracion` is false) the demo data, then the
// stamps, in one transaction. Raises ErrorEjecucion when it cannot.
void creaArchivo(const QString& archivo, bool conDemostracion = true);
// Brings an existing file of ours (or one recognised as version 1) to the latest version: the
// missing versions' scripts and the stamps in one write transaction, the version read again
// inside it, so two stations starting at once upgrade once. Before that a copy of the file as it
// is goes to respaldos/<name>-esquema-<version>.db (never overwritten); after it the file is
// compacted. Movements of stock that a version-2 file holds twice under one sequence are kept,
// the later ones under new sequences of their document, and said in the log. Raises
// ErrorEjecucion on a failure (nothing stays; the operator's text in Spanish) and on a file that
// turned out newer or foreign. Returns what the operator should know (empty when nothing).
QStringList actualiza(QSqlDatabase db);
// The copy of a file of version `version` kept before its upgrade.
QString copiaPrevia(const QString& archivo, int version);

// Tables, views ("TABLA") and columns ("TABLA.Columna") that version `version` has and the
// database lacks.
QStringList faltantes(QSqlDatabase db, int version);
// Whether the text of the database's schema is the reference's: the check's quick answer, which
// then needs no table read (any other text is compared column by column).
bool esComoLaReferencia(QSqlDatabase db, int version);
// Writes the structure of `archivo` in the form of a reference (for the program to carry).
bool escribeReferencia(const QString& archivo, const QString& destino);

// The operator's text for a file of a newer version.
QString motivoMasNueva(quint32 version);

} // namespace EsquemaSQLite
