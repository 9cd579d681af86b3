/*
 * Thin ClsCmnCptes wrappers that forward each lot/serial list operation to the matching ListaPipe
 * function. The class's results on these lists are therefore exactly ListaPipe's.
 */
#include "ClsCmnCptes.h"
#include "ListaPipe.h"

QString ClsCmnCptes::StrSerieLote(const QString& Serie_Lote) {
    return ListaPipe::distintos(Serie_Lote);
}

void ClsCmnCptes::DescomponeSerieLote(const QString& Serie_Lote, QStringList& Arreglo) {
    Arreglo = ListaPipe::descompone(Serie_Lote);
}

qint32 ClsCmnCptes::Cuenta_Series_Lotes(const QString& PipeSeries, const QString& PipeLotes) {
    return ListaPipe::cuentaPares(PipeSeries, PipeLotes);
}

// QuePosicion is widened from qint16 to qint32, so positions below 1 still return the empty text.
QString ClsCmnCptes::ExtraeSerieLote(const QString& Serie_Lote, qint16 QuePosicion) {
    return ListaPipe::extrae(Serie_Lote, QuePosicion);
}

qint32 ClsCmnCptes::Busca_Lotes_Series(const QString& PipeSeriesLotes, const QString& QueSerieLote) {
    return ListaPipe::busca(PipeSeriesLotes, QueSerieLote);
}
