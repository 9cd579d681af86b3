#pragma once
// What every benchmark measures with: medians, a run repeated over a minimum time, the pair count
// given on the command line.
#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <algorithm>

namespace Medida {

inline double mediana(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Milliseconds per run of `f`, over at least `minimoMs` of runs, so that the clock's grain and a
// single interruption do not decide a sub-millisecond figure.
template <class F> double msPorVez(F&& f, double minimoMs = 5.0) {
    QElapsedTimer reloj;
    reloj.start();
    int veces = 0;
    do {
        f();
        ++veces;
    } while (reloj.nsecsElapsed() < qint64(minimoMs * 1e6));
    return double(reloj.nsecsElapsed()) / 1e6 / veces;
}

// The first argument as a count of pairs, at least 1; `porDefecto` without it.
inline int pares(int argc, char** argv, int porDefecto) {
    return argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : porDefecto;
}

} // namespace Medida
