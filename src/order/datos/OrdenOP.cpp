/*
 * Maps orders to and from the V_MV_OPHarina table and view. It finds the last well-formed key and
 * proposes the next one, reads rows into Orden through LectorDeOrdenes, builds the filtered
 * listing query with its bound values, and writes the insert, header update, destination update
 * and annulment statements as SQL text with literals. GrabaNueva, GrabaCambios and Anula each run
 * their statements in one Transaccion on the main connection. Before committing, they call every
 * action registered with RegistraAlGrabar, passing the saved order and its previous state, so an
 * action's statements commit or fail together with the save. The registry is one static list
 * shared by all saves in the process.
 */
#include "OrdenOP.h"

#include <QHash>
#include <QRegularExpression>

#include "svclib/MotorSql.h"
#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"

namespace {

using SvcData::LiteralSQL;
using SvcData::LiteralTexto;

// A quantity as an SQL literal; an absent one becomes NULL, so an empty box is stored as NULL
// rather than 0.
QString numero(const std::optional<Numerico>& n) {
    return n ? SvcData::LiteralNumero(*n) : QStringLiteral("NULL");
}

// The silo column value for silo number n, made fixed-width to 4 and quoted; the writes always
// store 1 to 4 here, whatever codigo the order holds.
QString silo(int n) {
    return LiteralTexto(SvcUtil::AnchoFijo(QString::number(n), 4));
}

// The shape of a well-formed key as a condition the engine can answer from an index of those
// keys alone (schema: IX_OPHarina_IdBienFormado on SQLite, on PostgreSQL likewise), so keys of
// other shapes that sort above the last order are never walked.
QString condicionDeForma(const MotorSql& motor) {
    // 12 is the count of leading digits of a well-formed IdOrden, the same count bienFormada
    // checks.
    return motor.claveDeDigitosYLetra(QStringLiteral("IdOrden"), 12);
}

// One probe: the greatest key below `tope` (or below 'A') that may be well-formed. The range has
// one upper bound, so a probe seeks to it instead of walking down again from 'A'.
std::optional<QString> mayorClave(const std::optional<QString>& tope) {
    // Keys made of digits sort below 'A', so the first probe starts just under it. Returns none
    // when no key below the ceiling meets the condition.
    Conexion& c = SvcData::conexion();
    const QString techo = tope.value_or(QStringLiteral("A"));
    const QString sql = QStringLiteral("SELECT TOP 1 IdOrden FROM V_MV_OPHarina WHERE %1 AND IdOrden < %2 "
                                       "ORDER BY IdOrden DESC")
                            .arg(condicionDeForma(MotorSql::de(c)), LiteralTexto(techo));
    Recordset rs = c.abre(sql);
    if (rs.Eof()) return std::nullopt;
    return SvcUtil::TextoCampo(rs.campo(0));
}

// The columns an order is read from, in the order LectorDeOrdenes keeps their places.
enum Columna {
    // Each value indexes both nombresDeColumnas and LectorDeOrdenes::m_columnas, so the enum and
    // the name list must keep the same order.
    CId,
    CFechaEmision,
    CDiaMolienda,
    CTipoDeHarina,
    CCantidad,
    CDiaMezcla,
    CTipoTrigo,
    CCantidadTrigo,
    CNroLote,
    CObservaciones,
    CAnulado,
    CSilos,                                        // Silo1, CantidadSilo1, ... Silo4, CantidadSilo4
    // With 4 silos, CSilos is 11 and CDestinos is 11 + 8 = 19; CColumnas is 19 + 12 = 31, the
    // number of names nombresDeColumnas builds.
    CDestinos = CSilos + 2 * Orden::CantidadSilos, // CliDestino1, CantidadDestino1, NombreDestino1, ...
    CColumnas = CDestinos + 3 * Orden::CantidadDestinos,
};

// Made once: an order is read on every load.
const QStringList& nombresDeColumnas() {
    // Eleven fixed names, then Silo/CantidadSilo pairs, then
    // CliDestino/CantidadDestino/NombreDestino triples, matching the Columna arithmetic.
    static const QStringList nombres = [] {
        QStringList n{
            QStringLiteral("IdOrden"),       QStringLiteral("FechaEmision"),  QStringLiteral("DiaMolienda"),
            QStringLiteral("TipoDeHarina"),  QStringLiteral("Cantidad"),      QStringLiteral("DiaMezcla"),
            QStringLiteral("TipoTrigo"),     QStringLiteral("CantidadTrigo"), QStringLiteral("NroLote"),
            QStringLiteral("Observaciones"), QStringLiteral("anulado")};
        for (int i = 1; i <= Orden::CantidadSilos; ++i)
            n << QStringLiteral("Silo%1").arg(i) << QStringLiteral("CantidadSilo%1").arg(i);
        for (int i = 1; i <= Orden::CantidadDestinos; ++i)
            n << QStringLiteral("CliDestino%1").arg(i) << QStringLiteral("CantidadDestino%1").arg(i)
              << QStringLiteral("NombreDestino%1").arg(i);
        return n;
    }();
    return nombres;
}

// Invalid, NULL and blank-text values are all treated as an empty box; anything else is converted
// by Numerico::desdeVariante.
std::optional<Numerico> cantidadDe(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()) return std::nullopt;
    return Numerico::desdeVariante(v);
}

// A registered save action together with the id it was given, which QuitaAlGrabar uses to remove
// it.
struct Extension {
    int registro;
    OrdenOP::AlGrabar accion;
};

// A function-local static, so the registry exists before the first registration; shared by every
// save in the process.
QList<Extension>& extensiones() {
    static QList<Extension> lista;
    return lista;
}

// The registered statements of a save, inside its transaction.
void extiende(Conexion& con, const Orden& o, Orden::Estado antes) {
    const QList<Extension> lista = extensiones(); // one may unregister itself
    // Actions run in registration order, on the connection inside the still-open transaction.
    for (const Extension& e : lista)
        e.accion(con, o, antes);
}

} // namespace

// Walks down through keys the index condition admits but bienFormada rejects, one probe per
// rejected key, until it finds a well-formed key or none.
std::optional<QString> OrdenOP::UltimaOrden() {
    std::optional<QString> clave = mayorClave(std::nullopt);
    while (clave && !Orden::bienFormada(*clave))
        clave = mayorClave(clave);
    return clave;
}

// The 8-digit number part of the last well-formed key as an integer, 0 when the table holds none.
qint64 OrdenOP::UltimoNumero() {
    const auto ultima = UltimaOrden();
    return ultima ? ultima->mid(4, 8).toLongLong() : 0;
}

// The next key keeps the last order's branch and takes its number plus one formatted to 8 places,
// always with letter X; with no orders it starts at branch 0001, number 1. Example: after
// 000300000039X comes 0003, 00000040, X.
OrdenOP::Identificacion OrdenOP::ProximaIdentificacion() {
    const auto ultima = UltimaOrden();
    if (!ultima) return {QStringLiteral("0001"), QStringLiteral("00000001"), QStringLiteral("X")};
    return {ultima->left(4), SvcUtil::FormatoCeros(ultima->mid(4, 8).toLongLong() + 1, 8),
            QStringLiteral("X")};
}

// A typed number is accepted when it does not go past the next free one: after number 39, "40" and
// any lower number pass, "41" does not.
bool OrdenOP::NumeroDisponible(const QString& numeroTexto) {
    return UltimoNumero() + 1 >= SvcUtil::ValorEntero(numeroTexto);
}

bool OrdenOP::Existe(const QString& id) {
    return SvcData::ExisteValor(NombreTabla, id, QStringLiteral("IdOrden"));
}

QString OrdenOP::ConsultaDeValores(const QString& columna, const QString& titulo) {
    // Without a subquery in the recursive part (SQL Server), the values are grouped instead.
    if (!MotorSql::de(SvcData::conexion()).subconsultaEnRecursion())
        return QStringLiteral("SELECT %1 AS [%2] FROM V_MV_OPHarina GROUP BY %1").arg(columna, titulo);
    // Each recursive step fetches the next value greater than the previous one with a single
    // ordered lookup, so distinct values are listed without reading every row. The recursion ends
    // when that lookup yields NULL, and the outer filter drops that NULL.
    return QStringLiteral(
               "WITH RECURSIVE v(x) AS (SELECT MIN(%1) FROM V_MV_OPHarina UNION ALL SELECT (SELECT "
               "%1 FROM V_MV_OPHarina WHERE %1 > v.x ORDER BY %1 LIMIT 1) FROM v WHERE v.x IS NOT NULL) "
               "SELECT x AS [%2] FROM v WHERE x IS NOT NULL")
        .arg(columna, titulo);
}

QString OrdenOP::ConsultaDeOrdenes() {
    return QStringLiteral("Select idorden as Orden,fechaemision as [Fecha Emisión] from v_mv_OPHarina");
}

bool OrdenOP::ExisteTipoDeHarina(const QString& tipo) {
    return SvcData::ExisteValor(NombreTabla, tipo, QStringLiteral("TipoDeHarina"));
}

// A blank code returns without querying. The code is trimmed both for the lookup and in the
// result; the name is kept as stored.
OrdenOP::Cliente OrdenOP::BuscaCliente(const QString& codigo) {
    Cliente c;
    if (codigo.trimmed().isEmpty()) return c;
    Recordset rs = SvcData::AbreRecordset(
        QStringLiteral("SELECT codigo, razon_social FROM vt_clientes WHERE codigo = ") +
        LiteralTexto(codigo.trimmed()));
    if (rs.Eof()) return c;
    c.existe = true;
    c.codigo = SvcUtil::TextoCampo(rs.campo(0)).trimmed();
    c.nombre = SvcUtil::TextoCampo(rs.campo(1));
    return c;
}

// Column positions are resolved once per recordset; a name the recordset lacks gets a negative
// index, which orden() reads as an empty value.
OrdenOP::LectorDeOrdenes::LectorDeOrdenes(Recordset& filas)
    : m_filas(filas) {
    for (const QString& nombre : nombresDeColumnas())
        m_columnas << filas.indiceCampo(nombre);
}

// Reads the recordset's current row without moving it. Missing columns give empty text and no
// quantity, so a query with fewer columns, such as SentenciaDeFiltro's, still yields an order. A
// missing anulado column reads as null and gives Guardada.
Orden OrdenOP::LectorDeOrdenes::orden() const {
    const QList<QVariant>& fila = m_filas.fila();
    const auto valor = [&](int c) { return m_columnas[c] < 0 ? QVariant() : fila.value(m_columnas[c]); };
    const auto texto = [&](int c) { return SvcUtil::TextoCampo(valor(c)); };
    Orden o;
    o.id = texto(CId);
    o.fechaEmision = Orden::Dia(texto(CFechaEmision));
    o.diaMolienda = Orden::Dia(texto(CDiaMolienda));
    o.tipoDeHarina = texto(CTipoDeHarina);
    o.cantidad = cantidadDe(valor(CCantidad));
    o.diaMezcla = Orden::Dia(texto(CDiaMezcla));
    o.tipoTrigo = texto(CTipoTrigo);
    o.cantidadTrigo = cantidadDe(valor(CCantidadTrigo));
    o.nroLote = texto(CNroLote);
    o.observaciones = texto(CObservaciones);
    for (int i = 0; i < Orden::CantidadSilos; ++i)
        o.silos[i] = {texto(CSilos + 2 * i), cantidadDe(valor(CSilos + 2 * i + 1))};
    for (int i = 0; i < Orden::CantidadDestinos; ++i)
        o.destinos[i] = {texto(CDestinos + 3 * i), cantidadDe(valor(CDestinos + 3 * i + 1)),
                         texto(CDestinos + 3 * i + 2)};
    o.estado = EstadoSegunAnulado(valor(CAnulado));
    return o;
}

// Only the first row found for the id is read; none when no row matches.
std::optional<Orden> OrdenOP::Lee(const QString& id) {
    Recordset rs = SvcData::AbreRecordset(QStringLiteral("select * from v_mv_OPHarina where idorden = ") +
                                          LiteralTexto(id));
    if (rs.Eof()) return std::nullopt;
    return LectorDeOrdenes(rs).orden();
}

// The ? placeholders and s.valores are appended in step and must stay in the same order: from, to,
// the flour type if given, then the client once for each of the four destination columns.
OrdenOP::Sentencia OrdenOP::SentenciaDeFiltro(const Filtro& f) {
    QStringList columnas{QStringLiteral("o.IdOrden"),      QStringLiteral("o.DiaMolienda"),
                         QStringLiteral("o.TipoDeHarina"), QStringLiteral("o.Cantidad"),
                         QStringLiteral("o.TipoTrigo"),    QStringLiteral("o.CantidadTrigo")};
    for (int n = 1; n <= 4; ++n)
        columnas << QStringLiteral("o.Silo%1").arg(n) << QStringLiteral("o.CantidadSilo%1").arg(n);
    QString uniones;
    for (int n = 1; n <= 4; ++n) {
        columnas << QStringLiteral("o.CliDestino%1").arg(n)
                 << QStringLiteral("c%1.Razon_Social AS NombreDestino%1").arg(n)
                 << QStringLiteral("o.CantidadDestino%1").arg(n);
        // LEFT JOIN keeps rows whose destination has no client or an unknown code; the name is
        // then NULL.
        uniones += QStringLiteral(" LEFT JOIN VT_CLIENTES c%1 ON c%1.Codigo = o.CliDestino%1").arg(n);
    }
    columnas << QStringLiteral("o.anulado");
    // "dd/MM/yyyy" as yyyyMMdd, which compares as the days do.
    const QString clave = MotorSql::de(SvcData::conexion()).claveDeDia(QStringLiteral("o.DiaMolienda"));
    Sentencia s;
    // BETWEEN includes both ends, so orders milled on the from day and on the to day are listed.
    QString donde = clave + QStringLiteral(" BETWEEN ? AND ?");
    s.valores << f.desde.toString(QStringLiteral("yyyyMMdd")) << f.hasta.toString(QStringLiteral("yyyyMMdd"));
    // An anulado of NULL or 0 counts as not annulled, the same rule EstadoSegunAnulado applies.
    if (!f.anuladas) donde += QStringLiteral(" AND (o.anulado IS NULL OR o.anulado = 0)");
    if (!f.harina.trimmed().isEmpty()) {
        donde += QStringLiteral(" AND o.TipoDeHarina = ?");
        s.valores << f.harina.trimmed();
    }
    // A client matches when it appears in any of the four destinations.
    if (!f.cliente.trimmed().isEmpty()) {
        QStringList alguno;
        for (int n = 1; n <= 4; ++n) {
            alguno << QStringLiteral("o.CliDestino%1 = ?").arg(n);
            s.valores << f.cliente.trimmed();
        }
        donde += QStringLiteral(" AND (") + alguno.join(QStringLiteral(" OR ")) + u')';
    }
    s.sql = QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) +
            QStringLiteral(" FROM V_MV_OPHarina o") + uniones + QStringLiteral(" WHERE ") + donde +
            QStringLiteral(" ORDER BY ") + clave + QStringLiteral(", o.IdOrden");
    return s;
}

// Both objects are owned by the Lector, and the reader refers to the recordset held in m_filas.
OrdenOP::Lector::Lector(const Filtro& f) {
    const Sentencia s = SentenciaDeFiltro(f);
    // The browsing connection: a preview may draw the report again while the window works.
    m_filas = std::make_unique<Recordset>(SvcData::conexionConsultas().abre(s.sql, s.valores));
    m_lector = std::make_unique<LectorDeOrdenes>(*m_filas);
}

OrdenOP::Lector::~Lector() = default;

// Returns false and closes the recordset once past the last row; each order is trimmed before the
// cursor moves on.
bool OrdenOP::Lector::siguiente(Orden& o) {
    if (m_filas->Eof()) {
        m_filas->cierra();
        return false;
    }
    o = m_lector->orden().recortada();
    m_filas->MoveNext();
    return true;
}

// Fills the shared pair list from ListaPares, cleared first so an earlier statement's pairs are
// not carried over. Milling and mixing days are written untrimmed, as kept, and the issue date
// trimmed. NroLote is written with the order's id, whatever nroLote holds. Destinations are not
// part of the insert; SentenciaDestinos writes them.
QString OrdenOP::SentenciaInsercion(const Orden& o) {
    ParesSQL& pares = ListaPares();
    pares.clear();
    pares << qMakePair(QStringLiteral("DiaMolienda"), LiteralTexto(o.diaMolienda.texto()))
          << qMakePair(QStringLiteral("TipoDeHarina"), LiteralTexto(o.tipoDeHarina.trimmed()))
          << qMakePair(QStringLiteral("Cantidad"), numero(o.cantidad))
          << qMakePair(QStringLiteral("DiaMezcla"), LiteralTexto(o.diaMezcla.texto()))
          << qMakePair(QStringLiteral("TipoTrigo"), LiteralTexto(o.tipoTrigo.trimmed()))
          << qMakePair(QStringLiteral("CantidadTrigo"), numero(o.cantidadTrigo));
    for (int n = 1; n <= 4; ++n)
        pares << qMakePair(QStringLiteral("Silo%1").arg(n), silo(n));
    for (int n = 1; n <= 4; ++n)
        pares << qMakePair(QStringLiteral("CantidadSilo%1").arg(n), numero(o.silos[n - 1].cantidad));
    pares << qMakePair(QStringLiteral("FechaEmision"), LiteralTexto(o.fechaEmision.texto().trimmed()))
          << qMakePair(QStringLiteral("IdOrden"), LiteralTexto(o.id))
          << qMakePair(QStringLiteral("NroLote"), LiteralTexto(o.id))
          << qMakePair(QStringLiteral("Observaciones"), LiteralTexto(o.observaciones.trimmed()));
    return SvcData::ArmaInsert(QStringLiteral(" INSERT INTO V_MV_OPHarina "), pares, true);
}

// Rewrites only the header and silo columns; the key, NroLote, annulment and destinations are left
// as stored.
QString OrdenOP::SentenciaCabecera(const Orden& o) {
    QString s = QStringLiteral("update v_mv_opharina set ");
    s += QStringLiteral(" DiaMolienda= ") + LiteralTexto(o.diaMolienda.texto()) + QStringLiteral(", ");
    s += QStringLiteral(" TipoDeHarina= ") + LiteralTexto(o.tipoDeHarina.trimmed()) + QStringLiteral(", ");
    s += QStringLiteral(" Cantidad= ") + numero(o.cantidad) + QStringLiteral(", ");
    s += QStringLiteral(" DiaMezcla= ") + LiteralTexto(o.diaMezcla.texto()) + QStringLiteral(", ");
    s += QStringLiteral(" TipoTrigo= ") + LiteralTexto(o.tipoTrigo.trimmed()) + QStringLiteral(", ");
    s += QStringLiteral(" CantidadTrigo= ") + numero(o.cantidadTrigo) + QStringLiteral(", ");
    for (int n = 1; n <= 4; ++n)
        s += QStringLiteral(" Silo%1= ").arg(n) + silo(n) + QStringLiteral(", ");
    for (int n = 1; n <= 4; ++n)
        s += QStringLiteral(" CantidadSilo%1= ").arg(n) + numero(o.silos[n - 1].cantidad) +
             QStringLiteral(", ");
    s += QStringLiteral(" FechaEmision= ") + LiteralTexto(o.fechaEmision.texto().trimmed()) +
         QStringLiteral(", ");
    s += QStringLiteral(" Observaciones= ") + LiteralTexto(o.observaciones.trimmed()) + QStringLiteral(" ");
    s += QStringLiteral(" where idorden = ") + LiteralTexto(o.id);
    return s;
}

// One CliDestinoN/CantidadDestinoN pair per list element, numbered from 1 in list order and joined
// by commas, so two rows set CliDestino1, CantidadDestino1, CliDestino2 and CantidadDestino2.
// Names are not written.
QString OrdenOP::SentenciaDestinos(const QString& id, const QList<Orden::Destino>& destinos) {
    QString s = QStringLiteral("Update v_mv_OPHarina set ");
    for (int i = 1; i <= destinos.size(); ++i) {
        const Orden::Destino& d = destinos[i - 1];
        s += QStringLiteral("CliDestino%1= ").arg(i) + LiteralTexto(d.cliente.trimmed()) +
             QStringLiteral(", CantidadDestino%1 = ").arg(i) + numero(d.cantidad);
        if (i < destinos.size()) s += QStringLiteral(", ");
    }
    s += QStringLiteral(" where idorden = ") + LiteralTexto(id);
    return s;
}

QString OrdenOP::SentenciaDestinos(const Orden& o) {
    return SentenciaDestinos(o.id, QList<Orden::Destino>(o.destinos.begin(), o.destinos.end()));
}

// Only Guardada or Anulada can result: NULL or zero means stored and in force, any other number
// means annulled.
Orden::Estado OrdenOP::EstadoSegunAnulado(const QVariant& anulado) {
    return anulado.isNull() || Numerico::desdeVariante(anulado).esCero() ? Orden::Estado::Guardada
                                                                         : Orden::Estado::Anulada;
}

// Matching ignores case and surrounding blanks, and an unknown column is returned as given.
// Numbered columns 1 to 4 are built from their root, so CantidadSilo3 gives "Silo 3 (kg)".
QString OrdenOP::TituloDeColumna(const QString& columna) {
    static const QHash<QString, QString> palabras{
        {QStringLiteral("idorden"), QStringLiteral("Orden")},
        {QStringLiteral("fechaemision"), QStringLiteral("Fecha de emisión")},
        {QStringLiteral("diamolienda"), QStringLiteral("Día de molienda")},
        {QStringLiteral("tipodeharina"), QStringLiteral("Tipo de harina")},
        {QStringLiteral("cantidad"), QStringLiteral("Harina (kg)")},
        {QStringLiteral("diamezcla"), QStringLiteral("Día de mezcla")},
        {QStringLiteral("tipotrigo"), QStringLiteral("Tipo de trigo")},
        {QStringLiteral("cantidadtrigo"), QStringLiteral("Trigo (kg)")},
        {QStringLiteral("nrolote"), QStringLiteral("Lote")},
        {QStringLiteral("observaciones"), QStringLiteral("Observaciones")},
        {QStringLiteral("anulado"), QStringLiteral("Estado")},
    };
    const QString clave = columna.trimmed().toLower();
    if (const auto i = palabras.constFind(clave); i != palabras.cend()) return *i;
    static const QRegularExpression numerada(
        QStringLiteral("^(cantidadsilo|silo|clidestino|cantidaddestino)([1-4])$"));
    const QRegularExpressionMatch m = numerada.match(clave);
    if (!m.hasMatch()) return columna;
    const QString n = m.captured(2);
    const QString raiz = m.captured(1);
    if (raiz == QStringLiteral("silo")) return QStringLiteral("Silo %1").arg(n);
    if (raiz == QStringLiteral("cantidadsilo")) return QStringLiteral("Silo %1 (kg)").arg(n);
    if (raiz == QStringLiteral("clidestino")) return QStringLiteral("Cliente %1").arg(n);
    // Only cantidaddestino is left here, since the pattern admits just four roots.
    return QStringLiteral("Cliente %1 (kg)").arg(n);
}

// Only the anulado column is turned into words; every other value passes through unchanged.
QVariant OrdenOP::ValorEnPalabras(const QString& columna, const QVariant& valor) {
    if (columna.compare(QStringLiteral("anulado"), Qt::CaseInsensitive) != 0) return valor;
    return EstadoSegunAnulado(valor) == Orden::Estado::Anulada ? QStringLiteral("Anulada")
                                                               : QStringLiteral("Vigente");
}

QString OrdenOP::SentenciaAnulacion(const QString& id) {
    return QStringLiteral("update v_mv_opharina set anulado= 1 where idorden =") + LiteralTexto(id);
}

// Ids come from a static counter starting at 1 and are not reused while the process runs, so
// removing one never removes a later registration.
int OrdenOP::RegistraAlGrabar(AlGrabar extension) {
    static int ultimo = 0;
    extensiones().append({++ultimo, std::move(extension)});
    return ultimo;
}

// An unknown id removes nothing.
void OrdenOP::QuitaAlGrabar(int registro) {
    extensiones().removeIf([registro](const Extension& e) { return e.registro == registro; });
}

// The insert and the destinations run in one transaction, and an exception from either statement
// or from an action skips the commit. Actions see the order as stored: NroLote equal to the id,
// state Guardada, previous state Nueva. Returns the insert's affected row count.
int OrdenOP::GrabaNueva(const Orden& o) {
    Conexion& con = SvcData::conexion();
    Transaccion t(con);
    const int filas = con.Execute(SentenciaInsercion(o));
    con.Execute(SentenciaDestinos(o));
    if (!extensiones().isEmpty()) {
        Orden guardada = o;
        guardada.nroLote = o.id;
        guardada.estado = Orden::Estado::Guardada;
        extiende(con, guardada, Orden::Estado::Nueva);
    }
    t.commit();
    return filas;
}

namespace {
// The order's annulment, read with its row locked until the transaction ends: another station's
// annulment or change of the same order waits for this one, and this one for it.
QVariant anuladoBloqueado(Conexion& con, const QString& id) {
    // No row gives a null value, which EstadoSegunAnulado reads as Guardada, so a missing order
    // goes on to the update and shows up there as a zero row count.
    Recordset rs = con.abre(con.filaBloqueada(OrdenOP::NombreTabla, QStringLiteral("anulado"),
                                              QStringLiteral("IdOrden = ") + LiteralTexto(id)));
    return rs.Eof() ? QVariant() : rs.campo(0);
}
} // namespace

// Returns OrdenAnulada without writing when the locked row is annulled, 0 when no row was updated,
// and otherwise the header update's row count.
int OrdenOP::GrabaCambios(const Orden& o) {
    Conexion& con = SvcData::conexion();
    Transaccion t(con);
    // Read under the row's lock: an order annulled at another workstation is not rewritten.
    if (!Orden::puedePasar(EstadoSegunAnulado(anuladoBloqueado(con, o.id)), Orden::Estado::Guardada))
        return OrdenAnulada;
    const int filas = con.Execute(SentenciaCabecera(o));
    if (filas == 0) return 0; // rolled back: nothing of a missing order is written
    con.Execute(SentenciaDestinos(o));
    if (!extensiones().isEmpty()) {
        Orden guardada = o;
        guardada.estado = Orden::Estado::Guardada;
        extiende(con, guardada, Orden::Estado::Guardada);
    }
    t.commit();
    return filas;
}

// Returns the updated row count, 0 when no order has the id. When actions are registered, the
// order is read back inside the same transaction, so they see it with anulado set and state
// Anulada, with Guardada as its previous state. The recordset closes at the end of its scope,
// before the actions run.
int OrdenOP::Anula(const QString& id) {
    Conexion& con = SvcData::conexion();
    // In a transaction of its own, so that a connection lost at its end leaves no doubt. The
    // statement itself waits for the lock of a change being saved to the same order.
    Transaccion t(con);
    const int filas = con.Execute(SentenciaAnulacion(id));
    if (filas > 0 && !extensiones().isEmpty()) {
        std::optional<Orden> anulada;
        {
            Recordset rs =
                con.abre(QStringLiteral("select * from v_mv_OPHarina where idorden = ") + LiteralTexto(id));
            if (!rs.Eof()) anulada = LectorDeOrdenes(rs).orden();
        }
        if (anulada) extiende(con, *anulada, Orden::Estado::Guardada);
    }
    t.commit();
    return filas;
}
