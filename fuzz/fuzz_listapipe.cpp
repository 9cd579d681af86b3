// Pipe lists under arbitrary input: no crash, and the operations agree with each other.
// Input: first byte splits the rest into two lists (Latin-1, so the stock key separator 0xFF
// and every other byte can appear); the second list doubles as the item sought.
#include "docservices/ClsCmnCptes.h"
#include "docservices/ListaPipe.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

void exige(bool condicion) {
    if (!condicion) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    if (largo == 0) return 0;
    const std::size_t corte = std::min<std::size_t>(datos[0], largo - 1);
    const char* resto = reinterpret_cast<const char*>(datos + 1);
    const QString a = QString::fromLatin1(resto, static_cast<qsizetype>(corte));
    const QString b = QString::fromLatin1(resto + corte, static_cast<qsizetype>(largo - 1 - corte));

    ClsCmnCptes c;
    const QStringList itemsA = ListaPipe::items(a);
    const QStringList itemsB = ListaPipe::items(b);
    const qsizetype n = itemsA.size();

    QStringList arreglo;
    c.DescomponeSerieLote(a, arreglo);
    exige(arreglo.size() == n + 1 && arreglo.last().isEmpty());

    const QString distintos = c.StrSerieLote(a);
    exige(distintos.isEmpty() || distintos.startsWith(u' '));
    if (n == 0) exige(distintos.isEmpty());

    // Every position within the count returns that item, untrimmed; others return nothing.
    for (qsizetype k : {qsizetype(1), n / 2, n}) {
        if (k < 1 || k > n || k > 32767) continue;
        exige(c.ExtraeSerieLote(a, static_cast<qint16>(k)) == itemsA[k - 1]);
    }
    if (n < 32767) exige(c.ExtraeSerieLote(a, static_cast<qint16>(n + 1)).isEmpty());
    exige(c.ExtraeSerieLote(a, 0).isEmpty());

    const qint32 pares = c.Cuenta_Series_Lotes(a, b);
    exige(pares >= 0 && pares <= std::max(n, itemsB.size()));
    exige(c.Cuenta_Series_Lotes(a, QString()) <= n);

    const qint32 posicion = c.Busca_Lotes_Series(a, b);
    exige((posicion == 0) == (n == 0));
    exige(posicion <= n + 1);
    if (posicion >= 1 && posicion <= n)
        exige(itemsA[posicion - 1].trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0);
    if (n > 0) exige(c.Busca_Lotes_Series(a, itemsA[0]) == 1);
    return 0;
}
