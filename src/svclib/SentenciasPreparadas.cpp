/*
 * Inserts rows into one table through statements prepared once per column list, turning the
 * literal text callers pass back into typed values. inserta parses each literal with
 * valorDeLiteral and puts key columns of the embedded file in canonical form into m_valores, which
 * both paths then bind. It tries SQLite's own API on the connection's handle first and falls back
 * to a cached QSqlQuery run by Conexion::ejecutaPreparada. Both caches are keyed by the
 * comma-joined column list, so rows of differing columns keep one statement per shape.
 */
#include "SentenciasPreparadas.h"

#include "sqlite/FormaCanonica.h"

#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

InsercionesPreparadas::InsercionesPreparadas(Conexion& conexion, QString tabla)
    : m_conexion(conexion)
    , m_tabla(std::move(tabla)) {
    // Only when the driver reports a "sqlite3*" handle is it taken; otherwise m_sqlite stays null
    // and every row takes Qt's path.
    const QVariant h = conexion.db().driver() ? conexion.db().driver()->handle() : QVariant();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
        m_sqlite = *static_cast<sqlite3* const*>(h.constData());
}

std::optional<QVariant> valorDeLiteral(const QString& literal) {
    const qsizetype n = literal.size();
    if (n >= 2 && literal.front() == u'\'' && literal.back() == u'\'') {
        const QStringView dentro = QStringView(literal).mid(1, n - 2);
        // Fast path; "'O''Brien'" goes through the loop below and gives O'Brien.
        if (!dentro.contains(u'\'')) return QVariant(dentro.toString());
        QString texto;
        texto.reserve(n - 2);
        for (qsizetype i = 1; i < n - 1; ++i) {
            const QChar c = literal[i];
            if (c == u'\'') {
                // Inside a literal a quote comes doubled; a lone one would end it early.
                if (i + 1 >= n - 1 || literal[i + 1] != u'\'') return std::nullopt;
                ++i;
            }
            texto += c;
        }
        return QVariant(texto);
    }
    if (literal.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return QVariant();
    // -digits[.digits], as SvcData writes numbers.
    qsizetype i = literal.startsWith(u'-') ? 1 : 0;
    const qsizetype inicio = i;
    // isDigit accepts digits of other scripts, which toLongLong would not read; only ASCII ones
    // pass.
    while (i < n && literal[i].isDigit() && literal[i].unicode() < 128)
        ++i;
    // A lone "-", an empty literal or an expression such as "a+1" stops here.
    if (i == inicio) return std::nullopt;
    if (i == n) {
        bool ok = false;
        const qlonglong entero = literal.toLongLong(&ok);
        // An integer beyond qlonglong fails toLongLong and gives nothing, so the caller runs the
        // text.
        if (ok) return QVariant(entero);
        return std::nullopt;
    }
    // "12." and "12e3" are refused; "-3.50" goes on and gives the double -3.5.
    if (literal[i] != u'.' || i + 1 == n) return std::nullopt;
    for (++i; i < n; ++i)
        if (!literal[i].isDigit() || literal[i].unicode() >= 128) return std::nullopt;
    bool ok = false;
    const double real = literal.toDouble(&ok);
    if (!ok) return std::nullopt;
    return QVariant(real);
}

QString InsercionesPreparadas::sql(const QString& columnas, qsizetype valores) const {
    QString marcas = QStringLiteral("?");
    // For 3 values: "?, ?, ?".
    for (qsizetype i = 1; i < valores; ++i)
        marcas += QLatin1String(", ?");
    return m_conexion.traduce(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(m_tabla, columnas, marcas));
}

QSqlQuery& InsercionesPreparadas::sentencia(const QString& columnas, qsizetype valores) {
    // operator[] creates an empty entry on the first use of a column list; it is filled just
    // below.
    auto& q = m_sentencias[columnas];
    if (q) return *q;
    const QString texto = sql(columnas, valores);
    auto nueva = std::make_shared<QSqlQuery>(m_conexion.db());
    if (!nueva->prepare(texto)) m_conexion.falla(*nueva, texto);
    q = nueva;
    return *q;
}

// False when SQLite refused the row (nothing of it was written): Qt's path then sends it again
// and raises the failure as every other statement does.
bool InsercionesPreparadas::insertaEnSQLite(const QString& columnas) {
    // On a failed prepare the empty entry is removed, so the next row tries again.
    auto& n = m_nativas[columnas];
    if (!n) {
        const QString texto = sql(columnas, m_valores.size());
        sqlite3_stmt* nueva = nullptr;
        // The length is in bytes: two per UTF-16 unit.
        if (sqlite3_prepare16_v2(m_sqlite, texto.utf16(), int(texto.size() * 2), &nueva, nullptr) !=
            SQLITE_OK) {
            sqlite3_finalize(nueva);
            m_nativas.remove(columnas);
            return false;
        }
        n.reset(nueva, sqlite3_finalize);
    }
    sqlite3_stmt* s = n.get();
    for (int i = 0; i < int(m_valores.size()); ++i) {
        const QVariant& v = m_valores[i];
        if (v.isNull())
            sqlite3_bind_null(s, i + 1);
        else if (v.typeId() == QMetaType::LongLong)
            sqlite3_bind_int64(s, i + 1, v.toLongLong());
        else if (v.typeId() == QMetaType::Double)
            sqlite3_bind_double(s, i + 1, v.toDouble());
        else {
            // Any type not matched above is bound as its text; SQLITE_TRANSIENT makes SQLite copy
            // it, as t ends with this iteration.
            const QString t = v.toString();
            sqlite3_bind_text16(s, i + 1, t.utf16(), int(t.size() * 2), SQLITE_TRANSIENT);
        }
    }
    const bool hecha = sqlite3_step(s) == SQLITE_DONE;
    // Reset and cleared on success and failure alike, so the statement is ready and holds no value
    // of this row.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return hecha;
}

bool InsercionesPreparadas::inserta(const ParesSQL& pares) {
    // While statements are traced one by one, every row goes back to the caller as text.
    if (!SvcData::trazaSQL().isEmpty()) return false;
    m_valores.resize(pares.size());
    for (qsizetype i = 0; i < pares.size(); ++i) {
        auto v = valorDeLiteral(pares[i].second);
        // One literal that cannot be read refuses the whole row before anything is sent.
        if (!v) return false;
        // The embedded file keeps keys and codes in their canonical form, as the text path does.
        if (m_conexion.motor() == Motor::SQLite && v->typeId() == QMetaType::QString &&
            FormaCanonica::esColumnaDeClave(pares[i].first))
            v = QVariant(FormaCanonica::canonica(v->toString()));
        m_valores[i] = std::move(*v);
    }
    QString columnas;
    for (const auto& p : pares) {
        if (!columnas.isEmpty()) columnas += QLatin1String(", ");
        columnas += p.first;
    }
    // With a result of the connection unread, Qt's path sends it, and the connection reacts.
    if (m_sqlite && *m_conexion.pendientes() == 0 && insertaEnSQLite(columnas)) return true;
    QSqlQuery& q = sentencia(columnas, pares.size());
    for (qsizetype i = 0; i < m_valores.size(); ++i)
        q.bindValue(int(i), m_valores[i]);
    // The lambda builds the row's full text only when ejecutaPreparada calls it.
    m_conexion.ejecutaPreparada(q, [&] {
        return m_conexion.traduce(SvcData::ArmaInsert(QStringLiteral("INSERT INTO ") + m_tabla, pares));
    });
    return true;
}
