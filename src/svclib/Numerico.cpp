/*
 * Implements the four-decimal fixed-point number, where each value is an int64 raw count of
 * ten-thousandths. Text enters through leer, which reads leniently, or through leeTecleado, which
 * checks a person's typing and then hands a normalised "digits.dddd" text to leer; database values
 * go through desdeVariante. Products and quotients widen to 128 bits and are rounded half to even
 * by divideRedondeando. Every result that would leave ±kMax throws ErrorEjecucion instead of
 * wrapping.
 */
#include "Numerico.h"

#include "ErrorEjecucion.h"

#include <QScopeGuard>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

// 128 bits hold the product of two raw values (up to about 9.2e18 each) exactly before it is
// divided back down.
__extension__ typedef __int128 Ancho; // intermediate products of two 18-digit values

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

[[noreturn]] void desborde() {
    throw ErrorEjecucion(ErrorEjecucion::Desbordamiento, QStringLiteral("Desbordamiento"),
                         QStringLiteral("Numerico"));
}

std::int64_t suma(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    // The builtin reports overflow instead of wrapping.
    if (__builtin_add_overflow(a, b, &r)) desborde();
    return r;
}

// Divides rounding half to even.
std::int64_t divideRedondeando(Ancho n, Ancho d) {
    // Makes the divisor positive, then turns C++'s truncating quotient into a floored one so the
    // remainder lies in [0, d). Example n=-25, d=10: q=-2, r=-5 becomes q=-3, r=5; 2r equals d and
    // q is odd, so q becomes -2, and -2.5 rounds to -2; n=35 gives 4.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    Ancho q = n / d;
    Ancho r = n % d;
    if (r < 0) {
        q -= 1;
        r += d;
    }
    const Ancho doble = 2 * r;
    if (doble > d || (doble == d && (q % 2 != 0))) q += 1;
    // The accepted range is symmetric, so the int64 minimum is never produced.
    if (q > kMax || q < -kMax) desborde();
    return static_cast<std::int64_t>(q);
}

constexpr std::int64_t potencia10(int n) {
    std::int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// The exponent after a number's digits ("e-17"), 0 when there is none. Bounded: a number that
// needs more than 40 places overflows anyway, and a smaller one is zero at four decimals.
int exponente(QStringView texto, qsizetype desde) {
    if (desde >= texto.size() || (texto[desde] != u'e' && texto[desde] != u'E')) return 0;
    qsizetype k = desde + 1;
    bool negativo = false;
    if (k < texto.size() && (texto[k] == u'-' || texto[k] == u'+')) negativo = texto[k++] == u'-';
    // An 'e' with no digit after it, or after its sign, counts as no exponent.
    if (k >= texto.size() || !texto[k].isDigit()) return 0;
    int valor = 0;
    for (; k < texto.size() && texto[k].isDigit(); ++k)
        valor = std::min(valor * 10 + texto[k].digitValue(), 40);
    return negativo ? -valor : valor;
}

} // namespace

Numerico Numerico::desdeEntero(std::int64_t valor) {
    // Checked before multiplying: kMax / Escala, 922337203685477, is the largest whole value that
    // fits.
    if (valor > kMax / Escala || valor < -kMax / Escala) desborde();
    return desdeCrudo(valor * Escala);
}

Numerico Numerico::desdeDoble(double valor) {
    if (!std::isfinite(valor)) desborde();
    const double escalado = valor * static_cast<double>(Escala);
    // 9.2e18 lies just under the int64 maximum, so the cast below stays in range.
    if (std::fabs(escalado) >= 9.2e18) desborde();
    return desdeCrudo(static_cast<std::int64_t>(std::nearbyint(escalado)));
}

Numerico Numerico::leer(QStringView texto, bool* ok) {
    texto = texto.trimmed();
    qsizetype i = 0;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == u'-' || texto[i] == u'+')) {
        negativo = texto[i] == u'-';
        ++i;
    }
    // The decimal separator is the last "." or "," of the leading numeric run; the other one
    // (if any) is grouping and is skipped.
    qsizetype fin = i;
    while (fin < texto.size() && (texto[fin].isDigit() || texto[fin] == u'.' || texto[fin] == u','))
        ++fin;
    qsizetype separador = -1;
    // Example: in "1.234,56" the last separator is the comma, so the dot is skipped as grouping
    // and the value is 1234.56; "1.2.3" reads as 12.3.
    for (qsizetype k = fin - 1; k >= i; --k) {
        if (texto[k] == u'.' || texto[k] == u',') {
            separador = k;
            break;
        }
    }
    // The digits and where the decimal point falls among them; an exponent ("5.55e-17", as
    // databases write small and large reals) moves the point.
    QVarLengthArray<int, 40> digitos;
    qsizetype enteros = -1;
    for (qsizetype k = i; k < fin; ++k) {
        if (texto[k].isDigit())
            digitos.append(texto[k].digitValue());
        else if (k == separador)
            enteros = digitos.size();
    }
    if (enteros < 0) enteros = digitos.size();
    if (!digitos.isEmpty()) enteros += exponente(texto, fin);
    Ancho entero = 0;
    std::int64_t fraccion = 0;
    int decimalesLeidos = 0;
    bool redondeoArriba = false;
    bool restoNoCero = false;
    int primerDescartado = -1;
    const qsizetype ultimo = std::max<qsizetype>(digitos.size(), enteros);
    // enteros, the count of digits before the point, may be negative or exceed the digits. For
    // "5.55e-17" the digits are 5,5,5 and enteros is 1-17=-16, so the loop starts at -16 and pads
    // with zeros. All three digits then fall past the fourth decimal and the value is 0.
    for (qsizetype k = std::min<qsizetype>(enteros, 0); k < ultimo; ++k) {
        const int d = (k >= 0 && k < digitos.size()) ? digitos[k] : 0;
        if (k < enteros) {
            entero = entero * 10 + d;
            // Checked on every digit, so the 128-bit accumulator cannot itself overflow on a long
            // run of digits.
            if (entero > kMax) desborde();
        } else if (decimalesLeidos < 4) {
            fraccion = fraccion * 10 + d;
            ++decimalesLeidos;
        } else if (primerDescartado < 0) {
            primerDescartado = d;
        } else if (d != 0) {
            restoNoCero = true;
        }
    }
    const bool hayDigitos = !digitos.isEmpty();
    // ok is set before the range checks below, which may still throw.
    if (ok) *ok = hayDigitos;
    fraccion *= potencia10(4 - decimalesLeidos);
    // Only the fifth decimal and whether any later digit is nonzero matter. An exact half looks at
    // fraccion's parity, which equals the raw value's parity because entero × Escala is even:
    // "0.00015" becomes 0.0002, "0.00005" becomes 0.
    if (primerDescartado > 5 || (primerDescartado == 5 && restoNoCero))
        redondeoArriba = true;
    else if (primerDescartado == 5)
        redondeoArriba = (fraccion % 2) != 0; // half to even
    const Ancho crudo = entero * Escala + fraccion + (redondeoArriba ? 1 : 0);
    if (crudo > kMax) desborde();
    const auto valor = static_cast<std::int64_t>(crudo);
    // crudo was checked against kMax, so negating it cannot overflow.
    return desdeCrudo(negativo ? -valor : valor);
}

namespace {

bool digitosAscii(QStringView t) {
    // An empty view passes; callers test for emptiness themselves.
    for (const QChar c : t)
        if (c.unicode() < u'0' || c.unicode() > u'9') return false;
    return true;
}

// Whole digits grouped by threes after a first group of one to three ("1.234.567").
bool agrupado(QStringView t, QChar grupo) {
    // Example with '.': "1.234.567" passes; "12.5" fails on its one-digit group, "1234.567" on its
    // four-digit first group, and a text with no separator fails.
    const auto partes = t.split(grupo);
    if (partes.size() < 2) return false;
    for (qsizetype i = 0; i < partes.size(); ++i) {
        const QStringView p = partes[i];
        if (!digitosAscii(p) || p.isEmpty() || p.size() > 3 || (i > 0 && p.size() != 3)) return false;
    }
    return true;
}

} // namespace

Numerico Numerico::leeTecleado(QStringView texto, QChar decimal, QChar grupo, Lectura* lectura) {
    Lectura como = Lectura::NoEsNumero;
    Numerico valor;
    // The guard writes como on every return path, so each early return reports the reading reached
    // so far.
    const auto fin = qScopeGuard([&] {
        if (lectura) *lectura = como;
    });
    QString t;
    // All whitespace is removed, so "30 000" reads as 30000.
    for (const QChar c : texto)
        if (!c.isSpace()) t.append(c);
    if (t.startsWith(u'$')) t.remove(0, 1);
    bool negativo = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negativo = t.front() == u'-';
        t.remove(0, 1);
    }
    if (t.startsWith(u'$')) t.remove(0, 1);
    if (t.endsWith(u'$')) t.chop(1);
    if (t.isEmpty()) {
        // Only a text that was blank from the start is Vacio; "$" or "-" alone stays NoEsNumero.
        if (!negativo && texto.trimmed().isEmpty()) como = Lectura::Vacio;
        return valor;
    }
    // With both separators equal there is no grouping, so that character can only be the decimal
    // one.
    if (decimal == grupo) grupo = QChar();
    // A separator that is neither of the region's stands for the decimal one.
    for (QChar& c : t)
        if ((c == u'.' || c == u',') && c != decimal && c != grupo) c = decimal;
    QStringView enteros = t;
    QStringView decimales;
    if (const qsizetype d = t.indexOf(decimal); d >= 0) {
        // A second decimal separator makes the text NoEsNumero.
        if (t.indexOf(decimal, d + 1) >= 0) return valor;
        enteros = QStringView(t).left(d);
        decimales = QStringView(t).mid(d + 1);
    } else if (!grupo.isNull() && t.count(grupo) == 1 && !agrupado(t, grupo)) {
        // "12.5" cannot be thousands: the keypad's decimal point.
        const qsizetype g = t.indexOf(grupo);
        enteros = QStringView(t).left(g);
        decimales = QStringView(t).mid(g + 1);
    }
    if (!grupo.isNull() && enteros.contains(grupo)) {
        if (!agrupado(enteros, grupo)) return valor;
    } else if (!digitosAscii(enteros)) {
        return valor;
    }
    if (!digitosAscii(decimales) || (enteros.isEmpty() && decimales.isEmpty())) return valor;
    QString digitos;
    for (const QChar c : enteros)
        if (c != grupo) digitos.append(c);
    while (digitos.size() > 1 && digitos.front() == u'0')
        digitos.remove(0, 1);
    // Fourteen whole digits keep the raw value below 1e18, so leer below cannot overflow.
    if (digitos.size() > 14) {
        como = Lectura::Desborde;
        return valor;
    }
    QString fraccion = decimales.toString();
    // Trailing zeros past the fourth decimal are dropped: "1,50000" is 1.5, while "1,00001" is
    // Decimales.
    while (fraccion.size() > 4 && fraccion.endsWith(u'0'))
        fraccion.chop(1);
    if (fraccion.size() > 4) {
        como = Lectura::Decimales;
        return valor;
    }
    if (digitos.isEmpty()) digitos = QStringLiteral("0");
    // The rebuilt text has only "." as separator and exactly four decimals, so leer reads it
    // exactly; "-0" gives zero.
    valor = leer(QString(negativo ? QStringLiteral("-") : QString()) + digitos + u'.' +
                 fraccion.leftJustified(4, u'0'));
    como = Lectura::Numero;
    return valor;
}

std::int64_t Numerico::aEntero() const {
    // Example: raw 25000 (2.5) gives 2, raw 35000 (3.5) gives 4.
    return divideRedondeando(m_crudo, Escala);
}

Numerico Numerico::redondeado(int decimales) const {
    decimales = std::clamp(decimales, 0, 4);
    // Example: 1.2345 to two decimals has paso 100; 12345 / 100 rounds to 123, and 123 × 100 is
    // 12300, that is 1.23.
    const std::int64_t paso = potencia10(4 - decimales);
    return desdeCrudo(divideRedondeando(m_crudo, paso) * paso);
}

QString Numerico::aTexto(QChar separador) const {
    QString texto = aTextoFijo(4, separador);
    // Testing for the separator keeps the whole part's zeros: "100.0000" loses its decimals, then
    // the bare separator, giving "100".
    while (texto.endsWith(u'0') && texto.contains(separador))
        texto.chop(1);
    if (texto.endsWith(separador)) texto.chop(1);
    return texto;
}

QString Numerico::aTextoFijo(int decimales, QChar separador) const {
    decimales = std::clamp(decimales, 0, 4);
    const Numerico r = redondeado(decimales);
    std::int64_t absoluto = r.m_crudo < 0 ? -r.m_crudo : r.m_crudo;
    // Written backwards into a buffer: grids format thousands of amounts at a time.
    char16_t digitos[32];
    // 32 characters hold the 19 digits of an int64, a sign, a separator and four decimals.
    char16_t* const fin = std::end(digitos);
    char16_t* p = fin;
    if (decimales > 0) {
        // Example: 12.34 at two decimals has 123400 % 10000 = 3400, and 3400 / 100 = 34, written
        // as "34".
        std::int64_t frac = (absoluto % Escala) / potencia10(4 - decimales);
        for (int i = 0; i < decimales; ++i, frac /= 10)
            *--p = static_cast<char16_t>(u'0' + frac % 10);
        *--p = separador.unicode();
    }
    absoluto /= Escala;
    // The do/while prints "0" for a whole part of zero.
    do {
        *--p = static_cast<char16_t>(u'0' + absoluto % 10);
        absoluto /= 10;
    } while (absoluto > 0);
    // The sign comes from the rounded value, so -0.004 at two decimals rounds to 0 and prints
    // "0.00" without a sign.
    if (r.m_crudo < 0) *--p = u'-';
    return QString(reinterpret_cast<const QChar*>(p), fin - p);
}

Numerico operator+(Numerico a, Numerico b) {
    return Numerico::desdeCrudo(suma(a.m_crudo, b.m_crudo));
}

Numerico operator-(Numerico a, Numerico b) {
    return Numerico::desdeCrudo(suma(a.m_crudo, -b.m_crudo));
}

Numerico operator*(Numerico a, Numerico b) {
    // Example 1.5 × 1.5: 15000 × 15000 = 225000000, and divided by 10000 that is 22500, that is
    // 2.25.
    return Numerico::desdeCrudo(
        divideRedondeando(static_cast<Ancho>(a.m_crudo) * b.m_crudo, Numerico::Escala));
}

Numerico operator/(Numerico a, Numerico b) {
    if (b.m_crudo == 0)
        throw ErrorEjecucion(11, QStringLiteral("División por cero"), QStringLiteral("Numerico"));
    // Scaling the dividend first keeps four decimals: 1 / 3 is 10000 × 10000 / 30000 = 3333.33,
    // rounded to 3333, that is 0.3333.
    return Numerico::desdeCrudo(
        divideRedondeando(static_cast<Ancho>(a.m_crudo) * Numerico::Escala, b.m_crudo));
}

Numerico Numerico::proporcion(Numerico a, Numerico b, Numerico c) {
    if (c.m_crudo == 0)
        throw ErrorEjecucion(11, QStringLiteral("División por cero"), QStringLiteral("Numerico"));
    // Raw a × raw b carries the scale twice and dividing by raw c removes one: 25 × 100 / 200 is
    // 250000 × 1000000 / 2000000 = 125000, that is 12.5.
    return desdeCrudo(
        divideRedondeando(static_cast<Ancho>(a.m_crudo) * b.m_crudo, static_cast<Ancho>(c.m_crudo)));
}

Numerico Numerico::desdeVariante(const QVariant& v) {
    if (v.isNull()) return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return desdeDoble(v.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return desdeEntero(v.toLongLong());
    default:
        // Any other type is read through its text without the ok flag, so an unreadable text
        // becomes zero.
        return leer(v.toString().trimmed());
    }
}
