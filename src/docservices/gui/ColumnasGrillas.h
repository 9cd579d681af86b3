#pragma once

#include <QLocale>
#include <QString>

// A number as plain decimal text in the regional format (no grouping).
inline QString TextoDecimal(double valor) {
    return QString::number(valor, 'f', QLocale::FloatingPointShortest)
        .replace(u'.', QLocale().decimalPoint());
}

// Columns of the document detail grids, as InicializaGrids lays them out.
namespace ColTarea {
constexpr int Codigo = 0, Descripcion = 1, Horas = 2, ValorHora = 3, Total = 4, AuxEsExento = 5,
              ImporteSinIVA = 6, AuxObservAdic = 7, AuxTasaIVA = 8;
constexpr int Cantidad = 9;
} // namespace ColTarea

namespace ColArt {
constexpr int Codigo = 0, Descripcion = 1, Lista = 2, UD = 3, Dep = 4, Cant = 5, PorcDto = 6, Importe = 7,
              Total = 8, AuxEsExento = 9, AuxPrecioSinIVA = 10, AuxImpuestos = 11, AuxPideSerie = 12,
              AuxPidelote = 13, AuxNroLote = 14, AuxNroSerie = 15, AuxRestoPorAplicar = 16,
              AuxTipoArticulo = 17, AuxRubroArticulo = 18, AuxListaConIVA = 19, AuxPrecioConIVA = 20,
              AuxCantidadInsumo = 21, AuxImporteDescuentoArticulo = 22, AuxTipoCoeficiente = 23,
              AuxCoeficiente = 24, AuxStockDisponible = 25, AuxStockMinimo = 26, AuxTasaIVA = 27,
              AuxCpteOrigen = 28, AuxIdCpteOrigen = 29, Lote_Origen = 30, Lote_Aduana = 31,
              AuxCodigoPercepcion = 34;
constexpr int Cantidad = 35;
} // namespace ColArt

namespace ColOtro {
constexpr int Detalle = 0, ImporteSinIva = 1, Importe = 2, Cuenta = 3;
constexpr int Cantidad = 4;
} // namespace ColOtro

namespace ColResumen {
constexpr int Descripcion = 0, Items = 1, Cantidad = 2;
constexpr int Columnas = 3, Filas = 5;
} // namespace ColResumen
