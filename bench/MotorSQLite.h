#pragma once
// The engine's floor on SQLite: a statement prepared once and stepped through SQLite's own C API,
// its values bound, every column of every row read as text. On the session's connection (its
// handle taken from Qt's driver) or on one of the benchmark's own.
#include "svclib/SvcData.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <sqlite3.h>

namespace MotorSQLite {

// The sqlite3 handle behind a Qt SQLite connection.
inline sqlite3* de(const QSqlDatabase& db) {
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) qFatal("not an SQLite connection");
    return *static_cast<sqlite3* const*>(v.constData());
}

class Sentencia {
public:
    Sentencia(sqlite3* db, const QString& sql)
        : m_db(db) {
        const QByteArray texto = sql.toUtf8();
        if (sqlite3_prepare_v2(db, texto.constData(), int(texto.size()), &m_st, nullptr) != SQLITE_OK)
            qFatal("prepare: %s\n%s", sqlite3_errmsg(db), texto.constData());
    }
    ~Sentencia() { sqlite3_finalize(m_st); }
    Sentencia(const Sentencia&) = delete;
    Sentencia& operator=(const Sentencia&) = delete;

    sqlite3_stmt* st() const { return m_st; }

    // Binds `valores` in order: numbers as numbers, null as NULL, anything else as UTF-8 text.
    void liga(const QVariantList& valores) {
        sqlite3_reset(m_st);
        sqlite3_clear_bindings(m_st);
        m_textos.clear();
        for (int i = 0; i < valores.size(); ++i) {
            const QVariant& v = valores[i];
            int r = SQLITE_OK;
            if (v.isNull())
                r = sqlite3_bind_null(m_st, i + 1);
            else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
                r = sqlite3_bind_int64(m_st, i + 1, v.toLongLong());
            else if (v.typeId() == QMetaType::Double)
                r = sqlite3_bind_double(m_st, i + 1, v.toDouble());
            else {
                m_textos << v.toString().toUtf8();
                r = sqlite3_bind_text(m_st, i + 1, m_textos.last().constData(), int(m_textos.last().size()),
                                      SQLITE_STATIC);
            }
            if (r != SQLITE_OK) qFatal("bind: %s", sqlite3_errmsg(m_db));
        }
    }

    // Steps every row, reading every column as text; returns the rows. Rows are handed to `fila`
    // (if any) before the next step.
    template <class F> int lee(F&& fila) {
        int filas = 0;
        const int columnas = sqlite3_column_count(m_st);
        int r;
        while ((r = sqlite3_step(m_st)) == SQLITE_ROW) {
            ++filas;
            for (int c = 0; c < columnas; ++c)
                m_bytes +=
                    std::size_t(sqlite3_column_bytes(m_st, c)) + (sqlite3_column_text(m_st, c) ? 1 : 0);
            fila(m_st);
        }
        if (r != SQLITE_DONE) qFatal("step: %s", sqlite3_errmsg(m_db));
        sqlite3_reset(m_st);
        return filas;
    }
    int lee() {
        return lee([](sqlite3_stmt*) {});
    }
    // Runs a statement that returns no rows.
    void ejecuta() {
        if (sqlite3_step(m_st) != SQLITE_DONE) qFatal("step: %s", sqlite3_errmsg(m_db));
        sqlite3_reset(m_st);
    }
    std::size_t bytes() const { return m_bytes; }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_st = nullptr;
    QList<QByteArray> m_textos;
    std::size_t m_bytes = 0; // read, so that no read can be left out
};

// One statement, prepared, bound, read whole and finalized.
inline int lee(sqlite3* db, const QString& sql, const QVariantList& valores = {}) {
    Sentencia s(db, sql);
    s.liga(valores);
    return s.lee();
}

// The statements `accion` sends to the engine, as the session's SQL trace writes them (already in
// the engine's dialect), in order.
template <class F> QStringList sentenciasDe(F&& accion) {
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("traza.sql"));
    const QString antes = SvcData::trazaSQL();
    SvcData::estableceTrazaSQL(archivo);
    accion();
    SvcData::estableceTrazaSQL(antes);
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) qFatal("no trace");
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Each statement straight on the engine: prepared, every row stepped with every column read as
// text, finalized. Returns the rows read.
inline int leeTodas(sqlite3* db, const QStringList& sentencias) {
    int filas = 0;
    for (const QString& s : sentencias)
        filas += lee(db, s);
    return filas;
}

inline void ejecuta(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) qFatal("%s: %s", sql, error);
}

} // namespace MotorSQLite
