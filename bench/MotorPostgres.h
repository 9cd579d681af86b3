#pragma once
// The engine's floor on PostgreSQL: statements sent through libpq itself on the connection of Qt's
// driver (its PGconn), plain or prepared once with their values bound as text, every value of
// every row read.
#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <QVariant>

#include <libpq-fe.h>

#include <vector>

namespace MotorPostgres {

// The libpq connection behind a Qt PostgreSQL connection.
inline PGconn* de(const QSqlDatabase& db) {
    const QVariant v = db.driver()->handle();
    // Qt names the type by libpq's struct tag.
    if (!v.isValid() || (qstrcmp(v.typeName(), "PGconn*") != 0 && qstrcmp(v.typeName(), "pg_conn*") != 0))
        qFatal("not a PostgreSQL connection: %s", v.typeName());
    return *static_cast<PGconn* const*>(v.constData());
}

// Reads every value of a result, fails on an error; returns the rows.
inline int lee(PGconn* c, PGresult* r) {
    const ExecStatusType e = PQresultStatus(r);
    if (e != PGRES_TUPLES_OK && e != PGRES_COMMAND_OK) qFatal("libpq: %s", PQerrorMessage(c));
    const int filas = PQntuples(r), columnas = PQnfields(r);
    std::size_t bytes = 0;
    for (int f = 0; f < filas; ++f)
        for (int k = 0; k < columnas; ++k)
            bytes += std::size_t(PQgetlength(r, f, k)) + (PQgetvalue(r, f, k)[0] ? 1 : 0);
    PQclear(r);
    return bytes > 0 || filas == 0 ? filas : -1;
}

inline int ejecuta(PGconn* c, const QString& sql) {
    return lee(c, PQexec(c, sql.toUtf8().constData()));
}

// One statement prepared once under `nombre`, run with its values as text (NULL for a null).
class Preparada {
public:
    Preparada(PGconn* c, const QByteArray& nombre, const QString& sql, int valores)
        : m_c(c)
        , m_nombre(nombre) {
        lee(c, PQprepare(c, nombre.constData(), sql.toUtf8().constData(), valores, nullptr));
    }
    int ejecuta(const QVariantList& valores) {
        std::vector<QByteArray> textos;
        std::vector<const char*> punteros;
        textos.reserve(std::size_t(valores.size()));
        for (const QVariant& v : valores) {
            textos.push_back(v.isNull() ? QByteArray() : v.toString().toUtf8());
            punteros.push_back(v.isNull() ? nullptr : textos.back().constData());
        }
        return lee(m_c, PQexecPrepared(m_c, m_nombre.constData(), int(punteros.size()), punteros.data(),
                                       nullptr, nullptr, 0));
    }

private:
    PGconn* m_c;
    QByteArray m_nombre;
};

} // namespace MotorPostgres
