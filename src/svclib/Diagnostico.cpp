#include "Diagnostico.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>
#include <QVariant>

#include <sql.h>
#include <sqlext.h>

namespace {

QList<RegistroDiagnostico> registrosOdbc(SQLHANDLE sentencia) {
    QList<RegistroDiagnostico> r;
    for (SQLSMALLINT i = 1;; ++i) {
        SQLCHAR estado[SQL_SQLSTATE_SIZE + 1] = {};
        SQLINTEGER nativo = 0;
        SQLCHAR texto[SQL_MAX_MESSAGE_LENGTH] = {};
        SQLSMALLINT largo = 0;
        const SQLRETURN rc =
            SQLGetDiagRec(SQL_HANDLE_STMT, sentencia, i, estado, &nativo, texto, sizeof texto, &largo);
        if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO) break;
        r.append({QString::fromLatin1(reinterpret_cast<const char*>(estado)), QString::number(nativo),
                  QString::fromUtf8(reinterpret_cast<const char*>(texto))});
    }
    return r;
}

} // namespace

QList<RegistroDiagnostico> Diagnostico::registros(const QSqlQuery& consulta) {
    const QSqlError e = consulta.lastError();
    QList<RegistroDiagnostico> r;
    if (consulta.result() && QByteArray(consulta.result()->handle().typeName()) == "SQLHANDLE") {
        const QVariant h = consulta.result()->handle();
        if (SQLHANDLE sentencia = *static_cast<SQLHANDLE const*>(h.data())) r = registrosOdbc(sentencia);
    }
    const QString nativo = e.nativeErrorCode();
    // PostgreSQL's number is its SQLSTATE (five characters).
    r.append({nativo.size() == 5 ? nativo : QString(), nativo, e.databaseText()});
    return r;
}

bool Diagnostico::esClaveDuplicada(const QList<RegistroDiagnostico>& registros) {
    for (const auto& d : registros) {
        // SQL Server: 2627 (PRIMARY KEY or UNIQUE constraint), 2601 (unique index); SQLite: 19
        // with its extended 1555 (primary key) and 2067 (unique); PostgreSQL and ODBC: 23505.
        if (d.nativo == QStringLiteral("2627") || d.nativo == QStringLiteral("2601") ||
            d.nativo == QStringLiteral("1555") || d.nativo == QStringLiteral("2067") ||
            d.estado == QStringLiteral("23505") || d.nativo == QStringLiteral("23505"))
            return true;
        // 23000 and SQLite's 19 also stand for other integrity failures (NULL, CHECK, foreign
        // key): only a text about a unique or primary key makes them a duplicate.
        const bool integridad = d.estado == QStringLiteral("23000") || d.nativo == QStringLiteral("19");
        if (integridad && (d.texto.contains(QStringLiteral("UNIQUE"), Qt::CaseInsensitive) ||
                           d.texto.contains(QStringLiteral("PRIMARY KEY"), Qt::CaseInsensitive) ||
                           d.texto.contains(QStringLiteral("duplicate"), Qt::CaseInsensitive) ||
                           d.texto.contains(QStringLiteral("duplicad"), Qt::CaseInsensitive)))
            return true;
    }
    return false;
}

bool Diagnostico::esConexionPerdida(const QList<RegistroDiagnostico>& registros) {
    // 08xxx: connection exceptions; PostgreSQL's 57P01-57P03: the server ended the session
    // (administrator, crash, shutting down), told before the link closes.
    static const QStringList fin{QStringLiteral("57P01"), QStringLiteral("57P02"), QStringLiteral("57P03")};
    for (const auto& d : registros)
        if (d.estado.startsWith(QStringLiteral("08")) || d.nativo.startsWith(QStringLiteral("08")) ||
            fin.contains(d.estado))
            return true;
    return false;
}

Diagnostico::FallaConexion Diagnostico::claseDeFalla(const QSqlError& e) {
    const QString n = e.nativeErrorCode();
    const QString t = e.databaseText() + u' ' + e.driverText();
    // PostgreSQL: 'database "x" does not exist' (3D000, not in the text of a failed connect);
    // SQL Server: 4060, "Cannot open database ... requested by the login".
    static const QRegularExpression sinBase(
        QStringLiteral(R"(database "[^"]*" does not exist|Cannot open database)"),
        QRegularExpression::CaseInsensitiveOption);
    if (n == QStringLiteral("4060") || n == QStringLiteral("3D000") || sinBase.match(t).hasMatch())
        return FallaConexion::BaseInexistente;
    // PostgreSQL: a login without CONNECT on the database (not in the operators' role).
    if (t.contains(QStringLiteral("permission denied for database"), Qt::CaseInsensitive))
        return FallaConexion::SinPermiso;
    // 18456: SQL Server refused the login; 28000/28P01: invalid authorization (ODBC, PostgreSQL).
    if (n == QStringLiteral("18456") || n.startsWith(QStringLiteral("28")) ||
        t.contains(QStringLiteral("Login failed"), Qt::CaseInsensitive) ||
        t.contains(QStringLiteral("password authentication failed"), Qt::CaseInsensitive) ||
        t.contains(QStringLiteral("role \""), Qt::CaseInsensitive))
        return FallaConexion::LoginRechazado;
    return FallaConexion::Inalcanzable;
}

QPair<QString, int> Diagnostico::servidorYPuerto(const QString& servidor) {
    const QString s = servidor.trimmed();
    for (const QChar separador : {u',', u':'}) {
        const auto i = s.lastIndexOf(separador);
        bool ok = false;
        const int puerto = i > 0 ? s.mid(i + 1).trimmed().toInt(&ok) : 0;
        if (ok && puerto > 0 && puerto < 65536) return {s.left(i).trimmed(), puerto};
    }
    return {s, 1433};
}
