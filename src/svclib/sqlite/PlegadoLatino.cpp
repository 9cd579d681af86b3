/*
 * Folds UTF-8 text letter by letter for the embedded database. lee decodes one code point at a
 * time, and mayuscula and minuscula map single code points of ASCII, Latin-1 and Latin Extended-A.
 * compara, mayusculas, minusculas and como are built on those three. No function keeps state, so
 * each result depends only on its arguments.
 */
#include "PlegadoLatino.h"

#include <string>
#include <vector>

namespace PlegadoLatino {

namespace {

// Latin Extended-A alternates upper and lower case; these stretches start with an upper case.
bool parParMayuscula(char32_t c) {
    // In these stretches the even code point is the upper case, so clearing the low bit gives the
    // upper case and setting it gives the lower case: 0x101 becomes 0x100. 0x130, 0x131 and 0x138
    // fall outside every stretch and map to themselves.
    return (c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
}
bool parImparMayuscula(char32_t c) {
    // Here the odd code point is the upper case: 0x13A lowers 0x139, so mayuscula subtracts one
    // from an even value and minuscula adds one to an odd value.
    return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
}

// Reads one code point; a malformed byte is taken as itself so nothing is lost or skipped.
char32_t lee(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and 11110xxx is
    // 4. A continuation byte, or 0xF8 and above, gives 0.
    int largo = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    // A bad lead byte, or a sequence cut off by the end of the text, moves past one byte only, so
    // the bytes after it are read again as new starts.
    if (largo == 0 || i + largo > s.size()) {
        ++i;
        return b;
    }
    // The mask keeps the payload bits of the lead byte. For "é" (C3 A9), 0xC3 & 0x1F is 3, and (3
    // << 6) | 0x29 gives 0xE9.
    char32_t c = largo == 1 ? b : b & (0x7F >> largo);
    for (int k = 1; k < largo; ++k) {
        const auto siguiente = static_cast<unsigned char>(s[i + k]);
        if ((siguiente & 0xC0) != 0x80) {
            ++i;
            return b;
        }
        c = (c << 6) | (siguiente & 0x3F);
    }
    i += largo;
    return c;
}

// Writes 1 to 4 bytes by range. For example, 0x178 is written as C5 B8.
void escribe(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Upper-cases the text into UTF-32, so como can index one character per element.
std::u32string plegado(std::string_view s) {
    std::u32string r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size();)
        r += mayuscula(lee(s, i));
    return r;
}

template <typename F> std::string convierte(std::string_view texto, F f) {
    std::string r;
    r.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size();) {
        const std::size_t inicio = i;
        const char32_t c = lee(texto, i);
        const char32_t d = f(c);
        // An unchanged code point copies its original bytes, so a byte that lee returned as itself
        // passes through without being re-encoded.
        if (d == c)
            r.append(texto.substr(inicio, i - inicio));
        else
            escribe(r, d);
    }
    return r;
}

std::string_view sinBlancosFinales(std::string_view s) {
    // Only U+0020 is stripped. Tabs and other blanks count as characters.
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

} // namespace

char32_t mayuscula(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 0x20;
    if (c < 0xE0) return c;
    // Latin-1 à to þ lie exactly 0x20 above their capitals. 0xF7 (÷) has no case, and ß (0xDF) is
    // below 0xE0, so both stay as they are.
    if (c <= 0xFE) return c == 0xF7 ? c : c - 0x20;
    // The capital of ÿ lies in Latin Extended-A, at 0x178.
    if (c == 0xFF) return 0x178;
    if (parParMayuscula(c)) return c & ~char32_t{1};
    if (parImparMayuscula(c)) return (c % 2 == 0) ? c - 1 : c;
    return c;
}

char32_t minuscula(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 0x20;
    if (c < 0xC0) return c;
    if (c <= 0xDE) return c == 0xD7 ? c : c + 0x20;
    if (c == 0x178) return 0xFF;
    if (parParMayuscula(c)) return c | 1;
    if (parImparMayuscula(c)) return (c % 2 == 1) ? c + 1 : c;
    return c;
}

int compara(std::string_view a, std::string_view b) {
    // Trimming comes first, so "ab " equals "AB".
    a = sinBlancosFinales(a);
    b = sinBlancosFinales(b);
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t x = mayuscula(lee(a, i));
        const char32_t y = mayuscula(lee(b, j));
        // The order follows the upper-cased code points. "b" against "A" compares 0x42 with 0x41
        // and returns 1, and É (0xC9) sorts after every ASCII letter.
        if (x != y) return x < y ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter one sorts first.
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

std::string mayusculas(std::string_view texto) {
    return convierte(texto, mayuscula);
}

std::string minusculas(std::string_view texto) {
    return convierte(texto, minuscula);
}

bool como(std::string_view patronUtf8, std::string_view textoUtf8, char32_t escape) {
    const std::u32string p = plegado(patronUtf8);
    const std::u32string t = plegado(textoUtf8);
    // The escape is folded like the pattern, so a lower-case escape letter still matches its
    // folded form in p.
    const char32_t esc = mayuscula(escape);
    // Greedy match with one back-track point: the last "%" seen.
    std::size_t i = 0;
    std::size_t j = 0;
    // comodin is the index of the last "%" seen (npos if none yet). desde is the text position
    // where that "%" started to absorb.
    std::size_t comodin = std::u32string::npos;
    std::size_t desde = 0;
    while (j < t.size()) {
        // A "%" first matches nothing. A later mismatch lets it take one more character.
        if (i < p.size() && p[i] == U'%') {
            comodin = i++;
            desde = j;
            continue;
        }
        if (i < p.size()) {
            // The escape counts only when a pattern character follows it. A trailing escape is
            // compared as itself, and an escaped "%" or "_" is compared literally.
            const bool escapado = escape != 0 && p[i] == esc && i + 1 < p.size();
            const char32_t c = escapado ? p[i + 1] : p[i];
            if ((!escapado && c == U'_') || c == t[j]) {
                i += escapado ? 2 : 1;
                ++j;
                continue;
            }
        }
        // Backtracking: the last "%" absorbs one more character of the text. With "%b" against
        // "ab", the first try fails at 'a', a retry from j=1 matches 'b', and the result is true.
        if (comodin == std::u32string::npos) return false;
        i = comodin + 1;
        j = ++desde;
    }
    // "%" signs left at the end match the empty rest of the text.
    while (i < p.size() && p[i] == U'%')
        ++i;
    // The match holds only when the whole pattern is used up. An empty pattern matches only an
    // empty text.
    return i == p.size();
}

} // namespace PlegadoLatino
