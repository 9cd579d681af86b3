#pragma once

#include "SvcData.h"

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// Insertions into one table run many times on one connection (a document's movements): each
// column list is prepared once and its values bound, instead of the text of every row being
// mapped to the dialect and compiled again. Values arrive as the SQL literals the statement's
// text would carry, so callers that hand the text to someone else build the same pairs.
class InsercionesPreparadas {
public:
    InsercionesPreparadas(Conexion& conexion, QString tabla);

    // Inserts the row of `pares` (column, literal). False, with nothing sent, when a literal is
    // not a plain NULL, number or quoted text, or while statements are traced one by one: the
    // caller then runs the text. Throws ErrorEjecucion as Conexion::Execute does.
    bool inserta(const ParesSQL& pares);

private:
    QString sql(const QString& columnas, qsizetype valores) const;
    QSqlQuery& sentencia(const QString& columnas, qsizetype valores);
    bool insertaEnSQLite(const QString& columnas);

    Conexion& m_conexion;
    QString m_tabla;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_sentencias; // by column list
    QVariantList m_valores;
    // On Qt's own SQLite driver the rows go through SQLite's API on the same connection: Qt's
    // binding names a placeholder per value, a fifth of a posting's time.
    sqlite3* m_sqlite = nullptr;
    QHash<QString, std::shared_ptr<sqlite3_stmt>> m_nativas; // by column list
};

// The value an SQL literal stands for: NULL, an integer, a decimal number or a quoted text;
// nothing for anything else (an expression, a malformed quote).
std::optional<QVariant> valorDeLiteral(const QString& literal);
