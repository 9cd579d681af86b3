#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <cstdint>

// A PostgreSQL server database as the session's: how it is reached, what a session of ours
// needs before its first statement, and whether the database holds our schema.
namespace BasePostgres {

// "host", "host:port", a socket folder (a path starting with "/"), or a socket folder and a
// port ("/run/postgresql:5433").
struct Destino {
    QString host;
    int puerto = -1;
};
Destino leeServidor(const QString& servidor);

// Opens a QPSQL connection; the password goes to the driver only, and an empty one is not sent,
// so that libpq takes it from ~/.pgpass or PGPASSWORD. The session starts with
// standard_conforming_strings on (a backslash in a literal is only a backslash), whatever the
// server, database or role says.
QSqlDatabase abre(const QString& nombreConexion, const QString& servidor, const QString& base,
                  const QString& usuario, const QString& clave);

// Whether the open session reads literals as the program writes them (standard_conforming_
// strings on). Asked of the driver's copy of the server's settings, so it costs no round trip.
bool cadenasEstandar(const QSqlDatabase& db);

// The server's notices and warnings of the connection go to the program's log, not to standard
// error.
void avisosAlRegistro(const QSqlDatabase& db);

// The socket of an open connection, -1 when there is none.
int socketDe(const QSqlDatabase& db);

// Whether the session's connection to the server is gone (terminated, server restarted, cut).
bool perdida(const QSqlDatabase& db);

// The server refused to connect because the database does not exist.
bool esBaseInexistente(const QString& textoError);

enum class Estado { Vacia, Nuestra, Anterior, Ajena };
// Vacia: no table at all; Nuestra: every table of the schema; Anterior: our tables, made by an
// earlier version whose texts compared trailing blanks (citext); Ajena: anything else. `faltan`
// receives the missing tables of a database that has others.
Estado estado(QSqlDatabase& db, QStringList* faltan = nullptr);

// The schema, the demo data and the operators' role's rights in one transaction; throws
// ErrorEjecucion on a failure.
void creaEsquema(QSqlDatabase& db);

// The role the workstations' logins are made members of: read everything, write only what the
// program writes, no DDL, no TRUNCATE, no DELETE.
inline const QString RolOperadores = QStringLiteral("opharina_operador");

// The declared length of each text column of a table or view (upper-case names).
QHash<QString, int> tamanos(QSqlDatabase& db, const QString& tabla);

// Gives up on statements the server never answers (a server process stopped, a cable cut with
// no reset): one thread, for the whole program, shuts a watched connection's socket once its
// time is past, so the driver returns with an error instead of waiting for ever.
class Vigia {
public:
    static Vigia& instancia();
    // Watches one statement on `socket`; returns its ticket (0 when there is nothing to watch).
    std::uint64_t vigila(int socket, int ms);
    // Ends the watch; true when its time had run out and the socket was shut.
    bool termina(std::uint64_t ticket);

    ~Vigia();
    Vigia(const Vigia&) = delete;
    Vigia& operator=(const Vigia&) = delete;

private:
    Vigia();
    struct Datos;
    Datos* d;
};

} // namespace BasePostgres
