/*
 * Turns a requested document type into what the lookup list needs, without any widget. normaliza
 * splits a pending form into its plain type and a pending flag, leeAjustes reads three yes/no
 * settings, and sentencia builds the SQL from both plus the caller's filter. Once a query has run,
 * lectura finds its columns by name once, fila turns each row into display texts and an image tag,
 * and ordenDeColumna gives the sort expressions for a shown column. eleccion maps the texts of the
 * chosen row back to the values the caller receives.
 */
#include "ConsultaDeComprobantes.h"

#include "session/Configuracion.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"
#include "svclib/gui/ModeloConsulta.h"

namespace ConsultaDeComprobantes {

namespace {

// Type codes and setting values compare without regard to case, so "rm" matches "RM".
bool es(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

bool esUno(const QString& tc, std::initializer_list<const char*> tipos) {
    for (const char* t : tipos)
        if (es(tc, t)) return true;
    return false;
}

// A setting counts as on only when its trimmed value is "SI" in any case; every other value reads
// as off.
bool ajusteSi(const char* clave) {
    return es(Cfg(QLatin1String(clave)).trimmed(), "SI");
}

// Every statement that names a type compares it as the fixed-width literal of the type.
QString condicionTipo(const QString& tc) {
    // Trimming first makes " RM" and "RM" produce the same condition.
    return QStringLiteral("TC = ") + SvcData::LiteralTexto(SvcUtil::AnchoFijo(tc.trimmed(), 4));
}

// The column list shared by the pending remito and nota de pedido queries. fila finds these
// columns by name through lectura, so a column dropped here becomes a "Campo fuera de rango" error
// when a row is read.
const QString kCabeza =
    QStringLiteral(" SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe FROM ");
const QString kDesc = QStringLiteral(" ORDER BY IDCOMPROBANTE DESC");

// The pending queries join the caller's condition with " AND "; a blank one is left out
// instead of leaving a dangling " AND " that no database accepts.
QString yFiltro(const QString& f) {
    return f.trimmed().isEmpty() ? QString() : " AND " + f;
}

// With a filter, only the contado setting picks the view. Without one, V_RemitosPendientes is used
// only when contado is on and partial delivery is off. Example: usaRemitoContado on,
// entregaParcialRemito on and an empty filter fail the third test, so the query reads V_MV_CPTE
// with FINALIZADA = 0.
QString remitosPendientes(const QString& t, const QString& f, bool conF, const Ajustes& a) {
    if (conF && a.usaRemitoContado) return kCabeza + "V_RemitosPendientes WHERE " + t + " AND " + f + kDesc;
    if (conF) return kCabeza + "V_MV_CPTE WHERE " + t + " AND " + f + "  AND FINALIZADA = 0" + kDesc;
    if (!a.entregaParcialRemito && a.usaRemitoContado)
        return kCabeza + "V_RemitosPendientes WHERE " + t + kDesc;
    return kCabeza + "V_MV_CPTE WHERE " + t + " AND FINALIZADA = 0" + kDesc;
}

// Both branches read V_OT_Pendientes and include IDCOMPlemento, which fila shows for OT rows in
// the complement column.
QString ordenesDeTrabajo(const QString& t, const QString& f, bool pendiente, bool conF) {
    if (pendiente)
        return " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, IDCOMPlemento,ID,FECHA, "
               "Importe FROM "
               "V_OT_Pendientes WHERE " +
               t + yFiltro(f) + kDesc;
    const QString cabeza = QStringLiteral(" SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, "
                                          "IDCOMPlemento , ID,FECHA, Importe FROM V_OT_Pendientes WHERE ");
    if (conF) return cabeza + t + " AND " + f + kDesc;
    return cabeza + t + " " + kDesc;
}

QString notasDePedido(const QString& t, const QString& f, bool conF) {
    if (conF) return kCabeza + "V_MV_CPTE WHERE " + t + " AND " + f + " AND FINALIZADA = 0" + kDesc;
    return kCabeza + "V_MV_CPTE WHERE " + t + " AND FINALIZADA = 0" + kDesc;
}

// Lists only approved, unfinished orders. It adds comentarios and Garantia, which fila reads for
// the OC comment text and the OCG image.
QString ordenesDeCompra(const QString& t, const QString& f, bool conF) {
    return " SELECT FECHA, CUENTA , NOMBRE, ANULADA, APROBADO, TC,IDCOMPROBANTE, ID,Importe, comentarios, "
           "Garantia "
           "FROM C_MV_CPTE WHERE " +
           t + " AND (APROBADO = 1) AND (FINALIZADO = 0)" + (conF ? QStringLiteral(" AND ") : QString()) + f +
           kDesc;
}

// The purchase types: they query C_MV_CPTE, show the supplier account, and return it as Proveedor
// when chosen.
bool esCompra(const QString& tc) {
    return esUno(tc, {"FCC", "NCC", "NDC", "RMC"});
}

// Null or invalid values count as false, so a NULL ANULADA or APROBADO leaves the row unmarked.
bool verdadero(const QVariant& v) {
    return !v.isNull() && v.isValid() && v.toBool();
}

} // namespace

// Matching is case-insensitive, so "rm/pendientes" gives {"RM", true}. FC/ANTICIPOS maps to FC
// without the pending flag. Any other request passes through unchanged and not pending, e.g. "NC"
// gives {"NC", false}.
TipoPedido normaliza(const QString& tcPedido) {
    struct Forma {
        const char* pedido;
        const char* tipo;
        bool pendiente;
    };
    static const Forma formas[] = {
        {"RM/PENDIENTES", "RM", true},          {"NP/PENDIENTES", "NP", true}, {"OT/PENDIENTES", "OT", true},
        {"RM/PENDIENTES_COMPRAS", "RMC", true}, {"PR/PENDIENTES", "PR", true}, {"FC/ANTICIPOS", "FC", false},
    };
    for (const Forma& f : formas)
        if (es(tcPedido, f.pedido)) return {QLatin1String(f.tipo), f.pendiente};
    return {tcPedido, false};
}

Ajustes leeAjustes() {
    Ajustes a;
    a.usaRemitoContado = ajusteSi("UsaRemitoContado");
    a.entregaParcialRemito = ajusteSi("EntregaParcialRemito");
    a.usaReferenciaPresupuestos = ajusteSi("UsaReferenciaPresupuestos");
    return a;
}

// The tests run in order and the first match wins, so a pending RMC is caught before the purchase
// group, which also contains RMC. A pending RMC reads C_RemitosPendientes and a plain one reads
// C_MV_CPTE. T3 uses neither the type condition nor the filter. A type that matches no branch,
// such as NC, reads V_MV_CPTE ordered by document and then complement.
QString sentencia(const TipoPedido& tipo, const QString& filtro, const Ajustes& ajustes) {
    const QString& tc = tipo.tc;
    const QString t = condicionTipo(tc);
    const QString& f = filtro;
    // A filter made only of blanks counts as no filter.
    const bool conF = !filtro.trimmed().isEmpty();
    const bool p = tipo.pendiente;

    if (es(tc, "RMC") && p)
        return " SELECT CUENTA , ANULADA, Nombre, TC,IDCOMPROBANTE, ID,FECHA, Importe FROM "
               "C_RemitosPendientes "
               "WHERE " +
               t + yFiltro(f) + kDesc;
    if (es(tc, "RM") && p) return remitosPendientes(t, f, conF, ajustes);
    if (es(tc, "T3"))
        return QStringLiteral("SELECT * FROM V_MV_CPTETERCEROS ORDER BY ID,IDCOMPROBANTE, IDCOMPLEMENTO");
    if (esCompra(tc)) {
        if (conF) return "SELECT * FROM C_MV_CPTE WHERE " + t + " AND " + f + kDesc + " ";
        return "SELECT * FROM C_MV_CPTE WHERE " + t + kDesc;
    }
    if (es(tc, "OT")) return ordenesDeTrabajo(t, f, p, conF);
    if (es(tc, "NP") && p) return notasDePedido(t, f, conF);
    if (es(tc, "PR") && p)
        return " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe, comentarios "
               "FROM "
               "V_PR_PENDIENTES WHERE " +
               t + " AND APROBADO = 1" + yFiltro(f) + kDesc;
    if (es(tc, "OC")) return ordenesDeCompra(t, f, conF);
    if (conF)
        return "SELECT * FROM V_MV_CPTE WHERE " + t + " AND " + f +
               " ORDER BY  IDCOMPROBANTE DESC, IDCOMPLEMENTO ASC  ";
    return "SELECT * FROM V_MV_CPTE WHERE " + t + " ORDER BY IDCOMPROBANTE DESC, IDCOMPLEMENTO ASC";
}

// Widths are counts of letters, which the dialog turns into pixels. Referencia goes just before
// IMPORTE and only when usaReferencia is set. A type outside these groups gets an empty list.
QList<Encabezado> encabezados(const QString& tc, bool usaReferencia) {
    using L = QList<Encabezado>;
    const Encabezado referencia{QStringLiteral("Referencia"), 21};
    if (esUno(tc, {"OT", "FC", "RM", "ND", "NC", "OP", "NP", "FP"})) {
        L l{{"FECHA", 13}, {"COMPROBANTE", 15}, {"ID", 5}, {"NOMBRE", 21}};
        if (usaReferencia) l << referencia;
        return l << Encabezado{"IMPORTE", 10};
    }
    if (esCompra(tc))
        return L{{"FECHA", 13},  {"COMPROBANTE", 15}, {"PROVEEDOR", 15},
                 {"NOMBRE", 21}, {"CONCEPTO", 21},    {"IMPORTE", 10}};
    if (es(tc, "PR")) {
        L l{{"FECHA", 13}, {"COMPROBANTE", 15}, {"NOMBRE", 21}};
        if (usaReferencia) l << referencia;
        return l << Encabezado{"IMPORTE", 10};
    }
    if (es(tc, "T3"))
        return L{{QStringLiteral("Nº Int."), 7},
                 {"FECHA", 13},
                 {"COMPROBANTE", 15},
                 {"ID", 4},
                 {"FH Envio", 10},
                 {"FH Recep", 10}};
    if (es(tc, "OC"))
        return L{{"FECHA", 13}, {"PROVEEDOR", 13}, {"COMPROBANTE", 17}, {"IMPORTE", 9}, {"COMENTARIOS", 15}};
    return {};
}

// Positions are found by case-insensitive name, so "FECHA" from one view and "Fecha" from another
// both match; the first match wins. Example: for the kCabeza columns CUENTA, ANULADA, Nombre,
// APROBADO, TC, IDCOMPROBANTE, ID, FECHA, Importe, id is 6, fecha is 7 and garantia stays -1.
Lectura lectura(const QString& tc, const QStringList& columnas) {
    using C = Lectura::Clase;
    Lectura l;
    l.tc = tc;
    // T3 is tested first and the purchase group before PR and OC. Every other type, pending or
    // not, is Otro.
    l.clase = es(tc, "T3")   ? C::Terceros
              : esCompra(tc) ? C::Compra
              : es(tc, "PR") ? C::Presupuesto
              : es(tc, "OC") ? C::OrdenCompra
                             : C::Otro;
    // Only FC and OT fill the complement column; other Otro types leave it blank.
    l.conComplemento = esUno(tc, {"FC", "OT"});
    auto pos = [&columnas](const char* nombre) {
        for (int i = 0; i < columnas.size(); ++i)
            if (columnas.at(i).compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0) return i;
        return -1;
    };
    l.id = pos("ID");
    l.fecha = pos("Fecha");
    l.idComprobante = pos("IdComprobante");
    l.idComplemento = pos("IdComplemento");
    l.cuenta = pos("Cuenta");
    l.nombre = pos("Nombre");
    l.importe = pos("Importe");
    l.comentarios = pos("Comentarios");
    l.fechaEnviado = pos("FECHAENVIADO");
    l.fechaRecibido = pos("FECHARECIBIDO");
    l.anulada = pos("Anulada");
    l.aprobado = pos("APROBADO");
    l.garantia = pos("Garantia");
    return l;
}

// Each class reads only its own columns, so a column missing from the query fails only when a row
// of that class needs it. ANULADA is read for every class except Terceros, so a query without it
// fails on its first row.
Fila fila(const Lectura& l, const QVariantList& valores) {
    using C = Lectura::Clase;
    // A column the query lacks fails as reading a missing field does.
    auto campo = [&valores](int i) {
        if (i < 0 || i >= valores.size())
            throw ErrorEjecucion(3265, QStringLiteral("Campo fuera de rango"), QStringLiteral("Recordset"));
        return valores.at(i);
    };
    auto texto = [&campo](int i) { return SvcUtil::TextoCampo(campo(i)); };
    Fila r;
    if (l.clase == C::Terceros) {
        r.valores = {
            texto(l.id),           texto(l.fecha),        texto(l.idComprobante), texto(l.idComplemento),
            texto(l.fechaEnviado), texto(l.fechaRecibido)};
        return r;
    }
    const QString anulado = QStringLiteral("Anulado");
    const bool anulada = verdadero(campo(l.anulada));
    if (l.clase == C::Compra || l.clase == C::Presupuesto) {
        // Purchases and budgets show either Anulado or the type's own tag, never Aprobado. An
        // active NCC gets the tag "NCC", which ObtieneIndiceImagen maps to Generico because it is
        // not in the tag list.
        r.imagen = anulada ? anulado : l.tc;
        r.valores = {texto(l.fecha), texto(l.idComprobante)};
        // Only purchases add the account, between the number and the name; budgets go straight to
        // the name.
        if (l.clase == C::Compra) r.valores << texto(l.cuenta);
        r.valores << texto(l.nombre) << texto(l.importe);
        return r;
    }
    if (l.clase == C::OrdenCompra) {
        // Anulado takes precedence over the guarantee, which takes precedence over the plain order
        // image. Account and name share one text, joined by a space.
        r.imagen = anulada                        ? anulado
                   : verdadero(campo(l.garantia)) ? QStringLiteral("OCG")
                                                  : QStringLiteral("OC");
        r.valores = {texto(l.fecha), texto(l.cuenta) + " " + texto(l.nombre), texto(l.idComprobante),
                     texto(l.importe), texto(l.comentarios)};
        return r;
    }
    // Cancelled takes precedence over approved, which takes precedence over the type's tag. A
    // blank complement for types without one keeps name and amount in the same columns for every
    // type.
    r.imagen = anulada ? anulado : verdadero(campo(l.aprobado)) ? QStringLiteral("Aprobado") : l.tc;
    r.valores = {texto(l.fecha), texto(l.idComprobante),
                 l.conComplemento ? texto(l.idComplemento) : QString(), texto(l.nombre), texto(l.importe)};
    return r;
}

// The list index is the shown column, so each class's entries follow the order of its fila texts.
// QList::value gives an empty list for a column past the end, and the Otro complement entry is
// empty when the type has none.
QStringList ordenDeColumna(const Lectura& l, int columna) {
    using C = Lectura::Clase;
    const QString fecha = SvcGui::claveDeFecha(QStringLiteral("FECHA"));
    const QString cpte = QStringLiteral("IDCOMPROBANTE");
    const QString nombre = QStringLiteral("NOMBRE");
    const QString importe = QStringLiteral("IMPORTE");
    QList<QStringList> columnas;
    switch (l.clase) {
    case C::Terceros:
        columnas = {{"ID"},
                    {fecha},
                    {cpte},
                    {"IDCOMPLEMENTO"},
                    {SvcGui::claveDeFecha(QStringLiteral("FECHAENVIADO"))},
                    {SvcGui::claveDeFecha(QStringLiteral("FECHARECIBIDO"))}};
        break;
    case C::Compra:
        columnas = {{fecha}, {cpte}, {"CUENTA"}, {nombre}, {importe}};
        break;
    case C::Presupuesto:
        columnas = {{fecha}, {cpte}, {nombre}, {importe}};
        break;
    case C::OrdenCompra: // "account name" compares as the account, then the name
        columnas = {{fecha}, {"CUENTA", nombre}, {cpte}, {importe}, {"COMENTARIOS"}};
        break;
    case C::Otro:
        columnas = {{fecha},
                    {cpte},
                    l.conComplemento ? QStringList{"IDCOMPLEMENTO"} : QStringList{},
                    {nombre},
                    {importe}};
        break;
    }
    return columnas.value(columna);
}

QString desempate() {
    return QStringLiteral("IDCOMPROBANTE, CUENTA, ID");
}

// This order fixes each tag's index. ImagenesComprobantes draws one icon per tag in the same
// order, so inserting a tag shifts every later index and icon.
const QStringList& etiquetasImagen() {
    static const QStringList etiquetas{"PR", "Anulado",  "Aprobado", "FC", "NC", "ND",
                                       "OT", "Generico", "T3",       "OC", "OCG"};
    return etiquetas;
}

// Example: " fc " gives 4, and "NCC" matches nothing and gets Generico's 8.
int ObtieneIndiceImagen(const QString& etiqueta) {
    const QStringList& l = etiquetasImagen();
    for (int i = 0; i < l.size(); ++i)
        if (l.at(i).trimmed().compare(etiqueta.trimmed(), Qt::CaseInsensitive) == 0) return i + 1;
    return static_cast<int>(l.indexOf(QStringLiteral("Generico"))) + 1;
}

// Positions refer to the row texts as fila built them, and a position past the end reads as an
// empty string. Example: an FC row {fecha, "123", "1", nombre, importe} returns number "123" and
// complement "1". Types in no group set no flag.
Eleccion eleccion(const QString& tc, const QStringList& textosFila) {
    auto sub = [&](int i) { return i < textosFila.size() ? textosFila.at(i) : QString(); };
    Eleccion e;
    if (esUno(tc, {"OT", "NP", "FC", "RM", "ND", "NC", "OP", "FP"})) {
        e.nroComprobante = sub(1);
        e.idComplemento = sub(2);
        e.fijaComplemento = true;
    } else if (esCompra(tc)) {
        e.nroComprobante = sub(1);
        e.proveedor = sub(2);
        e.fijaProveedor = true;
    } else if (es(tc, "PR") || es(tc, "T3") || es(tc, "OC")) {
        // PR takes the second text, T3 the first (its ID), and OC the third, where fila puts
        // IDCOMPROBANTE after the joined account and name.
        e.nroComprobante = es(tc, "PR") ? sub(1) : es(tc, "T3") ? sub(0) : sub(2);
        e.idComplemento = QStringLiteral("0");
        e.fijaComplemento = true;
    } else {
        return e;
    }
    e.fijaNumero = true;
    return e;
}

} // namespace ConsultaDeComprobantes
