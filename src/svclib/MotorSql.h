#pragma once

#include <QString>
#include <optional>

class Conexion;
enum class Motor;

// What differs between the engines the program runs on, in one object per engine (SQLite,
// PostgreSQL, SQL Server): code outside svclib asks for the engine object of its connection
// (`MotorSql::de(conexion)`) instead of testing which engine it is.
class MotorSql {
public:
    virtual ~MotorSql() = default;
    static const MotorSql& de(Motor motor);
    static const MotorSql& de(const Conexion& conexion);

    // A day stored as dd/MM/yyyy text, as yyyyMMdd, which compares as the days do.
    virtual QString claveDeDia(const QString& columna) const;
    // A key of `digitos` digits and one character that is not a blank, as a condition the
    // engine answers from the index the schema builds on that predicate (a condition every key
    // meets where there is no such index).
    virtual QString claveDeDigitosYLetra(const QString& columna, int digitos) const = 0;

    // Paging. "SELECT *" of at most `limite` rows of `fuente` (what follows FROM) in the order
    // `orden` (" ORDER BY ..."), from row `desde`; an engine that pages only from the first row
    // (`paginaDesdeCualquierFila` false) starts there whatever `desde` says, and the caller reads
    // up to the row it wants.
    virtual bool paginaDesdeCualquierFila() const { return true; }
    virtual QString limitada(const QString& fuente, const QString& orden, qint64 limite, qint64 desde) const;
    // The rows of an ordered statement after the first `n` (for an engine that pages from any row).
    virtual QString desdeFila(qint64 n) const;
    // Whether rows of equal sort keys come in the same order on every read; where they do not,
    // every column is added to ORDER BY to tie them.
    virtual bool ordenEstableEntreLecturas() const { return true; }

    // Whether a recursive common table expression may hold a subquery in its recursive part (a
    // seek from one distinct value to the next).
    virtual bool subconsultaEnRecursion() const { return true; }

    // The statement that sets how long one statement waits for a lock, in ms; none where a writer
    // cannot wait in short turns (the statement's own time-out then rules).
    virtual std::optional<QString> esperaDeBloqueo(int ms) const = 0;
};
