/*
 * Keeps one stateless object per engine, each a function-local static created on first use and
 * returned by reference from de, so a caller may keep the reference for the life of the program.
 * The base class writes SQL in SQLite and PostgreSQL style (substr, ||, LIMIT/OFFSET), and each
 * engine overrides only what differs.
 */
#include "MotorSql.h"

#include "SvcData.h"

namespace {

class MotorSQLite final : public MotorSql {
public:
    QString claveDeDigitosYLetra(const QString& columna, int digitos) const override {
        // With digitos 3 this gives "col GLOB '[0-9][0-9][0-9][^ ]'"; GLOB matches the whole value
        // and is case-sensitive.
        return columna + QStringLiteral(" GLOB '") + QStringLiteral("[0-9]").repeated(digitos) +
               QStringLiteral("[^ ]'");
    }
    // SQLite accepts OFFSET only after a LIMIT, and a LIMIT of -1 means no limit.
    QString desdeFila(qint64 n) const override { return QStringLiteral(" LIMIT -1 OFFSET %1").arg(n); }
    std::optional<QString> esperaDeBloqueo(int ms) const override {
        return QStringLiteral("PRAGMA busy_timeout=%1").arg(ms);
    }
};

class MotorPostgreSQL final : public MotorSql {
public:
    QString claveDeDigitosYLetra(const QString& columna, int digitos) const override {
        // With digitos 2 this gives ((col::text COLLATE "C") ~ '^[0-9]{2}[^ ]$').
        return QStringLiteral("((%1::text COLLATE \"C\") ~ '^[0-9]{%2}[^ ]$')").arg(columna).arg(digitos);
    }
    // Its sort leaves rows with equal keys in any order, and a different one for each LIMIT.
    bool ordenEstableEntreLecturas() const override { return false; }
    // A writer would queue with no limit: it waits in short turns, each given up by the lock
    // time-out.
    std::optional<QString> esperaDeBloqueo(int ms) const override {
        return QStringLiteral("SET lock_timeout = %1").arg(ms);
    }
};

class MotorSqlServer final : public MotorSql {
public:
    QString claveDeDia(const QString& c) const override {
        // Here "+" concatenates text; characters 7-10, 4-5 and 1-2 of dd/MM/yyyy give yyyyMMdd.
        return QStringLiteral("SUBSTRING(%1,7,4)+SUBSTRING(%1,4,2)+SUBSTRING(%1,1,2)").arg(c);
    }
    QString claveDeDigitosYLetra(const QString& columna, int) const override {
        return columna + QStringLiteral(" >= '0'");
    }
    bool paginaDesdeCualquierFila() const override { return false; }
    bool subconsultaEnRecursion() const override { return false; }
    QString limitada(const QString& fuente, const QString& orden, qint64 limite, qint64) const override {
        // TOP takes no start row, so desde is ignored and every page starts at the first row, as
        // paginaDesdeCualquierFila returning false tells the caller.
        return QStringLiteral("SELECT TOP %1 * FROM ").arg(limite) + fuente + orden;
    }
    std::optional<QString> esperaDeBloqueo(int) const override { return std::nullopt; }
};

} // namespace

const MotorSql& MotorSql::de(Motor motor) {
    static const MotorSQLite sqlite;
    static const MotorPostgreSQL postgres;
    static const MotorSqlServer sqlServer;
    // Any value other than SQLite or PostgreSQL, SqlServer included, leaves the switch and gets
    // the SQL Server object.
    switch (motor) {
    case Motor::SQLite:
        return sqlite;
    case Motor::PostgreSQL:
        return postgres;
    case Motor::SqlServer:
        break;
    }
    return sqlServer;
}

QString MotorSql::claveDeDia(const QString& c) const {
    return QStringLiteral("substr(%1,7,4)||substr(%1,4,2)||substr(%1,1,2)").arg(c);
}

QString MotorSql::limitada(const QString& fuente, const QString& orden, qint64 limite, qint64 desde) const {
    QString sql = QStringLiteral("SELECT * FROM ") + fuente + orden + QStringLiteral(" LIMIT %1").arg(limite);
    // A desde of 0 leaves OFFSET out; limite 50 and desde 100 give "... LIMIT 50 OFFSET 100".
    if (desde > 0) sql += QStringLiteral(" OFFSET %1").arg(desde);
    return sql;
}

QString MotorSql::desdeFila(qint64 n) const {
    return QStringLiteral(" OFFSET %1").arg(n);
}

const MotorSql& MotorSql::de(const Conexion& conexion) {
    return de(conexion.motor());
}
