#pragma once

#include <QString>
#include <QStringList>

enum class Motor;

// The program writes T-SQL; this maps it to the database behind the connection.
// SQL Server: unchanged. SQLite: "TOP n" -> "LIMIT n", isnull -> ifnull, getdate() ->
// the local date and time, len -> length. PostgreSQL: the same, with coalesce for isnull and
// [name] -> name (unquoted, so it meets the unquoted names of the schema; "name" when it is not
// a plain word). Quoted literals are never touched.
QString traduceSQL(const QString& sql, Motor motor);

// Splits a script into statements at ";" outside literals and comments; with
// DivideEnRetornos::Si also at carriage returns outside literals (statements handed back one a
// line), so a literal keeps its own line breaks.
enum class DivideEnRetornos { No, Si };
QStringList divideSentencias(const QString& guion, DivideEnRetornos retornos = DivideEnRetornos::No);

// "<expression> LIKE" for a pattern matched against any column as text, without regard to case:
// PostgreSQL compares only text with LIKE, so the value is cast and ILIKE used there.
QString comoTextoLike(const QString& expresion, Motor motor);
