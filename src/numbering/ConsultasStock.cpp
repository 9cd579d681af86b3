/*
 * Stock queries over the database: an item's inputs, the lots of an item that cover a quantity in
 * a depot, and an item's stock balance. Each database step runs inside a Manejador's paso, and
 * loops stop once it reports abandonado. Results come back as Renglones rows, each with a code cut
 * or padded to 25 characters, a unit of 4 and a quantity.
 */
#include "ConsultasStock.h"

#include "svclib/ErrorEjecucion.h"
#include "svclib/Numerico.h"
#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"

namespace {

// The text is cut then padded, so it always has exactly `ancho` characters: "ABCDEF" at 4 gives
// "ABCD" and "AB" gives "AB" followed by two spaces.
QString anchoExacto(const QString& texto, int ancho) {
    return texto.left(ancho).leftJustified(ancho, u' ');
}

double numeroDe(const Recordset& rs, const QString& columna) {
    return SvcUtil::ValorDoble(SvcUtil::TextoCampo(rs.campo(columna)));
}

QString codigoArticulo(const QString& articulo) {
    return SvcData::LiteralTexto(SvcUtil::AnchoFijo(articulo, 25));
}

} // namespace

void RenglonCantidad::ponCodigo(const QString& codigo) {
    Codigo = anchoExacto(codigo, 25);
}
void RenglonCantidad::ponUnidad(const QString& unidad) {
    Unidad = anchoExacto(unidad, 4);
}

// `insumos` is reset to one empty row even when the query is abandoned. The result is true when
// the item has any input; with SoloVerificar it returns right after that check without filling
// rows. Otherwise each record fills the last row and then appends an empty one, so n inputs leave
// n + 1 rows with an empty last row.
bool IdArticuloTieneInsumos(const QString& articulo, Renglones& insumos, bool SoloVerificar) {
    Manejador h(QStringLiteral("IdArticuloTieneInsumos"));
    Recordset rs;
    bool resultado = false;
    h.paso([&] {
        // In the inputs' order: a server hands rows back in no order of its own.
        rs = SvcData::AbreRecordset(QStringLiteral("SELECT * FROM V_MA_INSUMOS WHERE IDARTICULO = ") +
                                    codigoArticulo(articulo.trimmed()) +
                                    QStringLiteral(" ORDER BY IdArticuloInsumo"));
    });
    insumos = Renglones(1);
    if (h.abandonado()) return false;
    resultado = !rs.Eof();
    if (!resultado || SoloVerificar) return resultado;
    while (!rs.Eof() && !h.abandonado()) {
        h.paso([&] {
            auto& ultimo = insumos.last();
            ultimo.ponCodigo(SvcUtil::TextoCampo(rs.campo(QStringLiteral("IdArticuloInsumo"))));
            ultimo.ponUnidad(SvcUtil::TextoCampo(rs.campo(QStringLiteral("IdUnidadInsumo"))));
            ultimo.Cantidad = numeroDe(rs, QStringLiteral("Cantidad"));
        });
        insumos.append(RenglonCantidad{});
        h.paso([&] { rs.MoveNext(); });
    }
    return resultado;
}

bool ArticuloTieneLotes(const QString& articulo, const QString& deposito, Renglones& asignacion,
                        double necesario) {
    Manejador h(QStringLiteral("ArticuloTieneLotes"));
    Recordset rs;
    h.paso([&] {
        rs = SvcData::AbreRecordset(
            QStringLiteral("SELECT * FROM STK_SERIES_Y_LOTES WHERE IdArticulo = %1 AND CANTIDAD > 0  "
                           "AND IDDEPOSITO = %2 ORDER BY NROLOTE")
                .arg(codigoArticulo(articulo),
                     SvcData::LiteralSQL(SvcUtil::AnchoFijo(deposito.trimmed(), 4), {})));
    });
    asignacion = Renglones(1);
    if (h.abandonado()) return false;
    // Quantities are compared and subtracted at four decimals: in binary, lots of 0.1 and 0.7
    // would not cover 0.8, and a shortfall of 1e-16 would become a movement.
    const Numerico falta = Numerico::desdeDoble(necesario);
    Numerico asignado;
    const bool resultado = !rs.Eof();
    if (!resultado) asignacion.last().Cantidad = falta.aDoble();
    while (!rs.Eof() && !h.abandonado()) {
        bool cubierto = false;
        h.paso([&] {
            auto& ultimo = asignacion.last();
            ultimo.ponCodigo(SvcUtil::TextoCampo(rs.campo(QStringLiteral("NroLote"))));
            const Numerico q = Numerico::desdeVariante(rs.campo(QStringLiteral("Cantidad")));
            if (asignado + q > falta) {
                ultimo.Cantidad = (falta - asignado).aDoble();
                asignado = falta;
                cubierto = true;
                return;
            }
            asignado += q;
            ultimo.Cantidad = q.aDoble();
            asignacion.append(RenglonCantidad{});
        });
        if (cubierto) break;
        h.paso([&] { rs.MoveNext(); });
    }
    if (falta > asignado) {
        asignacion.append(RenglonCantidad{});
        asignacion.last().Cantidad = (falta - asignado).aDoble();
    }
    return resultado;
}

void ControlStock(const QString& deposito, const QString& articulo, const QString& equivalencia,
                  double& saldo) {
    if (articulo.trimmed().isEmpty()) return;
    Manejador h(QStringLiteral("ControlStock"));
    const QString condicion =
        QStringLiteral("WHERE IDARTICULO = %1 AND EQUIVALENCIA = %2")
            .arg(codigoArticulo(articulo), SvcData::LiteralTexto(SvcUtil::AnchoFijo(equivalencia, 4)));
    // Without a depot the balance is summed over all depots; with one, the depot's own row is
    // read. When no row comes back, saldo is 0; an empty item returns before any query and leaves
    // saldo untouched.
    const QString sql =
        deposito.trimmed().isEmpty()
            ? QStringLiteral("SELECT SUM(STOCK) AS STOCK  FROM STK_SALDOS_UNIDADES ") + condicion + u' '
            : QStringLiteral("SELECT STOCK FROM STK_SALDOS_UNIDADES ") + condicion +
                  QStringLiteral(" AND IDDEPOSITO = ") +
                  SvcData::LiteralTexto(SvcUtil::AnchoFijo(deposito, 4));
    h.paso([&] {
        auto rs = SvcData::AbreRecordset(sql);
        saldo = rs.Eof() ? 0 : numeroDe(rs, QStringLiteral("Stock"));
    });
}
