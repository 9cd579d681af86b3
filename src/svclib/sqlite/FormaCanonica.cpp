/*
 * Brings the values that SQL statements compare with, or insert into, the listed key and code
 * columns to one canonical form: trailing spaces dropped and accented lower-case letters
 * upper-cased through PlegadoLatino. reescribe first runs puedeCambiar, a scan that lets most
 * statements through untouched without a copy. Only then does Sentencia split the text into
 * pieces, fold literals or wrap parameters in mayusculas(rtrim(...)) next to key columns and in
 * INSERT value lists, rename UPPER and LOWER calls, and join the pieces again. restriccion builds
 * the CHECK that refuses non-canonical values, with the character class claseMinusculas derives
 * from the same test.
 */
#include "FormaCanonica.h"

#include "../SvcData.h"
#include "PlegadoLatino.h"

#include <QList>

namespace {

// Every key and code column of the embedded schema, and the view columns that show one.
constexpr QLatin1StringView kClaves[] = {
    QLatin1StringView("IdOrden"),
    QLatin1StringView("TipoDeHarina"),
    QLatin1StringView("TipoTrigo"),
    QLatin1StringView("Silo1"),
    QLatin1StringView("Silo2"),
    QLatin1StringView("Silo3"),
    QLatin1StringView("Silo4"),
    QLatin1StringView("NroLote"),
    QLatin1StringView("CliDestino1"),
    QLatin1StringView("CliDestino2"),
    QLatin1StringView("CliDestino3"),
    QLatin1StringView("CliDestino4"),
    QLatin1StringView("CLAVE"),
    QLatin1StringView("Codigo"),
    QLatin1StringView("Cuenta"),
    QLatin1StringView("CondicionIva"),
    QLatin1StringView("Tipo"),
    QLatin1StringView("SISTEMA"),
    QLatin1StringView("ES"),
    QLatin1StringView("IdUnidad"),
    QLatin1StringView("IdDeposito"),
    QLatin1StringView("IdArticulo"),
    QLatin1StringView("CuentaProveedor"),
    QLatin1StringView("IdRubro"),
    QLatin1StringView("IdTipoArticulo"),
    QLatin1StringView("IdArticuloInsumo"),
    QLatin1StringView("IdUnidadInsumo"),
    QLatin1StringView("TC"),
    QLatin1StringView("IdComprobante"),
    QLatin1StringView("NroSerie"),
    QLatin1StringView("IdOrigen"),
    QLatin1StringView("IdPosicion"),
    QLatin1StringView("IdMotivoStock"),
    QLatin1StringView("Tc_Origen"),
    QLatin1StringView("IdComprobante_Origen"),
    QLatin1StringView("IdTecnico"),
    QLatin1StringView("TCOrigen"),
    QLatin1StringView("ComprobanteOrigen"),
    QLatin1StringView("IdComprobanteOrigen"),
    QLatin1StringView("IdTarea"),
    QLatin1StringView("TIPO_OBS"),
    QLatin1StringView("Tipo_accion"),
    QLatin1StringView("TCO_ORIGEN"),
    QLatin1StringView("EQUIVALENCIA"),
};

// Looked up on every name of every statement: by length first, without making a copy.
bool esClave(QStringView nombre) {
    // Length first, then a case-insensitive compare: "codigo" matches Codigo, while "Codigos" is
    // rejected on length alone.
    for (QLatin1StringView c : kClaves)
        if (c.size() == nombre.size() && nombre.compare(c, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Only code points from 0x80 up count, and only those PlegadoLatino::mayuscula changes, so ASCII
// 'a' is not lower case here.
bool minusculaLatina(char16_t c) {
    return c >= 0x80 && PlegadoLatino::mayuscula(c) != c;
}

// ---------------------------------------------------------------- tokens

enum class Clase { Blanco, Literal, Nombre, NombreCitado, Numero, Parametro, Signo };

// inicio and largo point into the statement's text; reemplazo is read only when cambiada is set.
struct Pieza {
    Clase clase;
    qsizetype inicio;
    qsizetype largo;
    QString reemplazo; // empty: the original text
    bool cambiada = false;
};

// Letters, digits, '_' and '$' continue a name, a number or a named parameter.
bool letraDeNombre(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Splits the text into pieces; blanks and comments are one class, since neither changes
// anything here.
QList<Pieza> piezas(const QString& sql) {
    QList<Pieza> r;
    r.reserve(sql.size() / 4);
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // Returns the index just past the closing character; a doubled closing quote is part of the
    // text (except for ']'), and an unclosed one runs to the end: for 'it''s' x it stops right
    // after s'.
    const auto cierra = [&](QChar fin) {
        qsizetype j = i + 1;
        while (j < n) {
            if (sql[j] == fin) {
                if (fin != u']' && j + 1 < n && sql[j + 1] == fin) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    };
    while (i < n) {
        const QChar c = sql[i];
        qsizetype j = i + 1;
        Clase clase = Clase::Signo;
        if (c.isSpace()) {
            while (j < n && sql[j].isSpace())
                ++j;
            clase = Clase::Blanco;
        } else if (c == u'-' && j < n && sql[j] == u'-') {
            while (j < n && sql[j] != u'\n')
                ++j;
            clase = Clase::Blanco;
        } else if (c == u'/' && j < n && sql[j] == u'*') {
            const qsizetype fin = sql.indexOf(QStringLiteral("*/"), j + 1);
            j = fin < 0 ? n : fin + 2;
            clase = Clase::Blanco;
        } else if (c == u'\'') {
            j = cierra(u'\'');
            clase = Clase::Literal;
        } else if (c == u'"' || c == u'`' || c == u'[') {
            j = cierra(c == u'[' ? QChar(u']') : c);
            clase = Clase::NombreCitado;
        } else if (c.isDigit() || (c == u'.' && j < n && sql[j].isDigit())) {
            // Numbers swallow letters and dots, so 1e5, 3.14 and .5 are one piece each.
            while (j < n && (letraDeNombre(sql[j]) || sql[j] == u'.'))
                ++j;
            clase = Clase::Numero;
        } else if (c == u'?' || ((c == u':' || c == u'@') && j < n && letraDeNombre(sql[j]))) {
            // '?' with any name characters after it (?1) is one parameter; ':' or '@' starts one
            // only before a name character, otherwise it is a sign.
            while (j < n && letraDeNombre(sql[j]))
                ++j;
            clase = Clase::Parametro;
        } else if (letraDeNombre(c)) {
            while (j < n && letraDeNombre(sql[j]))
                ++j;
            clase = Clase::Nombre;
        } else {
            static const QStringList dobles{QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"),
                                            QStringLiteral("!="), QStringLiteral("=="), QStringLiteral("||"),
                                            QStringLiteral("<<"), QStringLiteral(">>")};
            if (j < n && dobles.contains(sql.mid(i, 2))) ++j;
        }
        r.append(Pieza{clase, i, j - i, {}});
        i = j;
    }
    return r;
}

class Sentencia {
public:
    explicit Sentencia(const QString& sql)
        : m_sql(sql)
        , m_piezas(piezas(sql)) {
        for (qsizetype k = 0; k < m_piezas.size(); ++k)
            if (m_piezas[k].clase != Clase::Blanco) m_sig.append(k);
    }

    QString reescrita() {
        // INSERT values are handled first; each significant piece is then looked at once for key
        // comparisons and for UPPER or LOWER.
        insercion();
        for (qsizetype s = 0; s < m_sig.size(); ++s) {
            if (esReferenciaDeClave(s)) comparaciones(s);
            latina(s);
        }
        bool cambio = false;
        for (const Pieza& p : m_piezas)
            cambio = cambio || p.cambiada;
        if (!cambio) return m_sql;
        QString r;
        r.reserve(m_sql.size() + 32);
        for (const Pieza& p : m_piezas)
            r += p.cambiada ? p.reemplazo : QStringView(m_sql).mid(p.inicio, p.largo);
        return r;
    }

private:
    // The s-th significant piece.
    const Pieza* en(qsizetype s) const { return s >= 0 && s < m_sig.size() ? &m_piezas[m_sig[s]] : nullptr; }
    // Outside the statement the text is empty, so checks on s-1 at the start or s+1 at the end
    // simply fail.
    QStringView texto(qsizetype s) const {
        const Pieza* p = en(s);
        return p ? QStringView(m_sql).mid(p->inicio, p->largo) : QStringView();
    }
    bool es(qsizetype s, QLatin1StringView palabra) const {
        const Pieza* p = en(s);
        return p && p->clase != Clase::Literal && texto(s).compare(palabra, Qt::CaseInsensitive) == 0;
    }
    Clase clase(qsizetype s) const {
        const Pieza* p = en(s);
        return p ? p->clase : Clase::Blanco;
    }
    QStringView nombre(qsizetype s) const {
        const QStringView t = texto(s);
        // Drops the delimiters of a quoted name: [Codigo] and "Codigo" both give Codigo.
        return clase(s) == Clase::NombreCitado ? t.mid(1, t.size() - 2) : t;
    }

    // A column of key or code named at s: a name of the list that is not a function or a
    // qualifier.
    bool esReferenciaDeClave(qsizetype s) const {
        if (clase(s) != Clase::Nombre && clase(s) != Clase::NombreCitado) return false;
        // Codigo( is a call and Codigo. a qualifier; x.Codigo still counts as the column.
        if (es(s + 1, QLatin1StringView("(")) || es(s + 1, QLatin1StringView("."))) return false;
        if (es(s - 1, QLatin1StringView("AS"))) return false;
        return esClave(nombre(s));
    }

    bool esComparacion(qsizetype s) const {
        static const char* const ops[] = {"=", "==", "<>", "!=", "<", "<=", ">", ">="};
        for (const char* op : ops)
            if (es(s, QLatin1StringView(op)) && clase(s) == Clase::Signo) return true;
        return false;
    }
    // Binds tighter than a comparison: the literal next to it is only part of an operand.
    bool esOperadorFuerte(qsizetype s) const {
        // COLLATE counts too: in Codigo = 'a' COLLATE NOCASE the literal is left alone.
        static const char* const ops[] = {"||", "+", "-", "*", "/", "%", "&", "|", "<<", ">>", "COLLATE"};
        for (const char* op : ops)
            if (es(s, QLatin1StringView(op))) return true;
        return false;
    }

    void aCanonica(qsizetype s) {
        Pieza& p = m_piezas[m_sig[s]];
        if (p.clase == Clase::Parametro) {
            // Any parameter is wrapped, whatever it will hold; the text is rebuilt from the
            // original, so a second call gives the same result.
            p.reemplazo = QStringLiteral("mayusculas(rtrim(") + texto(s).toString() + QStringLiteral("))");
            p.cambiada = true;
            return;
        }
        if (p.clase != Clase::Literal || p.cambiada) return;
        const QStringView t = texto(s);
        if (t.size() < 2 || !t.endsWith(u'\'')) return;
        // Quotes are undoubled before folding; when canonica returns the same text the piece stays
        // as written, so 'AB' stays while 'ab  ' becomes the literal of ab.
        const QString valor =
            t.mid(1, t.size() - 2).toString().replace(QStringLiteral("''"), QStringLiteral("'"));
        const QString forma = FormaCanonica::canonica(valor);
        if (forma == valor) return;
        p.reemplazo = SvcData::LiteralTexto(forma);
        p.cambiada = true;
    }

    // A value alone as an operand: a literal or a parameter not followed by an operator that
    // would make it part of a larger expression.
    void operandoSolo(qsizetype s) {
        if (clase(s) != Clase::Literal && clase(s) != Clase::Parametro) return;
        // In Codigo = 'a' || x the literal is only part of the operand and is left.
        if (esOperadorFuerte(s + 1)) return;
        aCanonica(s);
    }

    // The comparisons the key column at s takes part in.
    void comparaciones(qsizetype s) {
        // value <op> column
        if (esComparacion(s - 1) && (clase(s - 2) == Clase::Literal || clase(s - 2) == Clase::Parametro) &&
            !esOperadorFuerte(s - 3) && !esOperadorFuerte(s + 1))
            aCanonica(s - 2);
        // The value-before-column form was taken above, only when nothing binds tighter on either
        // side ('ab ' = Codigo is folded, 'a' || 'b' = Codigo is not); the column's right side
        // follows.
        qsizetype j = s + 1;
        if (esComparacion(j)) {
            // Codigo = 'ab ' folds the literal; a comparison rules out IN and BETWEEN, hence the
            // return.
            operandoSolo(j + 1);
            return;
        }
        if (es(j, QLatin1StringView("NOT"))) ++j;
        if (es(j, QLatin1StringView("IN")) && es(j + 1, QLatin1StringView("("))) {
            if (es(j + 2, QLatin1StringView("SELECT")) || es(j + 2, QLatin1StringView("WITH"))) return;
            // Items sit at every second piece, each one followed by a comma or the closing
            // parenthesis: Tipo IN ('a ', ?, 'b') folds 'a ', wraps ? and leaves 'b'.
            for (qsizetype k = j + 2; en(k); k += 2) {
                if (es(k + 1, QLatin1StringView(",")) || es(k + 1, QLatin1StringView(")")))
                    aCanonica(k);
                else
                    return; // an expression in the list: left as it is
                if (es(k + 1, QLatin1StringView(")"))) return;
            }
            return;
        }
        if (es(j, QLatin1StringView("BETWEEN"))) {
            // Both bounds are folded only when the low one is a single piece (AND right after it)
            // and the high one is not followed by a stronger operator.
            if (es(j + 2, QLatin1StringView("AND")) && !esOperadorFuerte(j + 4)) {
                aCanonica(j + 1);
                aCanonica(j + 3);
            }
        }
    }

    // UPPER and LOWER fold Latin letters, as on the suite's server: the program's own functions
    // (SQLite's upper stays as it is, since the file's indexes use it).
    void latina(qsizetype s) {
        // Only a plain name called as a function; a qualified x.upper( is left.
        if (clase(s) != Clase::Nombre || !es(s + 1, QLatin1StringView("(")) ||
            es(s - 1, QLatin1StringView(".")))
            return;
        const char* propia = es(s, QLatin1StringView("upper"))   ? "mayusculas"
                             : es(s, QLatin1StringView("lower")) ? "minusculas"
                                                                 : nullptr;
        if (!propia) return;
        Pieza& p = m_piezas[m_sig[s]];
        p.reemplazo = QString::fromLatin1(propia);
        p.cambiada = true;
    }

    // INSERT ... (columns) VALUES (values), ...: the values written into key columns.
    void insercion() {
        qsizetype s = 0;
        // Only a statement whose first word is INSERT or REPLACE, such as INSERT OR REPLACE INTO T
        // (...).
        if (!es(s, QLatin1StringView("INSERT")) && !es(s, QLatin1StringView("REPLACE"))) return;
        while (en(s) && !es(s, QLatin1StringView("(")) && !es(s, QLatin1StringView("VALUES")) &&
               !es(s, QLatin1StringView("SELECT")))
            ++s;
        // Without a column list the value positions are unknown, so nothing is folded.
        if (!es(s, QLatin1StringView("("))) return;
        QList<bool> deClave;
        for (++s; en(s) && !es(s, QLatin1StringView(")")); ++s)
            if (!es(s, QLatin1StringView(","))) deClave << esClave(nombre(s));
        if (!es(++s, QLatin1StringView("VALUES"))) return;
        ++s;
        while (es(s, QLatin1StringView("("))) {
            int columna = 0;
            int profundidad = 0;
            qsizetype desde = s + 1;
            for (++s; en(s); ++s) {
                if (es(s, QLatin1StringView("("))) ++profundidad;
                // Depth counts nested parentheses, so a comma inside a function call does not end
                // a value.
                const bool cierra = profundidad == 0 && es(s, QLatin1StringView(")"));
                if (es(s, QLatin1StringView(")")) && profundidad > 0) --profundidad;
                // A value ends at a comma at depth 0 or at the row's closing parenthesis; only a
                // one-piece literal in a key column is folded: in (Codigo, Nombre) VALUES ('ab ',
                // 'x ') only 'ab ' changes.
                if (cierra || (profundidad == 0 && es(s, QLatin1StringView(",")))) {
                    // A parameter here is bound by InsercionesPreparadas, which binds the form.
                    if (s == desde + 1 && columna < deClave.size() && deClave[columna] &&
                        clase(desde) == Clase::Literal)
                        aCanonica(desde);
                    ++columna;
                    desde = s + 1;
                    if (cierra) break;
                }
            }
            ++s;
            if (!es(s, QLatin1StringView(","))) return;
            ++s;
        }
    }

    // Refers to the caller's text, which must outlive the Sentencia; reescribe uses it within one
    // expression.
    const QString& m_sql;
    QList<Pieza> m_piezas;
    QList<qsizetype> m_sig;
};

} // namespace

bool FormaCanonica::esColumnaDeClave(QStringView nombre) {
    return esClave(nombre);
}

bool FormaCanonica::esCanonica(QStringView texto) {
    // "abc" passes, since ASCII is never lower case here, while "abc " fails on its trailing
    // space.
    if (texto.endsWith(u' ')) return false;
    for (QChar c : texto)
        if (minusculaLatina(c.unicode())) return false;
    return true;
}

QString FormaCanonica::canonica(const QString& texto) {
    qsizetype n = texto.size();
    while (n > 0 && texto[n - 1] == u' ')
        --n;
    QString r = texto.left(n);
    bool mayusculas = false;
    for (QChar c : r)
        mayusculas = mayusculas || minusculaLatina(c.unicode());
    // Folding runs only when an accented lower-case letter is present, and then every character
    // passes through PlegadoLatino::mayuscula; pure ASCII is only trimmed: "abc  " gives "abc".
    if (mayusculas)
        for (QChar& c : r)
            c = QChar(static_cast<char16_t>(PlegadoLatino::mayuscula(c.unicode())));
    return r;
}

// Builds a GLOB character class of the lower-case code points from 0x80 below 0x180, as runs:
// three or more consecutive ones are written first-last, two as both, one alone.
QString FormaCanonica::claseMinusculas() {
    QString r;
    char16_t c = 0x80;
    while (c < 0x180) {
        if (!minusculaLatina(c)) {
            ++c;
            continue;
        }
        char16_t fin = c;
        while (fin + 1 < 0x180 && minusculaLatina(fin + 1))
            ++fin;
        r += QChar(c);
        if (fin > c + 1) r += u'-';
        if (fin > c) r += QChar(fin);
        c = fin + 1;
    }
    return r;
}

// The column name goes into the expression as given and into the constraint's quoted name; the
// second GLOB refuses a trailing space in every value, ASCII or not.
QString FormaCanonica::restriccion(const QString& columna) {
    // A value of ASCII alone (as long in bytes as in characters) needs no look for accented
    // letters: that look is what makes a check cost, on every row written and every row checked.
    return QStringLiteral("CONSTRAINT \"%1: sin minúsculas acentuadas ni blancos al final\" "
                          "CHECK ((length(%1) = length(CAST(%1 AS BLOB)) OR %1 NOT GLOB '*[%2]*') AND "
                          "%1 NOT GLOB '* ')")
        .arg(columna, claseMinusculas());
}

namespace {

// Whether anything in the statement could change: a literal out of canonical form, a parameter,
// or a call of UPPER or LOWER. Most statements (the program's own codes are mostly canonical
// already) hold none, and then one pass over the text, without a copy, is all they cost.
bool puedeCambiar(QStringView sql) {
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = sql[i].unicode();
        if (c == u'\'') {
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                if (sql[j] == u'\'') {
                    if (j + 1 < n && sql[j + 1] == u'\'') {
                        ++j;
                        continue;
                    }
                    break;
                }
                if (minusculaLatina(sql[j].unicode())) return true;
            }
            // A non-empty literal ending in a space; an unclosed one is judged by the last
            // character of the text.
            if (j > i + 1 && sql[j - 1] == u' ') return true;
            i = j;
        } else if (c == u'?') {
            // Any '?' outside a literal means a parameter may need wrapping.
            return true;
        } else if ((c | 0x20) == u'u' || (c | 0x20) == u'l') {
            const QStringView palabra = sql.mid(i, 5);
            if ((palabra.compare(QLatin1StringView("upper"), Qt::CaseInsensitive) == 0 ||
                 palabra.compare(QLatin1StringView("lower"), Qt::CaseInsensitive) == 0) &&
                (i == 0 || !letraDeNombre(sql[i - 1])))
                return true;
        }
    }
    return false;
}

} // namespace

QString FormaCanonica::reescribe(const QString& sql) {
    if (!puedeCambiar(sql)) return sql;
    return Sentencia(sql).reescrita();
}
