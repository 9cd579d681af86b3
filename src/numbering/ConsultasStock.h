#pragma once

#include <QList>
#include <QString>

// Queries on articles and their stock: bill of inputs, allotment of a quantity to the lots in
// stock of a deposit, and the balance of an article in a unit and deposit.

// One element of a bill of inputs or of a lot allotment. Codigo keeps 25 characters and Unidad
// 4, padded with blanks like the fixed-width fields they stand for.
struct RenglonCantidad {
    QString Codigo = QString(25, u' ');
    QString Unidad = QString(4, u' ');
    double Cantidad = 0;

    void ponCodigo(const QString& codigo);
    void ponUnidad(const QString& unidad);
};
using Renglones = QList<RenglonCantidad>;

// True when the article has at least one input. Unless SoloVerificar, `insumos` gets one element
// per input in the view's order, plus a spare blank element at the end.
bool IdArticuloTieneInsumos(const QString& articulo, Renglones& insumos, bool SoloVerificar = false);

// Allots `necesario` to the article's lots with stock in `deposito` (a quoted literal), in lot
// order. True when there is at least one such lot. The shapes of `asignacion` are those the
// posting expects: a shortfall ends in a blank element with the missing quantity.
bool ArticuloTieneLotes(const QString& articulo, const QString& deposito, Renglones& asignacion,
                        double necesario);

// The article's balance in a unit equivalence and deposit (a blank deposit sums all of them).
// An empty article leaves `saldo` as it was.
void ControlStock(const QString& deposito, const QString& articulo, const QString& equivalencia,
                  double& saldo);
