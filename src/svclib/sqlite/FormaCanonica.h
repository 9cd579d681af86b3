#pragma once

#include <QString>
#include <QStringView>

// Keys and codes in the embedded file are kept in a canonical form that SQLite's own NOCASE
// compares exactly as the suite's server compares them (Latin letters in any case, accents kept,
// trailing blanks ignored): no trailing blanks, and a code that holds a lower-case letter beyond
// ASCII (ñ, á, ł...) in upper case. ASCII letters keep the case they were written in, since
// NOCASE folds them. Every such column carries a CHECK that refuses any other form, so a tool
// that writes the file cannot break the program's keys; nothing in the file needs code of ours.
namespace FormaCanonica {

// Whether a column of that name (any case) holds a key or code. The names are the same in
// every table and view of the schema.
bool esColumnaDeClave(QStringView nombre);

// The canonical form of a value of such a column.
QString canonica(const QString& texto);
bool esCanonica(QStringView texto);

// The lower-case Latin letters beyond ASCII as the inside of a GLOB class ("à-ö..."): what the
// schema's CHECK refuses in a key column.
QString claseMinusculas();

// The text of the CHECK of a key column, as the schema writes it.
QString restriccion(const QString& columna);

// A statement for the embedded file with every quoted literal compared with, or written into,
// a key column in its canonical form, every parameter compared with one folded by the
// connection (mayusculas(rtrim(?))), and UPPER and LOWER as the program's Latin mayusculas and
// minusculas. Nothing else of the statement changes.
QString reescribe(const QString& sql);

} // namespace FormaCanonica
