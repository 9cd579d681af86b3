#include "BasePostgres.h"

#include "Dialecto.h"
#include "ErrorEjecucion.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace {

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

[[noreturn]] void falla(const QSqlError& e, const QString& sql) {
    throw ErrorEjecucion(ErrorEjecucion::ErrorBaseDatos,
                         QStringLiteral("%1\n%2").arg(e.text().trimmed(), sql.left(200)),
                         QStringLiteral("BasePostgres"));
}

} // namespace

BasePostgres::Destino BasePostgres::leeServidor(const QString& servidor) {
    const QString s = servidor.trimmed();
    if (s.startsWith(u'/')) return {s, -1};
    const auto dosPuntos = s.lastIndexOf(u':');
    bool ok = false;
    const int puerto = dosPuntos > 0 ? s.mid(dosPuntos + 1).toInt(&ok) : -1;
    if (ok) return {s.left(dosPuntos), puerto};
    return {s, -1};
}

QSqlDatabase BasePostgres::abre(const QString& nombreConexion, const QString& servidor, const QString& base,
                                const QString& usuario, const QString& clave) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nombreConexion);
    const Destino d = leeServidor(servidor);
    db.setHostName(d.host);
    if (d.puerto > 0) db.setPort(d.puerto);
    db.setDatabaseName(base);
    db.setUserName(usuario);
    db.setPassword(clave); // handed to the driver only; never part of a text we keep
    db.setConnectOptions(QStringLiteral("connect_timeout=15;application_name=opharina"));
    db.open();
    return db;
}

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
    return sinTabla.isEmpty() ? Estado::Nuestra : Estado::Ajena;
}

void BasePostgres::creaEsquema(QSqlDatabase& db) {
    QSqlQuery q(db);
    if (!db.transaction()) falla(db.lastError(), QStringLiteral("BEGIN"));
    for (const QString& texto : guiones()) {
        // A DO block is one statement, whatever ";" it holds.
        const QStringList sentencias =
            texto.contains(QStringLiteral("DO $$")) ? QStringList{texto} : divideSentencias(texto);
        for (const QString& s : sentencias) {
            if (!q.exec(s)) {
                const QSqlError e = q.lastError();
                db.rollback();
                falla(e, s);
            }
        }
    }
    if (!db.commit()) falla(db.lastError(), QStringLiteral("COMMIT"));
}

QHash<QString, int> BasePostgres::tamanos(QSqlDatabase& db, const QString& tabla) {
    static const QRegularExpression dominio(QStringLiteral(R"(^texto_(\d+)$)"));
    QHash<QString, int> t;
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT column_name, domain_name, character_maximum_length FROM information_schema.columns "
        "WHERE table_schema = current_schema() AND table_name = lower(?)"));
    q.addBindValue(QString(tabla).remove(u'[').remove(u']'));
    if (!q.exec()) return t;
    while (q.next()) {
        const auto m = dominio.match(q.value(1).toString());
        const int n = m.hasMatch() ? m.captured(1).toInt() : (q.value(2).isNull() ? -1 : q.value(2).toInt());
        t.insert(q.value(0).toString().toUpper(), n);
    }
    return t;
}
