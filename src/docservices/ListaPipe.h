#pragma once

#include <QString>
#include <QStringList>

// Pipe lists: items each followed by "|", optionally led by one "|". Text after the last "|"
// is no item. Items compare trimmed and without regard to case. Every operation is one pass
// over the text. Only Qt Core is needed here, so the fuzz target links nothing else.
namespace ListaPipe {

// The items in order, untrimmed.
QStringList items(const QString& lista);

QString distintos(const QString& lista);                         // StrSerieLote
QStringList descompone(const QString& lista);                    // DescomponeSerieLote
qint32 cuentaPares(const QString& series, const QString& lotes); // Cuenta_Series_Lotes
QString extrae(const QString& lista, qint32 posicion);           // ExtraeSerieLote
qint32 busca(const QString& lista, const QString& buscado);      // Busca_Lotes_Series

} // namespace ListaPipe
