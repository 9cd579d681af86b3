/*
 * Gives the stock sign of a document type and the stock balance of an article. ObtieneStock takes
 * one of two paths. Without lot and serial it asks ControlStock for the balance by deposit and
 * unit, filling the missing ones from configuration and the article master. Otherwise it sums
 * STK_SERIES_Y_LOTES under a condition built from every argument that is given. Every step runs
 * under a Manejador, and once the handler is abandoned the result is 0.
 */
#include "ClsCmnCptes.h"

#include "numbering/ConsultasStock.h"
#include "session/Configuracion.h"
#include "session/Formato.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/Operador.h"
#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"

namespace {

// The comparison ignores case, so "IGNORAR" also marks an argument as not given.
bool esIgnorar(const QString& valor) {
    return valor.compare(ClsCmnCptes::Ignorar, Qt::CaseInsensitive) == 0;
}

// A truth column: Null and the empty text are false, otherwise the text-to-flag rule.
bool verdadDe(const QVariant& valor) {
    // Trimming first makes a blank field false before EsVerdadero is consulted.
    const QString t = SvcUtil::TextoCampo(valor).trimmed();
    return !t.isEmpty() && EsVerdadero(t);
}

void avisoSigno(const QString& texto) {
    operador().mensaje(texto, QStringLiteral("Aviso al operador!!!"), Operador::Icono::Error);
}

QString articulo25(const QString& articulo) {
    // Article codes are trimmed, padded to 25 and then quoted.
    return SvcData::LiteralTexto(SvcUtil::AnchoFijo(articulo.trimmed(), 25));
}

} // namespace

qint16 ClsCmnCptes::ObtieneSignoComprobante(const QString& TC, bool LibroIVA) {
    Manejador h(QStringLiteral("ObtieneSignoComprobante%"));
    Recordset rs;
    h.paso([&] {
        rs = SvcData::AbreRecordset(QStringLiteral("SELECT * FROM V_TA_CPTE WHERE CODIGO=") +
                                    SvcData::LiteralTexto(SvcUtil::AnchoFijo(TC.trimmed(), 4)));
    });
    // A failure while opening returns 0 without the operator message.
    if (h.abandonado()) return 0;
    // An unknown type shows a message and gives 0.
    if (rs.Eof()) {
        avisoSigno(QStringLiteral("El Tipo de Comprobante informado no existe en la tabla de comprobantes"));
        return 0;
    }
    qint16 signo = 0;
    h.paso([&] {
        if (LibroIVA) {
            const QVariant s = rs.campo(QStringLiteral("Signo"));
            // For the VAT book, a Null Signo counts as 1; otherwise the integer value of its text
            // is used.
            signo = s.isNull() ? 1 : static_cast<qint16>(SvcUtil::ValorEntero(SvcUtil::TextoCampo(s)));
            return;
        }
        // ES "E" gives +1 and "S" gives -1, in either case. Any other value shows a message and
        // leaves the sign at 0.
        const QString es = SvcUtil::TextoCampo(rs.campo(QStringLiteral("ES")));
        if (es.compare(QStringLiteral("E"), Qt::CaseInsensitive) == 0)
            signo = 1;
        else if (es.compare(QStringLiteral("S"), Qt::CaseInsensitive) == 0)
            signo = -1;
        else
            avisoSigno(QStringLiteral(
                "El Tipo de Comprobante informado no Tiene informado el signo, o no afecta Stock"));
    });
    // The recordset is closed before the final check, even when the second step was abandoned.
    SvcData::CierraRecordset(rs);
    return h.abandonado() ? 0 : signo;
}

namespace {

// deposito and unidad are in/out values and are replaced only when they are "Ignorar". The deposit
// becomes the configured DepositoDefault, trimmed and padded to 4; the unit becomes the article's
// IdUnidad, padded to 4.
double saldoPorUnidad(const QString& IdArticulo, QString& deposito, QString& unidad, Manejador& h) {
    double saldo = 0;
    h.paso([&] {
        if (esIgnorar(deposito))
            deposito = SvcUtil::AnchoFijo(Cfg(QStringLiteral("DepositoDefault")).trimmed(), 4);
    });
    h.paso([&] {
        if (!esIgnorar(unidad)) return;
        const QVariant u = SvcData::BuscaValor(QStringLiteral("v_ma_articulos"),
                                               SvcUtil::AnchoFijo(IdArticulo.trimmed(), 25),
                                               QStringLiteral("IdArticulo"), QStringLiteral("IdUnidad"));
        unidad = SvcUtil::AnchoFijo(SvcUtil::TextoCampo(u).trimmed(), 4);
    });
    // ControlStock writes the balance through its last argument.
    h.paso([&] { ControlStock(deposito, IdArticulo, unidad, saldo); });
    return h.abandonado() ? 0 : saldo;
}

QString condicionSeriesLotes(const QString& IdArticulo, const QString& IdDeposito, const QString& NroLote,
                             const QString& NroSerie, const QString& IdPosicion) {
    QString c = QStringLiteral(" WHERE IDARTICULO = ") + articulo25(IdArticulo);
    // Lots and serials are stored padded by some writers and bare by others (posting writes
    // them as typed); neither trailing blanks nor case may matter, as on SQL Server.
    const auto agrega = [&](const QString& valor, const QString& columna, int ancho, bool recorta) {
        // A blank value is skipped like "Ignorar", so an empty lot adds no lot condition.
        if (esIgnorar(valor) || valor.trimmed().isEmpty()) return;
        // The deposit is padded as given and compared exactly. Lot, serial and position are
        // trimmed before padding and compared with RTRIM and UPPER on both sides.
        const QString literal =
            SvcData::LiteralTexto(SvcUtil::AnchoFijo(recorta ? valor.trimmed() : valor, ancho));
        if (recorta)
            c += QStringLiteral(" AND UPPER(RTRIM(%1)) = UPPER(RTRIM(%2)) ").arg(columna, literal);
        else
            c += QStringLiteral(" AND %1 = %2 ").arg(columna, literal);
    };
    agrega(IdDeposito, QStringLiteral("IdDeposito"), 4, false);
    agrega(NroLote, QStringLiteral("NroLote"), 25, true);
    agrega(NroSerie, QStringLiteral("NroSerie"), 25, true);
    agrega(IdPosicion, QStringLiteral("IdPosicion"), 15, true);
    return c;
}

double saldoPorSeriesLotes(const QString& IdArticulo, const QString& IdDeposito, const QString& NroLote,
                           const QString& NroSerie, const QString& IdPosicion, Manejador& h) {
    bool usaSerie = false;
    bool usaLote = false;
    h.paso([&] {
        auto rs = SvcData::conexion().abre(
            QStringLiteral("SELECT USASERIE, USALOTE FROM V_MA_ARTICULOS WHERE IDARTICULO = ") +
            articulo25(IdArticulo) + u' ');
        usaSerie = verdadDe(rs.campo(QStringLiteral("USASERIE")));
        usaLote = verdadDe(rs.campo(QStringLiteral("USALOTE")));
    });
    QString condicion = condicionSeriesLotes(IdArticulo, IdDeposito, NroLote, NroSerie, IdPosicion);
    // An article that uses only serials counts only rows with no lot, and one that uses only lots
    // counts only rows with no serial. When it uses both or neither, no such restriction is added.
    if (usaSerie && !usaLote) condicion += QStringLiteral(" AND NroLote is NULL ");
    if (usaLote && !usaSerie) condicion += QStringLiteral(" AND NroSerie is NULL ");
    double saldo = 0;
    h.paso([&] {
        auto rs = SvcData::AbreRecordset(
            QStringLiteral(" SELECT SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES ") + condicion);
        // When there are no rows the balance is 0.
        saldo =
            rs.Eof() ? 0 : SvcUtil::ValorDoble(SvcUtil::TextoCampo(rs.campo(QStringLiteral("SaldoStock"))));
    });
    return h.abandonado() ? 0 : saldo;
}

} // namespace

double ClsCmnCptes::ObtieneStock(const QString& IdArticulo, const QString& IdDeposito, const QString& NroLote,
                                 const QString& NroSerie, const QString& IdPosicion, const QString& IdUnidad,
                                 QString* depositoUsado, QString* unidadUsada) {
    Manejador h(QStringLiteral("ObtieneStock"));
    QString deposito = IdDeposito;
    QString unidad = IdUnidad;
    double saldo = 0;
    // The unit path runs only when both lot and serial are "Ignorar". An empty lot is not
    // "Ignorar", so it takes the lot/serial path, where the blank adds no condition.
    if (esIgnorar(NroLote) && esIgnorar(NroSerie))
        saldo = saldoPorUnidad(IdArticulo, deposito, unidad, h);
    else
        saldo = saldoPorSeriesLotes(IdArticulo, deposito, NroLote, NroSerie, IdPosicion, h);
    // The pointers receive the values even when a step was abandoned and the balance is 0.
    if (depositoUsado) *depositoUsado = deposito;
    if (unidadUsada) *unidadUsada = unidad;
    return saldo;
}
