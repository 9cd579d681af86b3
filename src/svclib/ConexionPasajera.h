#pragma once

#include "SvcData.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QString>

// An SQLite connection of our own for one job (SvcData::abreSQLite, so it has what every
// connection of the program has), closed and removed when it goes out of scope. Usable on any
// thread: made, used and removed on the one that owns it.
class ConexionPasajera {
public:
    ConexionPasajera(const QString& archivo, const QString& opciones) {
        static QAtomicInt contador;
        m_nombre = QStringLiteral("opharina-pasajera-%1").arg(contador.fetchAndAddRelaxed(1));
        m_db = SvcData::abreSQLite(m_nombre, archivo, opciones);
    }
    ~ConexionPasajera() {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_nombre);
    }
    ConexionPasajera(const ConexionPasajera&) = delete;
    ConexionPasajera& operator=(const ConexionPasajera&) = delete;
    QSqlDatabase& db() { return m_db; }

private:
    QString m_nombre;
    QSqlDatabase m_db;
};
