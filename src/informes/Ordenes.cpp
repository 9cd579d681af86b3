#include "Ordenes.h"

#include "svclib/ErrorEjecucion.h"
#include "svclib/SvcData.h"

#include <QLocale>
#include <QSqlError>

namespace Informes {

namespace {

// "dd/MM/yyyy" as yyyyMMdd, which compares as the days do.
QString claveDeDia(Motor m, const QString& c) {
    if (m == Motor::SqlServer)
        return QStringLiteral("SUBSTRING(%1,7,4)+SUBSTRING(%1,4,2)+SUBSTRING(%1,1,2)").arg(c);
    return QStringLiteral("substr(%1,7,4)||substr(%1,4,2)||substr(%1,1,2)").arg(c);
}

Numerico numero(const QVariant& v) {
    return Numerico::desdeVariante(v);
}

QString texto(const QVariant& v) {
    return v.toString().trimmed();
}

// Column positions of the statement below.
enum Columna {
    CId,
    CDia,
    CHarina,
    CCantidad,
    CTrigo,
    CCantidadTrigo,
    CSilos,                 // Silo1, CantidadSilo1, ... Silo4, CantidadSilo4
    CDestinos = CSilos + 8, // CliDestino1, Razon_Social, CantidadDestino1, ...
    CAnulado = CDestinos + 4 * 3,
};

} // namespace

std::optional<Numerico> porcentaje(Numerico parte, Numerico total) {
    if (total.esCero()) return std::nullopt;
    return (parte * Numerico::desdeEntero(100) / total).redondeado(2);
}

QString identificacion(const QString& id) {
    if (id.size() != 13) return id;
    return id.left(4) + QLatin1Char('-') + id.mid(4, 8) + QLatin1Char('-') + id.right(1);
}

QString kilos(Numerico n) {
    const QString exacto = n.aTexto();
    const int punto = exacto.indexOf(u'.');
    return QLocale().toString(n.aDoble(), 'f', punto < 0 ? 0 : int(exacto.size() - punto - 1));
}

QString textoPorcentaje(const std::optional<Numerico>& p) {
    if (!p) return QStringLiteral("-");
    return p->aTextoFijo(2, QLocale().decimalPoint().at(0)) + QStringLiteral(" %");
}

QDate leeDia(const QString& texto) {
    const QString t = texto.trimmed();
    QDate d = QDate::fromString(t, Qt::ISODate);
    if (d.isValid()) return d;
    for (const char* formato : {"d/M/yyyy", "d-M-yyyy", "d.M.yyyy"}) {
        d = QDate::fromString(t, QString::fromLatin1(formato));
        if (d.isValid()) return d;
    }
    for (const char* formato : {"d/M/yy", "d-M-yy", "d.M.yy"}) {
        d = QDate::fromString(t, QString::fromLatin1(formato));
        if (d.isValid()) return d.year() < 2000 ? d.addYears(100) : d;
    }
    return {};
}

Sentencia sentencia(const Filtro& f) {
    const Motor m = SvcData::conexion().motor();
    QStringList columnas{QStringLiteral("o.IdOrden"),      QStringLiteral("o.DiaMolienda"),
                         QStringLiteral("o.TipoDeHarina"), QStringLiteral("o.Cantidad"),
                         QStringLiteral("o.TipoTrigo"),    QStringLiteral("o.CantidadTrigo")};
    for (int n = 1; n <= 4; ++n)
        columnas << QStringLiteral("o.Silo%1").arg(n) << QStringLiteral("o.CantidadSilo%1").arg(n);
    QString uniones;
    for (int n = 1; n <= 4; ++n) {
        columnas << QStringLiteral("o.CliDestino%1").arg(n) << QStringLiteral("c%1.Razon_Social").arg(n)
                 << QStringLiteral("o.CantidadDestino%1").arg(n);
        uniones += QStringLiteral(" LEFT JOIN VT_CLIENTES c%1 ON c%1.Codigo = o.CliDestino%1").arg(n);
    }
    columnas << QStringLiteral("o.anulado");
    const QString clave = claveDeDia(m, QStringLiteral("o.DiaMolienda"));
    Sentencia s;
    QString donde = clave + QStringLiteral(" BETWEEN ? AND ?");
    s.valores << f.desde.toString(QStringLiteral("yyyyMMdd")) << f.hasta.toString(QStringLiteral("yyyyMMdd"));
    if (!f.anuladas) donde += QStringLiteral(" AND (o.anulado IS NULL OR o.anulado = 0)");
    if (!f.harina.trimmed().isEmpty()) {
        donde += QStringLiteral(" AND o.TipoDeHarina = ?");
        s.valores << f.harina.trimmed();
    }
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

Lector::Lector(const Filtro& f) {
    const Sentencia s = sentencia(f);
    // The browsing connection: a preview may draw the report again while the window works.
    m_filas = std::make_unique<Recordset>(SvcData::conexionConsultas().abre(s.sql, s.valores));
}

Lector::~Lector() = default;

bool Lector::siguiente(Orden& o) {
    if (m_filas->Eof()) {
        m_filas->cierra();
        return false;
    }
    const QList<QVariant>& q = m_filas->fila();
    o.id = texto(q.value(CId));
    o.dia = texto(q.value(CDia));
    o.harina = texto(q.value(CHarina));
    o.cantidad = numero(q.value(CCantidad));
    o.trigo = texto(q.value(CTrigo));
    o.cantidadTrigo = numero(q.value(CCantidadTrigo));
    for (int n = 0; n < 4; ++n)
        o.silos[n] = {texto(q.value(CSilos + 2 * n)), numero(q.value(CSilos + 2 * n + 1))};
    o.destinos.clear();
    for (int n = 0; n < 4; ++n) {
        const QString cliente = texto(q.value(CDestinos + 3 * n));
        if (cliente.isEmpty()) continue;
        o.destinos.append(
            {cliente, texto(q.value(CDestinos + 3 * n + 1)), numero(q.value(CDestinos + 3 * n + 2))});
    }
    const QVariant anulado = q.value(CAnulado);
    o.anulada = !anulado.isNull() && !numero(anulado).esCero();
    m_filas->MoveNext();
    return true;
}

void Totales::suma(const Orden& o) {
    // An annulled order milled nothing: it is listed when asked for, never added up.
    if (o.anulada) {
        ++m_anuladas;
        return;
    }
    ++m_ordenes;
    m_harina += o.cantidad;
    m_trigo += o.cantidadTrigo;
    Acumulado& h = m_porHarina[o.harina];
    h.cantidad += o.cantidad;
    ++h.ordenes;
    for (const Silo& s : o.silos) {
        // Every order names its four silos: it drew from those with a quantity only.
        if (s.cantidad.esCero()) continue;
        Acumulado& a = m_porSilo[s.codigo];
        a.cantidad += s.cantidad;
        ++a.ordenes;
    }
    QStringList vistos;
    for (const Destino& d : o.destinos) {
        const QString clave = d.cliente.toUpper();
        Acumulado& a = m_porCliente[clave];
        a.nombre = d.nombre;
        a.cantidad += d.cantidad;
        if (!vistos.contains(clave)) ++a.ordenes;
        vistos << clave;
    }
}

} // namespace Informes
