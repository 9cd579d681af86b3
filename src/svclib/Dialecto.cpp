#include "Dialecto.h"

#include "SvcData.h"
#include "sqlite/FormaCanonica.h"

#include <QRegularExpression>

#include <iterator>

namespace {

// A deterministic collation of PostgreSQL's ICU support, under which ILIKE folds every letter.
const QString kColacionPatrones = QStringLiteral("\"und-x-icu\"");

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
                                                 QLatin1StringView("getdate"), QLatin1StringView("len"),
                                                 QLatin1StringView("like")};
    const qsizetype cuantas = pg ? std::size(palabras) : std::size(palabras) - 1;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = sql[i].unicode();
        if (c >= 128 || (pg && c == u'[')) return true;
        const char16_t minuscula = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
        for (qsizetype w = 0; w < cuantas; ++w) {
            const QLatin1StringView p = palabras[w];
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

namespace {

QString mapea(const QString& sql, bool pg) {
    if (!puedeTraducirse(sql, pg)) return sql;
    static const QRegularExpression top(QStringLiteral(R"(\bTOP\s*\(?\s*(\d+)\s*\)?\s)"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression isnull(QStringLiteral(R"(\bisnull\s*\()"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression getdate(QStringLiteral(R"(\bgetdate\s*\(\s*\))"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression len(QStringLiteral(R"(\blen\s*\()"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression noComo(QStringLiteral(R"(\bNOT\s+LIKE\b)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression como(QStringLiteral(R"(\bLIKE\b)"),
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
            if (pg) {
                // Codes compare under a collation that ignores case and trailing blanks, which
                // PostgreSQL cannot match patterns with: LIKE folds case under one that can.
                tramo.replace(noComo, QStringLiteral("COLLATE %1 NOT ILIKE").arg(kColacionPatrones));
                tramo.replace(como, QStringLiteral("COLLATE %1 ILIKE").arg(kColacionPatrones));
            }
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

} // namespace

QString traduceSQL(const QString& sql, Motor motor) {
    if (motor == Motor::SqlServer) return sql;
    // The embedded file keeps keys and codes in a canonical form: so do the values compared
    // with them.
    if (motor == Motor::SQLite) return FormaCanonica::reescribe(mapea(sql, false));
    return mapea(sql, true);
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
    if (motor == Motor::PostgreSQL)
        return QStringLiteral("CAST(%1 AS TEXT) COLLATE %2 ILIKE").arg(expresion, kColacionPatrones);
    return expresion + QStringLiteral(" LIKE");
}

namespace {
QStringList primerasPalabras(const QString& sql, int cuantas);
} // namespace

namespace {

// The end of the quoted stretch that starts at `i` (a quote, "[" or a PostgreSQL $tag$): the
// position after it, or the text's end when it is never closed.
qsizetype finDeCita(const QString& t, qsizetype i, Motor motor) {
    const qsizetype n = t.size();
    const QChar c = t[i];
    if (c == u'$') {
        qsizetype j = i + 1;
        while (j < n && (t[j].isLetterOrNumber() || t[j] == u'_'))
            ++j;
        const QString marca = t.mid(i, j - i + 1);
        const qsizetype fin = t.indexOf(marca, j + 1);
        return fin < 0 ? n : fin + marca.size();
    }
    const QChar cierre = c == u'[' ? QChar(u']') : c;
    // E'...' on PostgreSQL: a backslash takes the next character, a quote included.
    const bool barras = motor == Motor::PostgreSQL && c == u'\'' && i > 0 &&
                        (t[i - 1] == u'E' || t[i - 1] == u'e') &&
                        (i < 2 || !(t[i - 2].isLetterOrNumber() || t[i - 2] == u'_'));
    for (qsizetype j = i + 1; j < n; ++j) {
        if (barras && t[j] == u'\\') {
            ++j;
            continue;
        }
        if (t[j] != cierre) continue;
        if (j + 1 < n && t[j + 1] == cierre) { // doubled, it stands for itself
            ++j;
            continue;
        }
        return j + 1;
    }
    return n;
}

// A PostgreSQL $tag$ starts here (not a positional $1, not a $ inside a name).
bool empiezaDolar(const QString& t, qsizetype i) {
    if (i > 0 && (t[i - 1].isLetterOrNumber() || t[i - 1] == u'_')) return false;
    qsizetype j = i + 1;
    if (j < t.size() && t[j].isDigit()) return false;
    while (j < t.size() && (t[j].isLetter() || t[j] == u'_' || t[j].isDigit()))
        ++j;
    return j < t.size() && t[j] == u'$';
}

} // namespace

bool esUnaSentencia(const QString& sql, Motor motor) {
    // A definition (a trigger's or a procedure's body) holds statements of its own; it is always
    // the program's text, never one a value was spliced into.
    if (primerasPalabras(sql, 1).value(0) == QStringLiteral("CREATE")) return true;
    const qsizetype n = sql.size();
    bool terminada = false; // a ";" has been passed: only blanks and comments may follow
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            // Nested on the servers; SQLite ends a comment at the first "*/".
            int nivel = 0;
            while (i < n) {
                if (sql[i] == u'/' && i + 1 < n && sql[i + 1] == u'*') {
                    ++nivel;
                    i += 2;
                } else if (sql[i] == u'*' && i + 1 < n && sql[i + 1] == u'/') {
                    i += 2;
                    if (--nivel == 0 || motor == Motor::SQLite) break;
                } else {
                    ++i;
                }
            }
            continue;
        }
        if (terminada) return false;
        if (c == u';') {
            terminada = true;
            ++i;
            continue;
        }
        if (c == u'\'' || c == u'"' || (c == u'[' && motor != Motor::PostgreSQL) ||
            (c == u'`' && motor == Motor::SQLite) ||
            (c == u'$' && motor == Motor::PostgreSQL && empiezaDolar(sql, i))) {
            i = finDeCita(sql, i, motor);
            continue;
        }
        ++i;
    }
    return true;
}

namespace {

// The first words of a statement, upper case, past blanks and comments.
QStringList primerasPalabras(const QString& sql, int cuantas) {
    QStringList palabras;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n && palabras.size() < cuantas) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype fin = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = fin < 0 ? n : fin + 2;
        } else if (c.isLetter() || c == u'_') {
            const qsizetype inicio = i;
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == u'_'))
                ++i;
            palabras << sql.mid(inicio, i - inicio).toUpper();
        } else {
            palabras << QString(c); // anything else ends the words that matter
            break;
        }
    }
    return palabras;
}

} // namespace

EfectoTransaccion efectoEnTransaccion(const QString& sql, Motor motor) {
    const QStringList p = primerasPalabras(sql, 3);
    if (p.isEmpty()) return EfectoTransaccion::Ninguno;
    const QString segunda = p.value(1);
    const auto es = [&](const QString& palabra, std::initializer_list<const char*> opciones) {
        for (const char* o : opciones)
            if (palabra == QLatin1String(o)) return true;
        return false;
    };
    const bool fin = p.size() < 2 || p[1] == QStringLiteral(";");
    if (p[0] == QStringLiteral("BEGIN"))
        return fin || es(segunda, {"TRAN", "TRANSACTION", "WORK", "DEFERRED", "IMMEDIATE", "EXCLUSIVE",
                                   "ISOLATION", "READ", "NOT", "DISTRIBUTED"})
                   ? EfectoTransaccion::Empieza
                   : EfectoTransaccion::Ninguno;
    if (p[0] == QStringLiteral("START") && segunda == QStringLiteral("TRANSACTION"))
        return EfectoTransaccion::Empieza;
    if (p[0] == QStringLiteral("COMMIT") || (p[0] == QStringLiteral("END") && motor != Motor::SqlServer))
        return fin || es(segunda, {"TRAN", "TRANSACTION", "WORK", "AND"}) ? EfectoTransaccion::Confirma
                                                                          : EfectoTransaccion::Ninguno;
    if (p[0] == QStringLiteral("ROLLBACK") ||
        (p[0] == QStringLiteral("ABORT") && motor == Motor::PostgreSQL)) {
        if (fin) return EfectoTransaccion::Deshace;
        if (!es(segunda, {"TRAN", "TRANSACTION", "WORK", "AND"})) return EfectoTransaccion::Ninguno;
        const QString tercera = p.value(2);
        return tercera.isEmpty() || tercera == QStringLiteral(";") || tercera == QStringLiteral("AND")
                   ? EfectoTransaccion::Deshace
                   : EfectoTransaccion::Ninguno;
    }
    return EfectoTransaccion::Ninguno;
}
