#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// What the document lookup shows for a type: its query, its headings and the values of a row.
// No widget here, so the rules can be read and tested on their own.
namespace ConsultaDeComprobantes {

// A requested type after its pending form ("RM/PENDIENTES") is replaced by the plain type.
struct TipoPedido {
    QString tc;
    bool pendiente = false;
};
TipoPedido normaliza(const QString& tcPedido);

// The settings the query and the headings depend on.
struct Ajustes {
    bool usaRemitoContado = false;
    bool entregaParcialRemito = false;
    bool usaReferenciaPresupuestos = false;
};
Ajustes leeAjustes(); // from the configuration table

// The statement for a type. The filter is the caller's own SQL condition and is spliced as it is.
QString sentencia(const TipoPedido& tipo, const QString& filtro, const Ajustes& ajustes);

struct Encabezado {
    QString texto;
    int anchoLetras = 0; // the width of that many letters "X"
};
QList<Encabezado> encabezados(const QString& tc, bool usaReferencia);

// One list row: its texts from the left (the first is the row's own text) and its image tag.
struct Fila {
    QStringList valores;
    QString imagen; // empty: no image
};
// How the rows of a query are read: the kind of type and the positions of its columns, found
// once per query (-1: not in it, which fails when read, as a missing column does).
struct Lectura {
    enum class Clase { Terceros, Compra, Presupuesto, OrdenCompra, Otro };
    Clase clase = Clase::Otro;
    QString tc;
    bool conComplemento = false;
    int id = -1, fecha = -1, idComprobante = -1, idComplemento = -1, cuenta = -1, nombre = -1, importe = -1,
        comentarios = -1, fechaEnviado = -1, fechaRecibido = -1, anulada = -1, aprobado = -1, garantia = -1;
};
// `columnas`: the names of the query's columns, in their order.
Lectura lectura(const QString& tc, const QStringList& columnas);
// `valores`: one row of the query, in the order of its columns.
Fila fila(const Lectura& l, const QVariantList& valores);

// The SQL expressions, in the session's dialect, that order the rows as the values shown in
// `columna` compare: dates by day, amounts and numbers as numbers, texts as the database
// compares them. Empty for a column that shows no value of the row.
QStringList ordenDeColumna(const Lectura& l, int columna);
// Columns every statement of sentencia() reads, which make its rows' order total once appended
// to an order (the same rows in every page whatever the engine does with ties).
QString desempate();

// The 11 image tags, in their index order (1-based).
const QStringList& etiquetasImagen();
// The 1-based index of the first tag equal to `etiqueta` (trimmed, any case); else "Generico"'s.
int ObtieneIndiceImagen(const QString& etiqueta);

// Which values a chosen row returns, by type.
struct Eleccion {
    QString nroComprobante;
    QString idComplemento;
    QString proveedor;
    bool fijaComplemento = false;
    bool fijaProveedor = false;
    bool fijaNumero = false;
};
Eleccion eleccion(const QString& tc, const QStringList& textosFila);

} // namespace ConsultaDeComprobantes
