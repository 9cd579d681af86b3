#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// A PostgreSQL server database as the session's: how it is reached and whether it holds our schema.
namespace BasePostgres {

// "host", "host:port" or a socket folder (a path starting with "/").
struct Destino {
    QString host;
    int puerto = -1;
};
Destino leeServidor(const QString& servidor);

// Opens a QPSQL connection; the password goes to the driver only.
QSqlDatabase abre(const QString& nombreConexion, const QString& servidor, const QString& base,
                  const QString& usuario, const QString& clave);

enum class Estado { Vacia, Nuestra, Ajena };
// Vacia: no table at all; Nuestra: every table of the schema; Ajena: anything else. `faltan`
// receives the missing tables of a database that has others.
Estado estado(QSqlDatabase& db, QStringList* faltan = nullptr);

// The schema and demo data in one transaction; throws ErrorEjecucion on a failure.
void creaEsquema(QSqlDatabase& db);

// The declared length of each text column of a table or view (upper-case names).
QHash<QString, int> tamanos(QSqlDatabase& db, const QString& tabla);

} // namespace BasePostgres
