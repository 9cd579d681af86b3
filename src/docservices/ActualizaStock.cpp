/*
 * Writes the stock movements of one document. ActualizaStock turns its arguments into SQL
 * literals, stores them in a Posteo and walks the grid rows once, or twice for a transfer or an
 * OP; each counted row yields one V_MV_STOCK row per lot/serial pair, or one row for its whole
 * quantity. Each movement is built as column/literal pairs in ListaPares. It is then either
 * inserted at once, inside a transaction or savepoint, or kept as statement text that is appended
 * to SQLTemp. When the last pass takes stock out, each article's components are also consumed from
 * their lots under a new PE document. Any failure sets HayError and leaves SQLTemp untouched.
 */
#include "ClsCmnCptes.h"
#include "LectorGrilla.h"
#include "ListaPipe.h"

#include "numbering/ConsultasStock.h"
#include "numbering/Numeracion.h"
#include "session/Configuracion.h"
#include "session/Formato.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/Numerico.h"
#include "svclib/Operador.h"
#include "svclib/SentenciasPreparadas.h"
#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"

#include <QHash>
#include <optional>

namespace {

// Marker a caller may pass as TCOrigen or ComprobanteOrigen, compared without case, meaning each
// row's origin is read from its own AuxCpteOrigen cell.
const QString kElDelGrid = QStringLiteral("ELDELGRID");
// Separates the lot from the serial inside each outgoing stock key in AuxNroLote; a key without it
// stops the posting.
const QChar kSeparadorClave(0xFF);

bool esBlanco(const QString& t) {
    return t.trimmed().isEmpty();
}
bool iguales(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
QString texto(const QString& t) {
    return SvcData::LiteralTexto(t);
}
QString ancho(const QString& t, int n) {
    return SvcUtil::AnchoFijo(t, n);
}

// A failure that ends the posting with nothing written; the report has already been shown.
struct PosteoAbandonado {};

// The work state of one call: the document's literals, the counters and the statements built.
class Posteo {
public:
    Posteo(const LectorGrilla& g, const QString& tc, const QString& sucNroLetra, const QString& complemento,
           const QString& fecha)
        : m_grilla(g)
        , m_tc(tc)
        , m_clave(sucNroLetra)
        , m_complemento(complemento)
        , m_fecha(fecha) {}

    // Lookups run through paso and are followed by a check of abandonado, which turns a failed
    // step into PosteoAbandonado.
    Manejador h{QStringLiteral("ActualizaStock")};
    // deposito, destino, motivo, tcOrigen and cpteOrigen hold SQL literals ready to splice, or the
    // ELDELGRID marker for the origins; cuenta, tecnico, loteFijo, aduana and loteOrigen hold the
    // caller's raw text.
    QString deposito, destino, motivo, tcOrigen, cpteOrigen, cuenta, tecnico, loteFijo, aduana, loteOrigen;
    bool tcDelGrid = false, cpteDelGrid = false, porDefault = false, esCompras = false, esOP = false;
    // True inserts each movement at once; false only collects its statement text in sentencias.
    bool ejecuta = false;
    QStringList sentencias;

    QString celda(int fila, int col) const { return m_grilla.TextMatrix(fila, col); }
    int filas() const { return m_grilla.Rows(); }
    double cantidadLinea(int fila) const {
        return SvcUtil::ValorNumerico(celda(fila, ColArticulo::Cant)).aDoble();
    }
    // Only rows with a nonzero quantity and a code post anything, both in the passes and in the
    // component consumption.
    bool seContabiliza(int fila) const {
        return !SvcUtil::ValorNumerico(celda(fila, ColArticulo::Cant)).esCero() &&
               !celda(fila, ColArticulo::Codigo).isEmpty();
    }

    void empiezaSecuenciaOP();
    void postea(int pasada, qint16 signo);
    void consumeInsumos(QString& SQLTemp);

private:
    void postaLinea(int fila, int pasada, qint16 signo);
    void movimientoLinea(int fila, int pasada, const QString& lote, const QString& serie, double cantidad);
    void movimientoInsumo(int fila, const QString& claveP, qint16 secuencia, const QString& insumo,
                          const QString& unidad, const RenglonCantidad& entrada);
    void registra();
    static void avanza(qint16& contador);
    QString depositoLinea(int fila) const;
    QString cuentaDe(const QString& articulo);
    QString costoDe(const QString& articulo);
    QString tasaIva(int fila);
    QString busca(const QString& articulo, const QString& columna);
    void falla(const ErrorEjecucion& e);
    QString movimientoRepetido() const;

    const LectorGrilla& m_grilla;
    QString m_tc, m_clave, m_complemento, m_fecha;
    // Shared by both passes and every row, so a transfer's outgoing and incoming movements get
    // distinct sequence numbers within the one document.
    qint16 m_secuencia = 0;
    std::optional<QString> m_piva;
    QHash<QString, QString> m_articulos; // "column|code" -> value, read once per call
    // Built on the first executed movement and reused for the rest of the call.
    std::optional<InsercionesPreparadas> m_inserciones;
};

// Reports first, then unwinds to ActualizaStock, which only sets HayError because the report was
// already shown.
void Posteo::falla(const ErrorEjecucion& e) {
    SvcUtil::ReportaError(e, QStringLiteral("ActualizaStock"));
    throw PosteoAbandonado{};
}

// Refuses to go past 32767 and throws before the increment, so a sequence never wraps to a
// negative number.
void Posteo::avanza(qint16& contador) {
    if (contador == std::numeric_limits<qint16>::max())
        throw ErrorEjecucion(ErrorEjecucion::Desbordamiento, QStringLiteral("Desbordamiento"));
    ++contador;
}

// Each article column is read from V_MA_ARTICULOS once per call; the code is upper-cased in the
// cache key, so 'ab' and 'AB' share one lookup.
QString Posteo::busca(const QString& articulo, const QString& columna) {
    const QString clave = columna + u'|' + articulo.toUpper();
    auto it = m_articulos.constFind(clave);
    if (it != m_articulos.constEnd()) return *it;
    QString valor;
    h.paso([&] {
        valor = SvcUtil::TextoCampo(SvcData::BuscaValor(QStringLiteral("V_MA_ARTICULOS"), ancho(articulo, 25),
                                                        QStringLiteral("IDARTICULO"), columna));
    });
    if (h.abandonado()) throw PosteoAbandonado{};
    m_articulos.insert(clave, valor);
    return valor;
}

// With a fixed account every movement gets the caller's Cuenta as given; with PorDefault each
// article gets its own CUENTAPROVEEDOR, or NULL when it has none.
QString Posteo::cuentaDe(const QString& articulo) {
    if (!porDefault) return SvcData::LiteralSQL(cuenta, {});
    const QString c = busca(articulo, QStringLiteral("CUENTAPROVEEDOR")).trimmed();
    return c.isEmpty() ? QStringLiteral("NULL") : texto(c);
}

QString Posteo::costoDe(const QString& articulo) {
    return SvcData::LiteralNumero(SvcUtil::ValorNumerico(busca(articulo, QStringLiteral("Costo"))));
}

// A row with rate 0 that is not marked exempt (AuxEsExento -1) takes the configured PIVA, which is
// read once per call; an exempt row keeps 0.
QString Posteo::tasaIva(int fila) {
    Numerico tasa = SvcUtil::ValorNumerico(celda(fila, ColArticulo::AuxTasaIVA));
    if (tasa.esCero() && SvcUtil::ValorNumerico(celda(fila, ColArticulo::AuxEsExento)).aEntero() != -1) {
        if (!m_piva) m_piva = Cfg(QStringLiteral("PIVA"));
        tasa = SvcUtil::ValorNumerico(*m_piva);
    }
    return SvcData::LiteralNumero(tasa);
}

// A row without its own deposit takes the call's, which literalCodigo4 has already turned into a
// quoted literal.
QString Posteo::depositoLinea(int fila) const {
    QString d = celda(fila, ColArticulo::Dep).trimmed();
    if (esBlanco(d)) d = deposito;
    d = ancho(d, 4);
    // A value that already ends in a quote must be a whole literal; anything else is quoted.
    return d.endsWith(u'\'') ? SvcData::LiteralSQL(d, {}) : texto(d);
}

void Posteo::registra() {
    // In statement mode the text is only collected and the database is not touched, so the
    // caller's own run of SQLTemp meets any error.
    if (!ejecuta) {
        sentencias << SvcData::ArmaInsert(QStringLiteral("INSERT INTO V_MV_STOCK"), ListaPares(), true);
        return;
    }
    try {
        // Executed here, each shape of row is compiled once and its values bound.
        if (!m_inserciones) m_inserciones.emplace(SvcData::conexion(), QStringLiteral("V_MV_STOCK"));
        // When the prepared inserter does not take the row, the same pairs go through a plain
        // INSERT.
        if (m_inserciones->inserta(ListaPares())) return;
        SvcData::conexion().Execute(
            SvcData::ArmaInsert(QStringLiteral("INSERT INTO V_MV_STOCK"), ListaPares(), true));
    } catch (const ErrorEjecucion& e) {
        // Any execution error abandons the whole posting; a duplicate key gets a message naming
        // the document that was already posted.
        operador().mensaje(e.numero() == ErrorEjecucion::ClaveDuplicada ? movimientoRepetido()
                                                                        : e.descripcion(),
                           QStringLiteral("Aviso al operador"), Operador::Icono::Error);
        throw PosteoAbandonado{};
    }
}

// A movement whose key is already stored: the document was posted before. Named by the
// document and the key, from the pairs of the row that was refused.
QString Posteo::movimientoRepetido() const {
    // Reads a column back from the pairs of the refused row, stripping the outer quotes and
    // undoubling the inner ones: 'A''B ' gives A'B.
    const auto valor = [](const QString& columna) {
        for (const auto& par : ListaPares())
            if (par.first.compare(columna, Qt::CaseInsensitive) == 0) {
                QString v = par.second.trimmed();
                if (v.size() >= 2 && v.startsWith(u'\'') && v.endsWith(u'\''))
                    v = v.mid(1, v.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
                return v.trimmed();
            }
        return QString();
    };
    const QString complemento = valor(QStringLiteral("IdComplemento"));
    return QStringLiteral("El comprobante %1 %2 ya tiene movimientos de stock grabados: la clave tipo %1, "
                          "comprobante %2, secuencia %3%4 ya existe.\nNo se grabó ningún movimiento.")
        .arg(valor(QStringLiteral("TC")), valor(QStringLiteral("IdComprobante")),
             valor(QStringLiteral("Secuencia")),
             complemento.isEmpty() || complemento == QStringLiteral("NULL")
                 ? QString()
                 : QStringLiteral(", complemento %1").arg(complemento));
}

// Used only for an OP, whose document may already have movements, so the new sequences continue
// after the stored maximum.
void Posteo::empiezaSecuenciaOP() {
    h.paso([&] {
        // Two stations posting the same document take their sequences one after the other.
        auto& c = SvcData::conexion();
        c.bloqueaClave(QStringLiteral("V_MV_STOCK|%1|%2").arg(m_tc.trimmed().toUpper(), m_clave.toUpper()));
        auto rs = c.abre(QStringLiteral("SELECT MAX(SECUENCIA) AS MAX_SECUENCIA FROM %1 WHERE TC = %2 AND "
                                        "IDCOMPROBANTE = %3")
                             .arg(c.tablaBloqueada(QStringLiteral("V_MV_STOCK")),
                                  texto(ancho(m_tc.trimmed(), 4)), texto(m_clave)));
        // No row, or a maximum of 0, leaves the counter at 0, so avanza gives the first movement
        // sequence 1; a maximum at or past 32767 leaves no room and overflows.
        const qint64 maximo = rs.Eof() ? 0 : SvcUtil::ValorEntero(SvcUtil::TextoCampo(rs.campo(0)));
        if (maximo >= std::numeric_limits<qint16>::max())
            throw ErrorEjecucion(ErrorEjecucion::Desbordamiento, QStringLiteral("Desbordamiento"));
        m_secuencia = static_cast<qint16>(maximo == 0 ? 0 : maximo + 1);
    });
    if (h.abandonado()) throw PosteoAbandonado{};
}

void Posteo::postea(int pasada, qint16 signo) {
    for (int fila = 1; fila < filas(); ++fila) {
        if (!seContabiliza(fila)) continue;
        // In an OP the first pass posts only rows whose AuxCantidadInsumo is -1 and the second
        // pass only the others, so each row moves exactly once.
        if (esOP &&
            (celda(fila, ColArticulo::AuxCantidadInsumo).trimmed() == QStringLiteral("-1")) != (pasada == 1))
            continue;
        postaLinea(fila, pasada, signo);
    }
}

// Incoming (signo 1), AuxNroSerie and AuxNroLote are parallel pipe lists of the units' serials and
// lots. Outgoing (signo -1), AuxNroLote lists the lot/serial keys and AuxNroSerie the quantity
// taken from each, in the same order.
void Posteo::postaLinea(int fila, int pasada, qint16 signo) {
    const QStringList lotes = ListaPipe::items(celda(fila, ColArticulo::AuxNroLote));
    const QStringList series = ListaPipe::items(celda(fila, ColArticulo::AuxNroSerie));
    // pares decides the split: above 1 the line is posted as several movements, otherwise as one
    // movement carrying the line's quantity.
    const qint32 pares = signo == 1    ? ListaPipe::cuentaPares(celda(fila, ColArticulo::AuxNroSerie),
                                                                celda(fila, ColArticulo::AuxNroLote))
                         : signo == -1 ? ListaPipe::cuentaPares(celda(fila, ColArticulo::AuxNroLote), {})
                                       : 0;
    const double cantidadLinea = this->cantidadLinea(fila);
    // Each turn takes a new sequence number, even when its movement is then skipped.
    for (qint32 k = 1;; ++k) {
        try {
            avanza(m_secuencia);
        } catch (const ErrorEjecucion& e) {
            falla(e);
        }
        QString lote, serie;
        double cantidad = cantidadLinea;
        bool omite = false;
        if (signo == 1) {
            lote = ancho(lotes.value(k - 1).trimmed(), 25);
            serie = ancho(series.value(k - 1).trimmed(), 25);
            if (esBlanco(lote) && !esBlanco(loteFijo)) lote = ancho(loteFijo.trimmed(), 25);
            // Example: quantity 3 with pares 3 posts k = 1, 2, 3, each of quantity 1 with the k-th
            // lot and serial; with pares 1 it posts one movement of quantity 3.
            if ((!esBlanco(lote) || !esBlanco(serie)) && pares > 1) cantidad = 1;
        } else if (signo == -1) {
            const QString clave = lotes.value(k - 1);
            if (!esBlanco(clave)) {
                const auto p = clave.indexOf(kSeparadorClave);
                // Without the separator the key can't be split, so the posting is abandoned and
                // the report shows the key.
                if (p < 0)
                    falla(ErrorEjecucion(
                        ErrorEjecucion::LlamadaInvalida,
                        QStringLiteral("Llamada a procedimiento o argumento no válido: la clave de stock "
                                       "\"%1\" no separa lote y serie")
                            .arg(clave)));
                lote = ancho(clave.left(p).trimmed(), 25);
                serie = ancho(clave.mid(p + 1).trimmed(), 25);
                const double entrada = SvcUtil::ValorDoble(series.value(k - 1));
                // A key with a taken quantity of 0 writes no movement, though its sequence number
                // has already been used.
                omite = entrada == 0;
                // A key with neither lot nor serial moves the line's quantity.
                if (!esBlanco(lote) || !esBlanco(serie)) cantidad = entrada;
            }
        }
        // The sign makes outgoing quantities negative; with signo 0 the single movement carries 0.
        if (!omite) movimientoLinea(fila, pasada, lote, serie, cantidad * signo);
        // Incoming stops after cantidadLinea units and outgoing after the last key; with at most
        // one pair, both stop after the first turn.
        const bool sigue = signo == 1    ? (k < cantidadLinea && pares > 1)
                           : signo == -1 ? (k < pares && pares > 1)
                                         : false;
        if (!sigue) break;
    }
}

void Posteo::movimientoLinea(int fila, int pasada, const QString& lote, const QString& serie,
                             double cantidad) {
    const QString codigo = celda(fila, ColArticulo::Codigo).trimmed();
    // With ELDELGRID the origin is read per row: the first 4 chars of AuxCpteOrigen are its type
    // and the next 13 its number. The last row's values are what the caller gets back.
    if (tcDelGrid) tcOrigen = texto(celda(fila, ColArticulo::AuxCpteOrigen).mid(0, 4).trimmed());
    if (cpteDelGrid) cpteOrigen = texto(celda(fila, ColArticulo::AuxCpteOrigen).mid(4, 13).trimmed());
    QString controlado = celda(fila, ColArticulo::Lote_Aduana).trimmed();
    if (esBlanco(controlado)) controlado = aduana.trimmed();
    QString origen = celda(fila, ColArticulo::Lote_Origen).trimmed();
    if (esBlanco(origen)) origen = loteOrigen.trimmed();
    const QString unidad = celda(fila, ColArticulo::UD).trimmed();

    auto& p = ListaPares();
    p.clear();
    p << qMakePair(QStringLiteral("TC"), texto(ancho(m_tc, 4)));
    p << qMakePair(QStringLiteral("IdComprobante"), texto(m_clave));
    // Documents of the COMPRAS system carry no IdComplemento column at all.
    if (!esCompras) p << qMakePair(QStringLiteral("IdComplemento"), SvcData::LiteralSQL(m_complemento, {}));
    p << qMakePair(QStringLiteral("Secuencia"), QString::number(m_secuencia));
    p << qMakePair(QStringLiteral("Fecha"), texto(m_fecha));
    // The first pass uses the row's deposit; the second pass uses destino, which for an OP is the
    // document's deposit.
    p << qMakePair(QStringLiteral("IdDeposito"), pasada == 1 ? depositoLinea(fila) : destino);
    p << qMakePair(QStringLiteral("IdArticulo"), texto(ancho(codigo, 25)));
    p << qMakePair(QStringLiteral("Descripcion"),
                   texto(SvcUtil::QuitaCaracteres(celda(fila, ColArticulo::Descripcion).trimmed(),
                                                  QStringLiteral("'"))));
    p << qMakePair(QStringLiteral("NroLote"), esBlanco(lote) ? QStringLiteral("NULL") : texto(lote));
    p << qMakePair(QStringLiteral("ControladoPor"),
                   texto(SvcUtil::QuitaCaracteres(controlado, QStringLiteral("'"))));
    if (!esBlanco(origen)) p << qMakePair(QStringLiteral("IdOrigen"), texto(ancho(origen, 4)));
    p << qMakePair(QStringLiteral("NroSerie"), esBlanco(serie) ? QStringLiteral("NULL") : texto(serie));
    p << qMakePair(QStringLiteral("IdUnidad"),
                   unidad.isEmpty() ? QStringLiteral("NULL") : texto(ancho(unidad, 4)));
    p << qMakePair(QStringLiteral("Cantidad"), SvcData::LiteralNumero(cantidad));
    p << qMakePair(QStringLiteral("CuentaProveedor"), cuentaDe(codigo));
    p << qMakePair(QStringLiteral("IdMotivoStock"), motivo);
    p << qMakePair(QStringLiteral("PrecioVenta"),
                   SvcData::LiteralNumero(SvcUtil::ValorNumerico(celda(fila, ColArticulo::Importe))));
    p << qMakePair(QStringLiteral("Costo"), costoDe(codigo));
    p << qMakePair(QStringLiteral("Tc_Origen"), tcOrigen);
    p << qMakePair(QStringLiteral("IdComprobante_Origen"), cpteOrigen);
    p << qMakePair(QStringLiteral("Id_Origen"),
                   SvcUtil::ValorNumerico(celda(fila, ColArticulo::AuxIdCpteOrigen)).aTexto());
    p << qMakePair(QStringLiteral("IVARI"), tasaIva(fila));
    // IdTecnico is written only when a technician is given, as IdOrigen is written only when an
    // origin is known.
    if (!tecnico.trimmed().isEmpty()) p << qMakePair(QStringLiteral("IdTecnico"), texto(ancho(tecnico, 4)));
    registra();
}

// One consumed component: a PE movement under claveP that takes the assigned lot's quantity out of
// the row's deposit, with this document as origin and the row's article in ControladoPor.
void Posteo::movimientoInsumo(int fila, const QString& claveP, qint16 secuencia, const QString& insumo,
                              const QString& unidad, const RenglonCantidad& entrada) {
    auto& p = ListaPares();
    const QString descripcion = busca(insumo, QStringLiteral("DESCRIPCION"));
    p.clear();
    p << qMakePair(QStringLiteral("TC"), texto(ancho(QStringLiteral("PE"), 4)));
    p << qMakePair(QStringLiteral("IdComprobante"), texto(claveP));
    if (!esCompras) p << qMakePair(QStringLiteral("IdComplemento"), SvcData::LiteralSQL(m_complemento, {}));
    p << qMakePair(QStringLiteral("Secuencia"), QString::number(secuencia));
    p << qMakePair(QStringLiteral("Fecha"), texto(m_fecha));
    p << qMakePair(QStringLiteral("IdDeposito"), depositoLinea(fila));
    p << qMakePair(QStringLiteral("IdArticulo"), texto(ancho(insumo, 25)));
    p << qMakePair(QStringLiteral("Descripcion"),
                   texto(SvcUtil::QuitaCaracteres(descripcion.trimmed(), QStringLiteral("'"))));
    p << qMakePair(QStringLiteral("NroLote"), texto(entrada.Codigo));
    p << qMakePair(QStringLiteral("IdUnidad"),
                   esBlanco(unidad) ? QStringLiteral("NULL") : texto(ancho(unidad, 4)));
    p << qMakePair(QStringLiteral("Cantidad"), SvcData::LiteralNumero(entrada.Cantidad * -1));
    p << qMakePair(QStringLiteral("CuentaProveedor"), cuentaDe(insumo));
    p << qMakePair(QStringLiteral("IdMotivoStock"), motivo);
    p << qMakePair(QStringLiteral("PrecioVenta"),
                   SvcData::LiteralSQL(QStringLiteral("0"), QStringLiteral("@")));
    p << qMakePair(QStringLiteral("Costo"), costoDe(insumo));
    p << qMakePair(QStringLiteral("Tc_Origen"), texto(ancho(m_tc.trimmed(), 4)));
    p << qMakePair(QStringLiteral("IdComprobante_Origen"), texto(m_clave));
    p << qMakePair(QStringLiteral("ControladoPor"), texto(celda(fila, ColArticulo::Codigo).trimmed()));
    registra();
}

// claveP is claimed before any row is checked, but the numbering is moved on only when at least
// one component movement was written.
void Posteo::consumeInsumos(QString& SQLTemp) {
    QString sucursal = QStringLiteral("0001");
    QString letra = QStringLiteral("X");
    const QString claveP = AsignarNumeroComprobante(QStringLiteral("PE"), sucursal, letra);
    qint16 secuencia = 0;
    for (int fila = 1; fila < filas(); ++fila) {
        if (!seContabiliza(fila)) continue;
        Renglones insumos;
        if (!IdArticuloTieneInsumos(celda(fila, ColArticulo::Codigo).trimmed(), insumos)) continue;
        for (const RenglonCantidad& insumo : insumos) {
            const QString codigo = LimpiaTexto(insumo.Codigo);
            if (codigo.isEmpty()) continue;
            Renglones asignacion;
            // At four decimals, as the quantities are stored: 0.2 × 3 is 0.6, not 0.6000000000000001.
            const Numerico necesario =
                Numerico::desdeDoble(cantidadLinea(fila)) * Numerico::desdeDoble(insumo.Cantidad);
            // ArticuloTieneLotes spreads the needed quantity over lots of the call's deposit; when
            // it returns false, the component is skipped without a movement.
            if (!ArticuloTieneLotes(codigo, deposito, asignacion, necesario.aDoble())) continue;
            for (const RenglonCantidad& entrada : asignacion) {
                try {
                    avanza(secuencia);
                } catch (const ErrorEjecucion& e) {
                    falla(e);
                }
                movimientoInsumo(fila, claveP, secuencia, codigo, LimpiaTexto(insumo.Unidad), entrada);
            }
        }
    }
    if (secuencia == 0) return;
    QString sentencia;
    // claveP splits as 4 chars of branch, 8 of number and 1 letter: 000100000123X gives branch
    // 0001, next number 124 and letter X.
    QString letraP = claveP.mid(12, 1);
    ActualizarNumeroComprobante(QStringLiteral("PE"), QStringLiteral("STOCK"), claveP.left(4),
                                QString::number(static_cast<qint64>(ValorDeTexto(claveP.mid(4, 8))) + 1),
                                letraP, true, sentencia);
    // The numbering statement is only returned here; ActualizaStock appends it to SQLTemp after
    // the movements, in both modes.
    SQLTemp += u'\r' + sentencia;
}

// The in/out arguments in the literal forms the statements splice.
QString literalOrigen(const QString& valor, bool& delGrid, bool recorta) {
    const QString v = recorta ? ancho(valor.trimmed(), 4) : valor;
    delGrid = iguales(v.trimmed(), kElDelGrid);
    if (delGrid) return v;
    return esBlanco(v) ? QStringLiteral("NULL") : texto(v);
}

// For the motive, text of only spaces becomes NULL while an empty string takes the configured
// default; a blank deposit always takes the default.
QString literalCodigo4(const QString& valor, const QString& claveDefecto, bool blancosSonNull) {
    if (!esBlanco(valor)) return texto(ancho(valor.trimmed(), 4));
    if (blancosSonNull && !valor.isEmpty()) return QStringLiteral("NULL");
    return texto(ancho(Cfg(claveDefecto), 4));
}

} // namespace

void ClsCmnCptes::ActualizaStock(const LectorGrilla& MsFlexGrid, const QString& TC,
                                 const QString& SucNroLetra, const QString& IdComplemento,
                                 const QString& Fecha, QString& IdDeposito, QString& IdDepositoDestino,
                                 QString& IdMotivoStock, QString& TCOrigen, QString& ComprobanteOrigen,
                                 bool EsTransferencia, const QString& Cuenta, bool GeneraSentenciaSQL,
                                 QString& SQLTemp, bool& HayError, const QString& IdTecnico,
                                 const QString& LoteFijo, const QString& Aduana, const QString& LoteOrigen) {
    Posteo p(MsFlexGrid, TC, SucNroLetra, IdComplemento, Fecha);
    // TCOrigen and ComprobanteOrigen go back to the caller as the literals posted, or, with
    // ELDELGRID, as the last row's origin.
    TCOrigen = literalOrigen(TCOrigen, p.tcDelGrid, true);
    ComprobanteOrigen = literalOrigen(ComprobanteOrigen, p.cpteDelGrid, false);
    // signoTipo is used only for single-pass documents; transfers and OPs set the sign per pass.
    const qint16 signoTipo = ObtieneSignoComprobante(TC, false);
    p.h.paso([&] {
        const QString sistema =
            SvcUtil::TextoCampo(SvcData::BuscaValor(QStringLiteral("V_TA_CPTE"), ancho(TC.trimmed(), 4),
                                                    QStringLiteral("Codigo"), QStringLiteral("SISTEMA")));
        // If this lookup fails, the posting stops at the first check in the try block, before
        // anything is written.
        p.esCompras = iguales(sistema.trimmed(), QStringLiteral("COMPRAS"));
    });
    p.esOP = iguales(TC.trimmed(), QStringLiteral("OP"));
    IdDeposito = literalCodigo4(IdDeposito, QStringLiteral("DepositoDefault"), false);
    IdDepositoDestino =
        esBlanco(IdDepositoDestino) ? QStringLiteral("NULL") : texto(ancho(IdDepositoDestino.trimmed(), 4));
    IdMotivoStock = esBlanco(IdMotivoStock)
                        ? literalCodigo4(IdMotivoStock, QStringLiteral("MotivoStockDefault"), true)
                        : texto(ancho(IdMotivoStock, 4));
    // An OP's second pass posts into the same deposit, so the destination is forced to it.
    if (p.esOP) IdDepositoDestino = IdDeposito;
    p.deposito = IdDeposito;
    p.destino = IdDepositoDestino;
    p.motivo = IdMotivoStock;
    p.tcOrigen = TCOrigen;
    p.cpteOrigen = ComprobanteOrigen;
    p.cuenta = Cuenta;
    p.porDefault = iguales(Cuenta.trimmed(), QStringLiteral("PorDefault"));
    p.tecnico = IdTecnico;
    p.loteFijo = LoteFijo;
    p.aduana = Aduana;
    p.loteOrigen = LoteOrigen;
    p.ejecuta = !GeneraSentenciaSQL;

    QString numeracionPE;
    try {
        if (p.h.abandonado()) throw PosteoAbandonado{};
        // Inside the caller's transaction a savepoint undoes this call's movements on a failure and
        // leaves the caller's own statements alone.
        std::optional<Transaccion> t;
        std::optional<PuntoDeGuardado> punto;
        if (p.ejecuta && !SvcData::conexion().enTransaccion())
            t.emplace(SvcData::conexion());
        else if (p.ejecuta)
            punto.emplace(SvcData::conexion());
        // Transfer: pass 1 takes out of the source (-1) and pass 2 puts into destino (+1). OP:
        // pass 1 puts in the flagged rows (+1) and pass 2 takes out the rest (-1).
        const int pasadas = EsTransferencia || p.esOP ? 2 : 1;
        if (p.esOP) p.empiezaSecuenciaOP();
        qint16 signo = signoTipo;
        for (int pasada = 1; pasada <= pasadas; ++pasada) {
            if (p.esOP)
                signo = pasada == 1 ? 1 : -1;
            else if (EsTransferencia)
                signo = pasada == 1 ? -1 : 1;
            p.postea(pasada, signo);
        }
        // signo holds the last pass's sign: a transfer ends at +1 and consumes nothing, an OP ends
        // at -1 and consumes, and a single pass follows the document type's sign.
        if (signo == -1) p.consumeInsumos(numeracionPE);
        if (t) t->commit();
        if (punto) punto->liberar();
    } catch (const PosteoAbandonado&) {
        HayError = true;
        TCOrigen = p.tcOrigen;
        ComprobanteOrigen = p.cpteOrigen;
        return;
    } catch (const ErrorEjecucion& e) {
        SvcUtil::ReportaError(e, QStringLiteral("ActualizaStock"));
        HayError = true;
        return;
    }
    TCOrigen = p.tcOrigen;
    ComprobanteOrigen = p.cpteOrigen;
    // Each collected statement is appended after a carriage return, in row and pass order, with
    // the PE numbering update last.
    for (const QString& s : std::as_const(p.sentencias))
        SQLTemp += u'\r' + s;
    SQLTemp += numeracionPE;
}
