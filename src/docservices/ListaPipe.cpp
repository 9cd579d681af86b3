#include "ListaPipe.h"

#include <vector>

namespace {

// Walks the items of a list, calling `f(item)` for each until it returns false.
template <typename F> void recorre(const QString& lista, F f) {
    const QStringView s = QStringView(lista).trimmed(); // no copy of a long list
    qsizetype desde = s.startsWith(u'|') ? 1 : 0;
    // The rest of the text is blank once the scan passes its last non-blank character.
    const qsizetype ultimoNoBlanco = s.size() - 1;
    while (desde <= ultimoNoBlanco) {
        const qsizetype p = s.indexOf(u'|', desde);
        if (p < 0) return;
        if (!f(s.mid(desde, p - desde))) return;
        desde = p + 1;
    }
}

// Items are compared trimmed and without regard to case; the sets below hold views into the
// lists themselves, so no item is copied to be compared.
size_t hashSinCaso(QStringView t, size_t h = 0) {
    for (const QChar c : t)
        h = h * 31 + c.toCaseFolded().unicode();
    return h;
}
bool igualesSinCaso(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Remembers which items (by index) were seen, by an equality of the caller's. Open addressing
// over one array: no allocation per item, so a long list costs the same per item as a short one.
template <typename Hash, typename Igual> class Vistos {
public:
    Vistos(qsizetype capacidad, Hash hash, Igual igual)
        : m_hash(hash)
        , m_igual(igual) {
        qsizetype n = 16;
        while (n < capacidad * 2)
            n *= 2;
        m_tabla.assign(static_cast<size_t>(n), -1);
    }
    // True when no index seen before is equal to `i`; then `i` is remembered.
    bool agrega(qsizetype i) {
        const size_t mascara = m_tabla.size() - 1;
        for (size_t p = m_hash(i) & mascara;; p = (p + 1) & mascara) {
            if (m_tabla[p] < 0) {
                m_tabla[p] = static_cast<qint32>(i);
                return true;
            }
            if (m_igual(m_tabla[p], i)) return false;
        }
    }

private:
    Hash m_hash;
    Igual m_igual;
    std::vector<qint32> m_tabla; // indices; 4 bytes each keeps the table in cache longer
};

// The trimmed items as views into the list.
QList<QStringView> vistas(const QString& lista) {
    QList<QStringView> r;
    r.reserve(lista.count(u'|'));
    recorre(lista, [&](QStringView item) {
        r.append(item.trimmed());
        return true;
    });
    return r;
}

} // namespace

QStringList ListaPipe::items(const QString& lista) {
    QStringList r;
    r.reserve(lista.count(u'|'));
    recorre(lista, [&](QStringView item) {
        r.append(item.toString());
        return true;
    });
    return r;
}

QString ListaPipe::distintos(const QString& lista) {
    const QList<QStringView> t = vistas(lista);
    Vistos vistos(
        t.size(), [&](qsizetype i) { return hashSinCaso(t[i]); },
        [&](qsizetype i, qsizetype j) { return igualesSinCaso(t[i], t[j]); });
    QString r;
    r.reserve(lista.size()); // the result is never longer than the list
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i].isEmpty() || !vistos.agrega(i)) continue; // blank items are never taken
        r += u' ';
        r += t[i];
    }
    return r;
}

QStringList ListaPipe::descompone(const QString& lista) {
    QStringList r;
    r.reserve(lista.count(u'|') + 1);
    recorre(lista, [&](QStringView item) {
        r.append(item.trimmed().toString());
        return true;
    });
    r.append(QString());
    return r;
}

qint32 ListaPipe::cuentaPares(const QString& series, const QString& lotes) {
    // Both arrays end in one empty element; an empty list takes the other's length in blanks.
    QList<QStringView> s = vistas(series);
    QList<QStringView> l = vistas(lotes);
    s.append(QStringView());
    l.append(QStringView());
    if (!series.isEmpty() && lotes.isEmpty()) l = QList<QStringView>(s.size());
    if (series.isEmpty() && !lotes.isEmpty()) s = QList<QStringView>(l.size());
    const auto lote = [&](qsizetype i) { return i < l.size() ? l[i] : QStringView(); }; // shorter: blanks
    Vistos contados(
        s.size(), [&](qsizetype i) { return hashSinCaso(lote(i), hashSinCaso(s[i]) * 131 + 7); },
        [&](qsizetype i, qsizetype j) {
            return igualesSinCaso(s[i], s[j]) && igualesSinCaso(lote(i), lote(j));
        });
    qint32 n = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i].isEmpty() && lote(i).isEmpty()) continue;
        if (contados.agrega(i)) ++n;
    }
    return n;
}

QString ListaPipe::extrae(const QString& lista, qint32 posicion) {
    QString r;
    if (posicion < 1) return r;
    qint32 actual = 0;
    recorre(lista, [&](QStringView item) {
        if (++actual < posicion) return true;
        r = item.toString();
        return false;
    });
    return r;
}

qint32 ListaPipe::busca(const QString& lista, const QString& buscado) {
    const QStringView b = QStringView(buscado).trimmed();
    qint32 posicion = 0;
    bool hallado = false;
    recorre(lista, [&](QStringView item) {
        ++posicion;
        hallado = igualesSinCaso(item.trimmed(), b);
        return !hallado;
    });
    if (posicion == 0) return 0;
    return hallado ? posicion : posicion + 1;
}
