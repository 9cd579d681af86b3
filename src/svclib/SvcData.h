#pragma once

#include "Numerico.h"
#include "Recordset.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

// The database behind a connection, whatever driver reaches it.
enum class Motor { SQLite, SqlServer, PostgreSQL };

// The session's connection: runs statements written in the program's T-SQL, mapped to the
// dialect of the database behind it, and raises ErrorEjecucion on every failure.
class Conexion {
public:
    explicit Conexion(QSqlDatabase db);
    ~Conexion();

    Motor motor() const { return m_motor; }
    QSqlDatabase& db() { return m_db; }

    // Runs a statement that returns no rows; returns the number of rows it changed.
    int Execute(const QString& sql);
    // Runs each statement of a text of statements separated by line breaks or ";" lines, in order.
    void ExecuteVarias(const QString& sentencias);
    Recordset abre(const QString& sql);

    int CommandTimeout() const { return m_commandTimeout; }
    void setCommandTimeout(int segundos);

    // Write transactions: on SQLite they start with BEGIN IMMEDIATE so they wait for the
    // busy time-out instead of failing half-way.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool enTransaccion() const { return m_enTransaccion; }
    // Inside a write transaction: makes the other stations that ask for the same key wait until
    // it ends, so that a "read the highest, write the next" step cannot interleave. SQLite's
    // BEGIN IMMEDIATE already holds the whole file; PostgreSQL takes an advisory lock on the key;
    // SQL Server relies on `tablaBloqueada` in the statement that reads.
    void bloqueaClave(const QString& clave);
    // The table name with the hints that keep its read rows and ranges locked until the end of
    // the transaction on SQL Server (UPDLOCK, HOLDLOCK); the plain name elsewhere.
    QString tablaBloqueada(const QString& tabla) const;

    // For statements prepared outside Execute: the check before one is sent, and the failure
    // Execute raises (`sql` as logged).
    void antesDeEnviar(const QString& sql) const { revisaPendientes(sql); }
    [[noreturn]] void falla(const QSqlQuery& consulta, const QString& sql) const;

    // The statement as it will be sent to this database.
    QString traduce(const QString& sql) const;
    // The declared size of a text column of a table or view, or -1 (cached per table).
    int tamanoColumna(const QString& tabla, const QString& columna);

    // Results of this connection whose rows are still unread. A server without multiple active
    // results refuses a statement while one is open, so none is sent then: the statement is
    // handed to the reaction below instead of passing unnoticed on engines that allow it.
    std::shared_ptr<int> pendientes() const { return m_pendientes; }
    using ReaccionPendiente = std::function<void(const QString& sentencia)>;
    // The default logs the statement; with OPHARINA_RESULTADOS_ESTRICTO=1 it aborts (test runs).
    // Returns the previous reaction.
    static ReaccionPendiente alEnviarConPendiente(ReaccionPendiente reaccion);

private:
    friend class Recordset;
    std::unique_ptr<QSqlQuery> ejecuta(const QString& sql);
    void detectaMotor();
    void revisaPendientes(const QString& sql) const;

    QSqlDatabase m_db;
    std::shared_ptr<int> m_pendientes = std::make_shared<int>(0);
    QString m_ultimoConFilas; // the last result opened with rows, named when one is left unread
    QHash<QString, QHash<QString, int>> m_tamanos;
    Motor m_motor = Motor::SQLite;
    int m_commandTimeout = 30;
    bool m_enTransaccion = false;
};

// Commits on commit(); rolls back when it goes out of scope without it.
class Transaccion {
public:
    explicit Transaccion(Conexion& c);
    ~Transaccion();
    void commit();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;

private:
    Conexion& m_conexion;
    bool m_activa = true;
};

// Inside a transaction that someone else opened: a savepoint, so that a failing part undoes
// only its own statements. Released on liberar(); rolled back to when it goes out of scope
// without it, leaving the enclosing transaction open.
class PuntoDeGuardado {
public:
    explicit PuntoDeGuardado(Conexion& c);
    ~PuntoDeGuardado();
    void liberar();
    PuntoDeGuardado(const PuntoDeGuardado&) = delete;
    PuntoDeGuardado& operator=(const PuntoDeGuardado&) = delete;

private:
    Conexion& m_conexion;
    QString m_nombre;
    bool m_activo = true;
};

using ParesSQL = QList<QPair<QString, QString>>; // (column, SQL literal)

// The database session and the SQL text services.
namespace SvcData {

// Session parameters, set before Conectar.
struct Parametros {
    QString Servidor;
    QString BaseDatos; // with no server: the SQLite file (default molino.db in the user's data folder)
    QString Usuario;
    QString Clave;
    QString Motor; // "PostgreSQL" reaches a PostgreSQL server; empty: SQL Server through ODBC
};
Parametros& parametros();

// Opens the session. With `sinServidor` the embedded SQLite file is opened, and created with
// the whole schema and demo data when it does not exist; otherwise SQL Server through ODBC
// (BaseDatos is then the data-source name or a full ODBC connection text). A file that is not
// ours, or is of a newer version, is refused before anything is written to it; an older one is
// upgraded. Failures are reported through the operator and leave Conectado() false.
bool Conectar(bool sinServidor, int modo = 3, const QString& extra = {});
bool Conectado();
void Desconectar();
// Whether the open session's embedded file was created by Conectar (it holds only the demo data).
bool baseCreadaAlConectar();
// Every SQLite connection of the program opens here (the session's, read-only inspections,
// in-memory references), so whatever a connection needs before its first statement is set in
// one place. Returns the connection, open or with its error.
QSqlDatabase abreSQLite(const QString& nombreConexion, const QString& archivo, const QString& opciones);
Conexion& conexion(); // throws ErrorEjecucion when not connected
// A second connection to the session's database for results that stay open while the operator
// browses them (pick lists, the sheet view and its export): the session's own connection must
// never have a result unread when it sends a statement. Opened on first use, closed with the
// session; throws ErrorEjecucion when not connected or when it cannot be opened.
QSqlDatabase conexionConsultas();
// The connection text without the password.
QString CadenaConexion();

// Whether the parameters name a PostgreSQL server (@Motor=PostgreSQL).
bool esPostgreSQL(const Parametros& p);
// Creates the schema and the demo data in an empty server database. Returns 0 when created;
// otherwise the reason is reported through the operator (a database that already holds the
// schema, or any other, is left untouched) and the result is not 0.
int CreaBaseServidor(const Parametros& p);

// A trace of every executed statement, one a line; empty path turns it off.
void estableceTrazaSQL(const QString& archivo);
QString trazaSQL();
void traza(const QString& sql);

Recordset AbreRecordset(const QString& sql, int cursor = 0, int bloqueo = 1, int opciones = -1);
void CierraRecordset(Recordset& rs);

// True when a row of `tabla` has `columna` = valor (a text value; codes compare without case).
bool ExisteValor(const QString& tabla, const QString& valor, const QString& columna,
                 const QString& condicionExtra = {});
// The value of `columnaResultado` in the first such row; an invalid QVariant when none.
QVariant BuscaValor(const QString& tabla, const QString& valor, const QString& columnaClave,
                    const QString& columnaResultado, const QString& condicionExtra = {});

// SQL literals. Format "'": quoted text, quotes doubled. Format "@": a number read with
// SvcUtil::ValorNumerico, "." as decimal point; empty or no digits give NULL. Empty format:
// the text as is when it already is a literal (NULL, a number, or a well-formed quoted text),
// otherwise quoted; so nothing spliced can change a statement.
QString LiteralSQL(const QString& valor, const QString& formato);
QString LiteralTexto(const QString& texto);
QString LiteralNumero(Numerico valor);
QString LiteralNumero(double valor);

// "INSERT INTO t" + pairs -> "INSERT INTO t (c1, c2) VALUES (v1, v2)".
QString ArmaInsert(const QString& cabeza, const ParesSQL& pares, bool completa = true);

} // namespace SvcData

// The program-wide pair list filled before each INSERT.
ParesSQL& ListaPares();
