/*
 * Wraps Qt's PostgreSQL driver with the parts that reach into libpq: opening a connection from a
 * host[:port] text, reading session parameters, sending server notices to the log, and creating
 * the embedded schema in one transaction. estado compares a database with the schema scripts'
 * tables and reports it as empty, foreign, older or current. Vigia is one background thread that
 * enforces statement time limits. A caller registers its connection's socket with vigila before a
 * statement and calls termina after it. If the limit passes first, the thread shuts the socket so
 * the blocked driver call returns with an error, and termina reports that this happened.
 */
#include "BasePostgres.h"

#include "Dialecto.h"
#include "ErrorEjecucion.h"
#include "SvcLog.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <libpq-fe.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace {

// Reads every .sql resource of the schema folder, then of its demo folder, each in name order so
// that numbered scripts run in sequence. An unreadable resource is skipped.
QStringList guiones() {
    QStringList textos;
    for (const QString& carpeta :
         {QStringLiteral(":/schema/postgresql"), QStringLiteral(":/schema/postgresql/demo")}) {
        const QDir dir(carpeta);
        for (const QString& nombre : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(nombre));
            if (!f.open(QIODevice::ReadOnly)) continue;
            textos << QString::fromUtf8(f.readAll());
        }
    }
    return textos;
}

// The tables the schema scripts create, lower case as the server keeps unquoted names.
QStringList tablasDelEsquema() {
    // Computed on first use and kept for the life of the process.
    static const QStringList tablas = [] {
        static const QRegularExpression crea(QStringLiteral(R"(CREATE\s+TABLE\s+(\w+))"),
                                             QRegularExpression::CaseInsensitiveOption);
        QStringList t;
        for (const QString& texto : guiones())
            for (auto it = crea.globalMatch(texto); it.hasNext();)
                t << it.next().captured(1).toLower();
        return t;
    }();
    return tablas;
}

// Throws a database error with the driver's text and at most 200 characters of the statement,
// enough to locate it without flooding the log.
[[noreturn]] void falla(const QSqlError& e, const QString& sql) {
    throw ErrorEjecucion(ErrorEjecucion::ErrorBaseDatos,
                         QStringLiteral("%1\n%2").arg(e.text().trimmed(), sql.left(200)),
                         QStringLiteral("BasePostgres"));
}

PGconn* manija(const QSqlDatabase& db) {
    // Null without a driver or when the handle is not libpq's, so every caller below must accept
    // null.
    if (!db.driver()) return nullptr;
    const QVariant v = db.driver()->handle();
    // Qt names the type after libpq's struct ("pg_conn*"), which PGconn stands for.
    if (!v.isValid() || (qstrcmp(v.typeName(), "pg_conn*") != 0 && qstrcmp(v.typeName(), "PGconn*") != 0))
        return nullptr;
    // The variant holds the pointer itself; its data is the address of that pointer.
    return *static_cast<PGconn* const*>(v.data());
}

} // namespace

// Splits at the last colon only when what follows is a port from 1 to 65535. "db1:5433" gives db1
// and 5433, while "db1" or "db1:x" keep the whole text with port -1, which leaves the driver's
// default. A colon at position 0 is never split.
BasePostgres::Destino BasePostgres::leeServidor(const QString& servidor) {
    const QString s = servidor.trimmed();
    const auto dosPuntos = s.lastIndexOf(u':');
    bool ok = false;
    const int puerto = dosPuntos > 0 ? s.mid(dosPuntos + 1).toInt(&ok) : -1;
    if (ok && puerto > 0 && puerto < 65536) return {s.left(dosPuntos), puerto};
    return {s, -1};
}

QSqlDatabase BasePostgres::abre(const QString& nombreConexion, const QString& servidor, const QString& base,
                                const QString& usuario, const QString& clave) {
    // Adding under an existing name replaces the connection registered with that name.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nombreConexion);
    const Destino d = leeServidor(servidor);
    db.setHostName(d.host);
    if (d.puerto > 0) db.setPort(d.puerto);
    db.setDatabaseName(base);
    db.setUserName(usuario);
    db.setPassword(clave); // handed to the driver only; never part of a text we keep
    // Set in the session's start, so it holds before the driver's first statement (which decides
    // how the driver writes bound texts) and a RESET goes back to it, whatever the server,
    // database or role set.
    db.setConnectOptions(QStringLiteral("connect_timeout=15;application_name=opharina;"
                                        "options='-c standard_conforming_strings=on'"));
    // The result of open is not checked here; callers read isOpen and lastError on the returned
    // object.
    db.open();
    return db;
}

bool BasePostgres::cadenasEstandar(const QSqlDatabase& db) {
    PGconn* c = manija(db);
    const char* valor = c ? PQparameterStatus(c, "standard_conforming_strings") : nullptr;
    // True only when libpq reports the parameter as exactly "on". A missing handle or an
    // unreported parameter gives false.
    return valor && qstrcmp(valor, "on") == 0;
}

void BasePostgres::avisosAlRegistro(const QSqlDatabase& db) {
    // Notices go to the log instead of libpq's default output. Without a libpq handle, nothing
    // changes.
    if (PGconn* c = manija(db))
        PQsetNoticeProcessor(
            c,
            [](void*, const char* aviso) {
                SvcLog::escribe(QStringLiteral("PostgreSQL"), QString::fromUtf8(aviso).trimmed());
            },
            nullptr);
}

int BasePostgres::socketDe(const QSqlDatabase& db) {
    PGconn* c = manija(db);
    // -1 when there is no libpq handle, which vigila also rejects.
    return c ? PQsocket(c) : -1;
}

bool BasePostgres::perdida(const QSqlDatabase& db) {
    PGconn* c = manija(db);
    // A missing handle counts as lost.
    return !c || PQstatus(c) != CONNECTION_OK;
}

bool BasePostgres::esBaseInexistente(const QString& textoError) {
    // Matches the server's text, such as database "caja" does not exist. A message in another
    // language would not match.
    static const QRegularExpression patron(QStringLiteral(R"(database "[^"]*" does not exist)"));
    return patron.match(textoError).hasMatch();
}

// No tables at all gives Vacia, leaving faltan untouched. Any script table missing gives Ajena,
// with the missing names in faltan when asked. If all are present, the collation decides between
// Nuestra and Anterior. Query failures throw.
BasePostgres::Estado BasePostgres::estado(QSqlDatabase& db, QStringList* faltan) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT lower(table_name) FROM information_schema.tables "
                               "WHERE table_schema = current_schema()")))
        falla(q.lastError(), q.lastQuery());
    QStringList hay;
    while (q.next())
        hay << q.value(0).toString();
    if (hay.isEmpty()) return Estado::Vacia;
    QStringList sinTabla;
    for (const QString& t : tablasDelEsquema())
        if (!hay.contains(t)) sinTabla << t;
    if (faltan) *faltan = sinTabla;
    if (!sinTabla.isEmpty()) return Estado::Ajena;
    // Texts that compare without trailing blanks come with the collation "latino".
    if (!q.exec(QStringLiteral("SELECT 1 FROM pg_collation WHERE collname = 'latino' "
                               "AND collnamespace = current_schema()::regnamespace")))
        falla(q.lastError(), q.lastQuery());
    return q.next() ? Estado::Nuestra : Estado::Anterior;
}

void BasePostgres::creaEsquema(QSqlDatabase& db) {
    QSqlQuery q(db);
    // All scripts run in one transaction, so a failure undoes everything created so far.
    if (!db.transaction()) falla(db.lastError(), QStringLiteral("BEGIN"));
    for (const QString& texto : guiones()) {
        // A DO block is one statement, whatever ";" it holds.
        const QStringList sentencias =
            texto.contains(QStringLiteral("DO $$")) ? QStringList{texto} : divideSentencias(texto);
        for (const QString& s : sentencias) {
            if (!q.exec(s)) {
                const QSqlError e = q.lastError();
                // The rollback comes before the throw because falla never returns.
                db.rollback();
                falla(e, s);
            }
        }
    }
    if (!db.commit()) falla(db.lastError(), QStringLiteral("COMMIT"));
}

// Maps each column, upper-cased, to its length. A domain texto_40 gives 40; otherwise the
// character maximum length is used, or -1 for types without one. A failing query gives an empty
// map.
QHash<QString, int> BasePostgres::tamanos(QSqlDatabase& db, const QString& tabla) {
    static const QRegularExpression dominio(QStringLiteral(R"(^texto_(\d+)$)"));
    QHash<QString, int> t;
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT column_name, domain_name, character_maximum_length FROM information_schema.columns "
        "WHERE table_schema = current_schema() AND table_name = lower(?)"));
    // Brackets are stripped and lower() matches the server's lower-case names, so [Pedidos] looks
    // up pedidos.
    q.addBindValue(QString(tabla).remove(u'[').remove(u']'));
    if (!q.exec()) return t;
    while (q.next()) {
        const auto m = dominio.match(q.value(1).toString());
        const int n = m.hasMatch() ? m.captured(1).toInt() : (q.value(2).isNull() ? -1 : q.value(2).toInt());
        t.insert(q.value(0).toString().toUpper(), n);
    }
    return t;
}

// ---------------------------------------------------------------- Vigia

struct BasePostgres::Vigia::Datos {
    // One registered statement: the socket to shut and its deadline. cumplida marks that it was
    // shut, so it is not shut twice and termina can report it.
    struct Guardia {
        int socket;
        std::chrono::steady_clock::time_point hasta;
        bool cumplida = false;
    };
    std::mutex m;
    std::condition_variable cv;
    // Keyed by ticket, so each registration is removed by its own ticket even when sockets repeat.
    std::map<std::uint64_t, Guardia> guardias;
    // Tickets start at 1, because 0 is the answer for a refused registration.
    std::uint64_t ultimo = 0;
    // Until when the thread sleeps: a statement whose time ends later needs not wake it.
    std::chrono::steady_clock::time_point despierta = std::chrono::steady_clock::time_point::max();
    bool fin = false;
    std::thread hilo;

    // Holds the lock except while waiting. Each turn finds the earliest open deadline, sleeps
    // until then or until notified, and shuts every socket whose time has passed. A spurious wake
    // only repeats the scan.
    void corre() {
        std::unique_lock<std::mutex> l(m);
        while (!fin) {
            auto proxima = std::chrono::steady_clock::time_point::max();
            for (const auto& [ticket, g] : guardias)
                if (!g.cumplida) proxima = std::min(proxima, g.hasta);
            // Published so that vigila knows whether a new deadline comes before this sleep ends.
            despierta = proxima;
            if (proxima == std::chrono::steady_clock::time_point::max())
                cv.wait(l);
            else
                cv.wait_until(l, proxima);
            const auto ahora = std::chrono::steady_clock::now();
            for (auto& [ticket, g] : guardias) {
                if (g.cumplida || g.hasta > ahora) continue;
                // The statement's caller is still inside the driver, so the socket is still
                // the connection's: shut, the driver's wait ends with an error.
                ::shutdown(g.socket, SHUT_RDWR);
                g.cumplida = true;
            }
        }
    }
};

BasePostgres::Vigia::Vigia()
    : d(new Datos) {
    // d is set in the initializer list before the thread starts, so the thread never sees it
    // unset.
    d->hilo = std::thread([this] { d->corre(); });
}

BasePostgres::Vigia::~Vigia() {
    {
        std::lock_guard<std::mutex> l(d->m);
        // fin is set under the lock so the thread cannot miss it between its check and its wait.
        // join comes before delete because the thread uses d.
        d->fin = true;
    }
    d->cv.notify_all();
    d->hilo.join();
    delete d;
}

BasePostgres::Vigia& BasePostgres::Vigia::instancia() {
    // One watcher per process, built on first use.
    static Vigia v;
    return v;
}

std::uint64_t BasePostgres::Vigia::vigila(int socket, int ms) {
    // A negative socket or a non-positive time registers nothing and returns ticket 0.
    if (socket < 0 || ms <= 0) return 0;
    std::uint64_t ticket;
    bool antes;
    {
        std::lock_guard<std::mutex> l(d->m);
        ticket = ++d->ultimo;
        const auto hasta = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        d->guardias[ticket] = {socket, hasta};
        // Only a deadline earlier than the thread's planned wake needs a notify. With the thread
        // sleeping 30 s ahead, a 5 s limit wakes it and a 60 s limit does not.
        antes = hasta < d->despierta;
        if (antes) d->despierta = hasta;
    }
    if (antes) d->cv.notify_all();
    return ticket;
}

// Returns whether the socket was shut under this ticket. The entry is erased either way, so each
// ticket is ended once, after its statement.
bool BasePostgres::Vigia::termina(std::uint64_t ticket) {
    if (ticket == 0) return false;
    std::lock_guard<std::mutex> l(d->m);
    const auto it = d->guardias.find(ticket);
    if (it == d->guardias.end()) return false;
    const bool cumplida = it->second.cumplida;
    d->guardias.erase(it);
    return cumplida;
}
