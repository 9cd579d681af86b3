#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

// Shared by the units of the lot and serial dialog.
namespace CargaLotes {

// Separates lot from serial in a stock key.
inline const QChar kSeparadorClave = QChar(0xFF);

// Grid columns.
constexpr int kColLote = 0;
constexpr int kColSerie = 1;
constexpr int kColStock = 2;
constexpr int kColCantidad = 3;

// A number as plain regional text (no grouping): what the cells show.
inline QString textoNumero(double valor) {
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(valor, 'f', QLocale::FloatingPointShortest);
}

} // namespace CargaLotes
