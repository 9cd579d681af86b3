#pragma once

#include <QString>
#include <QStringList>

enum class Motor;

// The program writes T-SQL; this maps it to the database behind the connection.
// SQL Server: unchanged. SQLite: "TOP n" -> "LIMIT n", isnull -> ifnull, getdate() ->
// the local date and time, len -> length. PostgreSQL: the same, with coalesce for isnull,
// [name] -> name (unquoted, so it meets the unquoted names of the schema; "name" when it is not
// a plain word), and LIKE under a case-insensitive pattern match (the schema's comparing
// collation cannot match patterns). Quoted literals are never touched.
QString traduceSQL(const QString& sql, Motor motor);

// Whether a statement text holds one statement only: nothing but blanks and comments after a
// ";" outside literals, quoted names and comments, read by the rules of `motor` (PostgreSQL:
// E'' strings with backslash escapes, $tag$ quoting, nested comments). A driver that runs
// several statements of one text must never get a text where a value could have ended one.
bool esUnaSentencia(const QString& sql, Motor motor);

// What a statement does to its connection's transaction, read from its first words: BEGIN (alone
// or with TRAN, TRANSACTION, WORK, DEFERRED, IMMEDIATE, EXCLUSIVE, ISOLATION, READ) and START
// TRANSACTION begin one; COMMIT (and END, except on SQL Server, where it closes a block) confirms
// it; ROLLBACK or ABORT alone, or with WORK, TRAN, TRANSACTION, undoes it. ROLLBACK TO a
// savepoint, or SQL Server's ROLLBACK TRANSACTION with a savepoint's name, ends nothing.
enum class EfectoTransaccion { Ninguno, Empieza, Confirma, Deshace };
EfectoTransaccion efectoEnTransaccion(const QString& sql, Motor motor);

// Splits a script into statements at ";" outside literals and comments; with
// DivideEnRetornos::Si also at carriage returns outside literals (statements handed back one a
// line), so a literal keeps its own line breaks.
enum class DivideEnRetornos { No, Si };
QStringList divideSentencias(const QString& guion, DivideEnRetornos retornos = DivideEnRetornos::No);

// "<expression> LIKE" for a pattern matched against any column as text, without regard to case:
// PostgreSQL compares only text with LIKE, so the value is cast and ILIKE used there, under a
// collation that can match patterns.
QString comoTextoLike(const QString& expresion, Motor motor);
