#include "Dialecto.h"

#include "SvcData.h"

#include <QRegularExpression>

namespace {

// Applies `f` to every stretch of the text that is outside quoted literals and identifiers.
template <typename F> QString fueraDeLiterales(const QString& sql, F f, bool sinCorchetes = false) {
    QString resultado;
    QString tramo;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'[') {
            resultado += f(tramo);
            tramo.clear();
            const QChar cierre = c == u'[' ? QChar(u']') : c;
            qsizetype j = i + 1;
            while (j < sql.size()) {
                if (sql[j] == cierre) {
                    if (cierre != u']' && j + 1 < sql.size() && sql[j + 1] == cierre) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            if (sinCorchetes && c == u'[') {
                // A bracketed name becomes a plain (unquoted) one, so that it meets the schema's
                // unquoted names; one that is not a plain word (a heading with a blank or an
                // accent) keeps its letters as a quoted name.
                static const QRegularExpression simple(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
                const QString nombre = sql.mid(i + 1, j - i - 1);
                if (simple.match(nombre).hasMatch())
                    tramo = nombre;
                else
                    resultado += u'"' + QString(nombre).replace(u'"', QStringLiteral("\"\"")) + u'"';
            } else
                resultado += sql.mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        tramo += c;
        ++i;
    }
    resultado += f(tramo);
    return resultado;
}

// Whether any word the mapping rewrites may be in the text (inside a literal too): most
// statements hold none, and then the text goes as it is, without a pass of each pattern. A
// letter beyond ASCII may fold onto one of theirs, so it counts as a possible word.
bool puedeTraducirse(QStringView sql, bool pg) {
    static const QLatin1StringView palabras[] = {QLatin1StringView("top"), QLatin1StringView("isnull"),
                                                 QLatin1StringView("getdate"), QLatin1StringView("len")};
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = sql[i].unicode();
        if (c >= 128 || (pg && c == u'[')) return true;
        const char16_t minuscula = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
        for (QLatin1StringView p : palabras) {
            if (minuscula != char16_t(p[0].unicode()) || n - i < p.size()) continue;
            qsizetype k = 1;
            while (k < p.size() && (sql[i + k].unicode() | 0x20) == p[k].unicode())
                ++k;
            if (k == p.size()) return true;
        }
    }
    return false;
}

} // namespace

QString traduceSQL(const QString& sql, Motor motor) {
    if (motor == Motor::SqlServer) return sql;
    const bool pg = motor == Motor::PostgreSQL;
    if (!puedeTraducirse(sql, pg)) return sql;
    static const QRegularExpression top(QStringLiteral(R"(\bTOP\s*\(?\s*(\d+)\s*\)?\s)"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression isnull(QStringLiteral(R"(\bisnull\s*\()"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression getdate(QStringLiteral(R"(\bgetdate\s*\(\s*\))"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression len(QStringLiteral(R"(\blen\s*\()"),
                                        QRegularExpression::CaseInsensitiveOption);
    QString limite;
    QString r = fueraDeLiterales(
        sql,
        [&](QString tramo) {
            if (limite.isEmpty()) {
                const auto m = top.match(tramo);
                if (m.hasMatch()) {
                    limite = m.captured(1);
                    tramo.replace(m.capturedStart(), m.capturedLength(), QString());
                }
            }
            tramo.replace(isnull, pg ? QStringLiteral("coalesce(") : QStringLiteral("ifnull("));
            tramo.replace(getdate, pg ? QStringLiteral("to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS')")
                                      : QStringLiteral("datetime('now','localtime')"));
            tramo.replace(len, QStringLiteral("length("));
            return tramo;
        },
        pg);
    if (!limite.isEmpty()) {
        while (r.endsWith(u';') || (!r.isEmpty() && r.back().isSpace()))
            r.chop(1);
        r += QStringLiteral(" LIMIT ") + limite;
    }
    return r;
}

QStringList divideSentencias(const QString& guion, DivideEnRetornos retornos) {
    QStringList sentencias;
    QString actual;
    qsizetype i = 0;
    const auto n = guion.size();
    while (i < n) {
        const QChar c = guion[i];
        if (c == u'-' && i + 1 < n && guion[i + 1] == u'-') {
            while (i < n && guion[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < n) {
                if (guion[j] == c) {
                    if (j + 1 < n && guion[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            actual += guion.mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        if (c == u';' || (c == u'\r' && retornos == DivideEnRetornos::Si)) {
            if (!actual.trimmed().isEmpty()) sentencias << actual.trimmed();
            actual.clear();
            ++i;
            continue;
        }
        actual += c;
        ++i;
    }
    if (!actual.trimmed().isEmpty()) sentencias << actual.trimmed();
    return sentencias;
}

QString comoTextoLike(const QString& expresion, Motor motor) {
    if (motor == Motor::PostgreSQL) return QStringLiteral("CAST(%1 AS TEXT) ILIKE").arg(expresion);
    return expresion + QStringLiteral(" LIKE");
}
