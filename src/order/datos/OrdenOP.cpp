#include "OrdenOP.h"

#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"

namespace {

using SvcData::LiteralSQL;
using SvcData::LiteralTexto;

QString numero(const QString& texto) {
    return LiteralSQL(texto.trimmed(), QStringLiteral("@"));
}

QString silo(int n) {
    return LiteralTexto(SvcUtil::AnchoFijo(QString::number(n), 4));
}

// The shape of a well-formed key as a condition the engine can answer from an index of those
// keys alone (schema: IX_OPHarina_IdBienFormado on SQLite, on PostgreSQL likewise), so keys of
// other shapes that sort above the last order are never walked. The text must stay the index's
// own predicate, or the planner cannot use it.
QString condicionDeForma(Motor motor) {
    switch (motor) {
    case Motor::SQLite:
        return QStringLiteral("IdOrden GLOB '") + QStringLiteral("[0-9]").repeated(12) +
               QStringLiteral("[^ ]'");
    case Motor::PostgreSQL:
        return QStringLiteral("((IdOrden::text COLLATE \"C\") ~ '^[0-9]{12}[^ ]$')");
    case Motor::SqlServer:
        break;
    }
    return QStringLiteral("IdOrden >= '0'");
}

// One probe: the greatest key below `tope` (or below 'A') that may be well-formed. The range has
// one upper bound, so a probe seeks to it instead of walking down again from 'A'.
std::optional<QString> mayorClave(const std::optional<QString>& tope) {
    Conexion& c = SvcData::conexion();
    const QString techo = tope.value_or(QStringLiteral("A"));
    const QString sql = QStringLiteral("SELECT TOP 1 IdOrden FROM V_MV_OPHarina WHERE %1 AND IdOrden < %2 "
                                       "ORDER BY IdOrden DESC")
                            .arg(condicionDeForma(c.motor()), LiteralTexto(techo));
    Recordset rs = c.abre(sql);
    if (rs.Eof()) return std::nullopt;
    return SvcUtil::TextoCampo(rs.campo(0));
}

} // namespace

bool OrdenOP::EsIdentificacionBienFormada(const QString& id) {
    if (id.size() != 13) return false;
    for (int i = 0; i < 12; ++i)
        if (id[i] < u'0' || id[i] > u'9') return false;
    return !id[12].isSpace();
}

std::optional<QString> OrdenOP::UltimaOrden() {
    std::optional<QString> clave = mayorClave(std::nullopt);
    while (clave && !EsIdentificacionBienFormada(*clave))
        clave = mayorClave(clave);
    return clave;
}

qint64 OrdenOP::UltimoNumero() {
    const auto ultima = UltimaOrden();
    return ultima ? ultima->mid(4, 8).toLongLong() : 0;
}

OrdenOP::Identificacion OrdenOP::ProximaIdentificacion() {
    const auto ultima = UltimaOrden();
    if (!ultima) return {QStringLiteral("0001"), QStringLiteral("00000001"), QStringLiteral("X")};
    return {ultima->left(4), SvcUtil::FormatoCeros(ultima->mid(4, 8).toLongLong() + 1, 8),
            QStringLiteral("X")};
}

bool OrdenOP::NumeroDisponible(const QString& numeroTexto) {
    return UltimoNumero() + 1 >= SvcUtil::ValorEntero(numeroTexto);
}

bool OrdenOP::Existe(const QString& id) {
    return SvcData::ExisteValor(NombreTabla, id, QStringLiteral("IdOrden"));
}

QString OrdenOP::ConsultaDeValores(const QString& columna, const QString& titulo) {
    // SQL Server allows no subquery in the recursive part of a common table expression.
    if (SvcData::conexion().motor() == Motor::SqlServer)
        return QStringLiteral("SELECT %1 AS [%2] FROM V_MV_OPHarina GROUP BY %1").arg(columna, titulo);
    return QStringLiteral(
               "WITH RECURSIVE v(x) AS (SELECT MIN(%1) FROM V_MV_OPHarina UNION ALL SELECT (SELECT "
               "%1 FROM V_MV_OPHarina WHERE %1 > v.x ORDER BY %1 LIMIT 1) FROM v WHERE v.x IS NOT NULL) "
               "SELECT x AS [%2] FROM v WHERE x IS NOT NULL")
        .arg(columna, titulo);
}

QString OrdenOP::SentenciaInsercion(const QString& id, const Cabecera& c) {
    ParesSQL& pares = ListaPares();
    pares.clear();
    pares << qMakePair(QStringLiteral("DiaMolienda"), LiteralTexto(c.DiaMolienda))
          << qMakePair(QStringLiteral("TipoDeHarina"), LiteralTexto(c.TipoDeHarina.trimmed()))
          << qMakePair(QStringLiteral("Cantidad"), numero(c.Cantidad))
          << qMakePair(QStringLiteral("DiaMezcla"), LiteralTexto(c.DiaMezcla))
          << qMakePair(QStringLiteral("TipoTrigo"), LiteralTexto(c.TipoTrigo.trimmed()))
          << qMakePair(QStringLiteral("CantidadTrigo"), numero(c.CantidadTrigo));
    for (int n = 1; n <= 4; ++n)
        pares << qMakePair(QStringLiteral("Silo%1").arg(n), silo(n));
    for (int n = 1; n <= 4; ++n)
        pares << qMakePair(QStringLiteral("CantidadSilo%1").arg(n), numero(c.CantidadSilo[n - 1]));
    pares << qMakePair(QStringLiteral("FechaEmision"), LiteralTexto(c.FechaEmision.trimmed()))
          << qMakePair(QStringLiteral("IdOrden"), LiteralTexto(id))
          << qMakePair(QStringLiteral("NroLote"), LiteralTexto(id))
          << qMakePair(QStringLiteral("Observaciones"), LiteralTexto(c.Observaciones.trimmed()));
    return SvcData::ArmaInsert(QStringLiteral(" INSERT INTO V_MV_OPHarina "), pares, true);
}

QString OrdenOP::SentenciaCabecera(const QString& id, const Cabecera& c) {
    QString s = QStringLiteral("update v_mv_opharina set ");
    s += QStringLiteral(" DiaMolienda= ") + LiteralTexto(c.DiaMolienda) + QStringLiteral(", ");
    s += QStringLiteral(" TipoDeHarina= ") + LiteralTexto(c.TipoDeHarina.trimmed()) + QStringLiteral(", ");
    s += QStringLiteral(" Cantidad= ") + numero(c.Cantidad) + QStringLiteral(", ");
    s += QStringLiteral(" DiaMezcla= ") + LiteralTexto(c.DiaMezcla) + QStringLiteral(", ");
    s += QStringLiteral(" TipoTrigo= ") + LiteralTexto(c.TipoTrigo.trimmed()) + QStringLiteral(", ");
    s += QStringLiteral(" CantidadTrigo= ") + numero(c.CantidadTrigo) + QStringLiteral(", ");
    for (int n = 1; n <= 4; ++n)
        s += QStringLiteral(" Silo%1= ").arg(n) + silo(n) + QStringLiteral(", ");
    for (int n = 1; n <= 4; ++n)
        s +=
            QStringLiteral(" CantidadSilo%1= ").arg(n) + numero(c.CantidadSilo[n - 1]) + QStringLiteral(", ");
    s += QStringLiteral(" FechaEmision= ") + LiteralTexto(c.FechaEmision.trimmed()) + QStringLiteral(", ");
    s += QStringLiteral(" Observaciones= ") + LiteralTexto(c.Observaciones.trimmed()) + QStringLiteral(" ");
    s += QStringLiteral(" where idorden = ") + LiteralTexto(id);
    return s;
}

QString OrdenOP::SentenciaDestinos(const QString& id, const QList<Destino>& destinos) {
    QString s = QStringLiteral("Update v_mv_OPHarina set ");
    for (int i = 1; i <= destinos.size(); ++i) {
        const Destino& d = destinos[i - 1];
        s += QStringLiteral("CliDestino%1= ").arg(i) + LiteralTexto(d.cliente.trimmed()) +
             QStringLiteral(", CantidadDestino%1 = ").arg(i) + LiteralSQL(d.cantidad, QStringLiteral("@"));
        if (i < destinos.size()) s += QStringLiteral(", ");
    }
    s += QStringLiteral(" where idorden = ") + LiteralTexto(id);
    return s;
}

QString OrdenOP::SentenciaAnulacion(const QString& id) {
    return QStringLiteral("update v_mv_opharina set anulado= 1 where idorden =") + LiteralTexto(id);
}

int OrdenOP::GrabaNueva(const QString& id, const Cabecera& c, const QList<Destino>& destinos) {
    Conexion& con = SvcData::conexion();
    Transaccion t(con);
    const int filas = con.Execute(SentenciaInsercion(id, c));
    con.Execute(SentenciaDestinos(id, destinos));
    t.commit();
    return filas;
}

namespace {
// The order's annulment, read with its row locked until the transaction ends: another station's
// annulment or change of the same order waits for this one, and this one for it.
QVariant anuladoBloqueado(Conexion& con, const QString& id) {
    Recordset rs = con.abre(con.filaBloqueada(OrdenOP::NombreTabla, QStringLiteral("anulado"),
                                              QStringLiteral("IdOrden = ") + LiteralTexto(id)));
    return rs.Eof() ? QVariant() : rs.campo(0);
}
} // namespace

int OrdenOP::GrabaCambios(const QString& id, const Cabecera& c, const QList<Destino>& destinos) {
    Conexion& con = SvcData::conexion();
    Transaccion t(con);
    // Read under the row's lock: an order annulled at another workstation is not rewritten.
    const QVariant anulado = anuladoBloqueado(con, id);
    if (!anulado.isNull() && anulado.toInt() != 0) return OrdenAnulada;
    const int filas = con.Execute(SentenciaCabecera(id, c));
    if (filas == 0) return 0; // rolled back: nothing of a missing order is written
    con.Execute(SentenciaDestinos(id, destinos));
    t.commit();
    return filas;
}

int OrdenOP::Anula(const QString& id) {
    Conexion& con = SvcData::conexion();
    // In a transaction of its own, so that a connection lost at its end leaves no doubt. The
    // statement itself waits for the lock of a change being saved to the same order.
    Transaccion t(con);
    const int filas = con.Execute(SentenciaAnulacion(id));
    t.commit();
    return filas;
}
