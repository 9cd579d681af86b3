#pragma once

#include "Dialecto.h"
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
// dialect of the database behind it, and raises ErrorEjecucion on every failure. On a server a
// statement never waits beyond the command time-out, and a connection that was lost (the server
// restarted, the session was ended, the link cut) is reported once and opened again by the next
// statement.
class Conexion {
public:
    explicit Conexion(QSqlDatabase db);
    ~Conexion();

    Motor motor() const { return m_motor; }
    QSqlDatabase& db() { return m_db; }

    // What a session needs before its first statement on a server: PostgreSQL's literals read
    // as the program writes them (checked), and the time-outs. Throws ErrorEjecucion.
    void preparaSesion();

    // Runs a statement that returns no rows; returns the number of rows it changed.
    int Execute(const QString& sql);
    // Runs each statement of a text of statements separated by line breaks or ";" lines, in order.
    void ExecuteVarias(const QString& sentencias);
    Recordset abre(const QString& sql);
    // The rows of a statement whose values travel bound (each "?" in order), never in its text.
    Recordset abre(const QString& sql, const QVariantList& valores);

    int CommandTimeout() const { return m_commandTimeout; }
    // Every statement on a server ends within the command time-out: PostgreSQL cancels it
    // itself (statement_timeout), and a server that does not answer at all is given up a little
    // later (the connection is then dropped and opened again by the next statement). A lock is
    // waited for at most a minute of it.
    void setCommandTimeout(int segundos);

    // Write transactions: on SQLite they start with BEGIN IMMEDIATE so they wait for the
    // busy time-out instead of failing half-way. On PostgreSQL a COMMIT whose answer is lost with
    // the connection is asked about after connecting again: it returns when the transaction was
    // committed and throws when it was not, never leaving it unknown.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    // Also a transaction that a caller began or ended with the text of a statement.
    bool enTransaccion() const { return m_enTransaccion; }
    // Inside a write transaction: makes the other stations that ask for the same key wait until
    // it ends, so that a "read the highest, write the next" step cannot interleave. SQLite's
    // BEGIN IMMEDIATE already holds the whole file; PostgreSQL takes an advisory lock on the key;
    // SQL Server relies on `tablaBloqueada` in the statement that reads.
    void bloqueaClave(const QString& clave);
    // The table name with the hints that keep its read rows and ranges locked until the end of
    // the transaction on SQL Server (UPDLOCK, HOLDLOCK); the plain name elsewhere.
    QString tablaBloqueada(const QString& tabla) const;
    // "SELECT columnas FROM tabla WHERE condicion" that locks the rows it reads until the end of
    // the transaction, so that what it reads (an order's annulment) cannot change before the
    // transaction writes: FOR UPDATE on PostgreSQL, UPDLOCK on SQL Server; SQLite's BEGIN
    // IMMEDIATE already holds the file.
    QString filaBloqueada(const QString& tabla, const QString& columnas, const QString& condicion) const;

    // A statement prepared on this connection, run with the checks, the time-out and the failures
    // of Execute; `sql` gives its text as the log names it, asked only on a failure.
    void ejecutaPreparada(QSqlQuery& consulta, const std::function<QString()>& sql);
    // Raises the failure of a statement of this connection as Execute does (a lost connection
    // included).
    [[noreturn]] void falla(const QSqlQuery& consulta, const QString& sql);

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
    // A result kept open only to read on from where it is (the rows of a sheet while the
    // operator scrolls): before any other statement of this connection `suelta` lets it go, and
    // its owner opens it again where it was. Returns the registration for dejaDeCeder().
    int cedeAntesDeEnviar(std::function<void()> suelta);
    void dejaDeCeder(int registro);
    // Expires when this connection is destroyed, for owners that may outlive it.
    std::weak_ptr<bool> vida() const { return m_vida; }

    // A step of a procedure that the operator may retry or ignore (Manejador). On an engine where
    // a failed statement spoils the whole transaction (PostgreSQL), a step begun inside a
    // transaction takes a savepoint before its first statement, and cierraPaso(paso, false)
    // undoes the step alone, so the transaction goes on as it does on the other engines. A step
    // that sends nothing costs nothing.
    int abrePaso();
    void cierraPaso(int paso, bool bien);

private:
    friend class Recordset;
    struct Paso {
        bool protege = false;
        int punto = 0; // the step's savepoint (its number), once a statement of the step is sent
    };

    std::unique_ptr<QSqlQuery> ejecuta(const QString& sql);
    QString textoParaEnviar(const QString& sql) const;
    // Sends a statement already checked: the SQL trace, the time-out, the failure.
    std::unique_ptr<QSqlQuery> envia(const QString& texto);
    bool enviaVigilada(const std::function<bool()>& ejecutar, bool& agotado);
    [[noreturn]] void fallaEnvio(const QSqlQuery& consulta, const QString& sql, bool agotado);
    // False when nothing must be sent: the ROLLBACK of a transaction that died with the connection.
    bool preparaEnvio(EfectoTransaccion efecto);
    void antesDeEnviar(const QString& sql, EfectoTransaccion efecto = EfectoTransaccion::Ninguno);
    void registraEfecto(EfectoTransaccion efecto);
    void reconecta();
    void confirmaTrasPerdida(qint64 transaccion);
    // A COMMIT lost with an earlier connection, asked again: tells the operator what became of it.
    // Before a write (`antesDeGrabar`) an answer the server does not have yet stops the write.
    void resuelvePendiente(bool antesDeGrabar);
    QString estadoDeTransaccion(qint64 transaccion);
    void aplicaTiempos();
    int limiteSentenciaMs() const;
    void detectaMotor();
    void revisaPendientes(const QString& sql);

    QSqlDatabase m_db;
    std::shared_ptr<bool> m_vida = std::make_shared<bool>(true);
    std::shared_ptr<int> m_pendientes = std::make_shared<int>(0);
    QString m_ultimoConFilas; // the last result opened with rows, named when one is left unread
    QHash<QString, QHash<QString, int>> m_tamanos;
    QList<QPair<int, std::function<void()>>> m_cedibles;
    int m_ultimoCedible = 0;
    QList<Paso> m_pasos;
    // Savepoints of steps that ended well, released before the next statement (not at the step's
    // end, when a result of the step may still be unread). Releasing one releases those taken
    // after it.
    QList<int> m_porLiberar;
    int m_ultimoPunto = 0;
    Motor m_motor = Motor::SQLite;
    int m_commandTimeout = 30;
    bool m_enTransaccion = false;
    bool m_perdida = false;            // the connection is gone: the next statement connects again
    bool m_transaccionPerdida = false; // a transaction went with it and has not been ended since
    qint64 m_porConfirmar = 0;         // a COMMIT lost with a connection that did not come back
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
    QString Motor; // "PostgreSQL" reaches a PostgreSQL server; empty or "SQLServer": SQL Server through ODBC
    // The embedded file must exist: a missing one is refused, never made (command-line modes).
    bool soloExistente = false;
};
Parametros& parametros();

// Opens the session. An @Motor the program does not know opens nothing (with its own message).
// With `sinServidor` (and no @Motor=PostgreSQL) the embedded SQLite file is opened, and created with
// the whole schema and demo data when it does not exist; otherwise SQL Server through ODBC
// (BaseDatos is then the data-source name or a full ODBC connection text). A file that is not
// ours, or is of a newer version, is refused before anything is written to it; an older one is
// upgraded. Failures are reported through the operator and leave Conectado() false.
bool Conectar(bool sinServidor, int modo = 3, const QString& extra = {});
bool Conectado();
void Desconectar();
// Whether the open session's embedded file was created by Conectar (it holds only the demo data).
bool baseCreadaAlConectar();
// What the start of the session has to tell beyond failures (an upgrade that kept twin movements).
QStringList avisosAlConectar();
// An embedded file met damaged while in use: from then on nothing is written to it (every write is
// refused with the damaged file's message), and its session mark stays, so the next start checks
// it whole before writing.
void marcaDanada(const QString& archivo, const QStringList& detalle = {});
bool estaDanada(const QString& archivo);
// Every SQLite connection of the program opens here (the session's, read-only inspections,
// in-memory references), so whatever a connection needs before its first statement is set in
// one place. Returns the connection, open or with its error.
QSqlDatabase abreSQLite(const QString& nombreConexion, const QString& archivo, const QString& opciones);
Conexion& conexion(); // throws ErrorEjecucion when not connected
// A second connection to the session's database for results that stay open while the operator
// browses them (pick lists, the sheet view and its export, reports): the session's own connection
// must never have a result unread when it sends a statement. It keeps the same rules as the
// session's (one unread result at most, time-outs, reconnection). Opened on first use, closed
// with the session; throws ErrorEjecucion when not connected or when it cannot be opened.
Conexion& conexionConsultas();
// The connection text without the password.
QString CadenaConexion();

// Whether the parameters name a PostgreSQL server (@Motor=PostgreSQL).
bool esPostgreSQL(const Parametros& p);
// Whether @Motor names an engine the program knows: PostgreSQL, SQLServer, or nothing.
bool motorConocido(const Parametros& p);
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
