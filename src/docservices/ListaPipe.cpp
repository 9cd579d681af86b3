#include "ListaPipe.h"

#include <QSet>

namespace {

// Walks the items of a list, calling `f(item)` for each until it returns false.
template <typename F> void recorre(const QString& lista, F f) {
    const QString s = lista.trimmed();
    qsizetype desde = s.startsWith(u'|') ? 1 : 0;
    // The rest of the text is blank once the scan passes its last non-blank character.
    const qsizetype ultimoNoBlanco = s.size() - 1;
    while (desde <= ultimoNoBlanco) {
        const qsizetype p = s.indexOf(u'|', desde);
        if (p < 0) return;
        if (!f(QStringView(s).mid(desde, p - desde))) return;
        desde = p + 1;
    }
}

QString clave(QStringView item) {
    return item.trimmed().toString().toCaseFolded();
}

} // namespace

QStringList ListaPipe::items(const QString& lista) {
    QStringList r;
    recorre(lista, [&](QStringView item) {
        r.append(item.toString());
        return true;
    });
    return r;
}

QString ListaPipe::distintos(const QString& lista) {
    QString r;
    QSet<QString> vistos{QString()};
    recorre(lista, [&](QStringView item) {
        const QString k = clave(item);
        if (!vistos.contains(k)) {
            vistos.insert(k);
            r += u' ';
            r += item.trimmed();
        }
        return true;
    });
    return r;
}

QStringList ListaPipe::descompone(const QString& lista) {
    QStringList r;
    recorre(lista, [&](QStringView item) {
        r.append(item.trimmed().toString());
        return true;
    });
    r.append(QString());
    return r;
}

qint32 ListaPipe::cuentaPares(const QString& series, const QString& lotes) {
    QStringList s = descompone(series);
    QStringList l = descompone(lotes);
    if (!series.isEmpty() && lotes.isEmpty()) l = QStringList(s.size(), QString());
    if (series.isEmpty() && !lotes.isEmpty()) s = QStringList(l.size(), QString());
    QSet<QString> contados;
    qint32 n = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QString lote = i < l.size() ? l[i] : QString(); // a shorter lot list pairs with blanks
        if (s[i].isEmpty() && lote.isEmpty()) continue;
        const QString par = (s[i] + u'|' + lote).toCaseFolded();
        if (contados.contains(par)) continue;
        contados.insert(par);
        ++n;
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
    const QString b = buscado.trimmed();
    qint32 posicion = 0;
    bool hallado = false;
    recorre(lista, [&](QStringView item) {
        ++posicion;
        hallado = item.trimmed().compare(b, Qt::CaseInsensitive) == 0;
        return !hallado;
    });
    if (posicion == 0) return 0;
    return hallado ? posicion : posicion + 1;
}
