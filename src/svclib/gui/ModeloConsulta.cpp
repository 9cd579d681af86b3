#include "ModeloConsulta.h"

#include "svclib/Dialecto.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/SvcData.h"

#include <QLocale>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

QString identificador(const QString& nombre) {
    return SvcData::conexion().db().driver()->escapeIdentifier(nombre, QSqlDriver::FieldName);
}

// A LIKE pattern that finds `texto` anywhere, its wildcards taken literally ("\" escapes).
QString patronContiene(QString texto) {
    texto.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    for (QChar c : {QLatin1Char('%'), QLatin1Char('_'), QLatin1Char('[')})
        texto.replace(c, QStringLiteral("\\") + c);
    return SvcData::LiteralTexto(QLatin1Char('%') + texto + QLatin1Char('%')) +
           QStringLiteral(" ESCAPE '\\'");
}

// "dd/MM/yyyy" as yyyyMMdd, which sorts as the dates do.
QString claveDeFecha(const QString& columna) {
    if (SvcData::conexion().motor() == Motor::SqlServer)
        return QStringLiteral("SUBSTRING(%1,7,4)+SUBSTRING(%1,4,2)+SUBSTRING(%1,1,2)").arg(columna);
    return QStringLiteral("substr(%1,7,4)||substr(%1,4,2)||substr(%1,1,2)").arg(columna);
}

const QString kFormaFecha = QStringLiteral("'__/__/____'");

} // namespace

ModeloConsulta::ModeloConsulta(QObject* padre)
    : QSqlQueryModel(padre) {}

void ModeloConsulta::abre(const QString& consulta) {
    m_base = SvcData::conexion().traduce(consulta);
    m_columnas.clear();
    m_filtro.clear();
    m_columnaOrden = -1;
    m_columnaExigida = -1;
    ejecuta();
    const QSqlRecord r = record();
    for (int i = 0; i < r.count(); ++i)
        m_columnas << r.fieldName(i);
}

void ModeloConsulta::filtra(const QString& texto) {
    if (texto == m_filtro) return;
    m_filtro = texto;
    ejecuta();
}

void ModeloConsulta::exigeValor(int columna) {
    m_columnaExigida = columna >= 0 && columna < m_columnas.size() && esTexto(columna) ? columna : -1;
    if (m_columnaExigida >= 0) ejecuta();
}

void ModeloConsulta::ordena(int columna, Qt::SortOrder orden) {
    m_columnaOrden = columna >= 0 && columna < m_columnas.size() ? columna : -1;
    m_orden = orden;
    m_ordenPorFecha = m_columnaOrden >= 0 && esColumnaDeFechas(m_columnaOrden);
    ejecuta();
}

// Typed columns (numbers, real dates) sort well as they are; only text may hold dates as text.
bool ModeloConsulta::esTexto(int columna) const {
    const QMetaType tipo = record().field(columna).metaType();
    return !tipo.isValid() || tipo.id() == QMetaType::QString;
}

// True when some value of the column and every non-blank one has the form dd/MM/yyyy.
bool ModeloConsulta::esColumnaDeFechas(int columna) const {
    if (!esTexto(columna)) return false;
    const QString c = identificador(m_columnas[columna]);
    const QString sql =
        QStringLiteral("SELECT SUM(CASE WHEN %1 LIKE %2 THEN 1 ELSE 0 END), "
                       "SUM(CASE WHEN LTRIM(RTRIM(%1)) <> '' AND %1 NOT LIKE %2 THEN 1 ELSE 0 END) "
                       "FROM (%3) AS q")
            .arg(c, kFormaFecha, m_base);
    SvcData::traza(sql);
    QSqlQuery q(SvcData::conexion().db());
    if (!q.exec(sql) || !q.next()) return false;
    return q.value(0).toLongLong() > 0 && q.value(1).toLongLong() == 0;
}

QVariant ModeloConsulta::data(const QModelIndex& indice, int rol) const {
    if (rol != Qt::DisplayRole && rol != Qt::TextAlignmentRole) return QSqlQueryModel::data(indice, rol);
    const QVariant v = QSqlQueryModel::data(indice, Qt::DisplayRole);
    const bool esNumero =
        v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int;
    if (rol == Qt::TextAlignmentRole)
        return esNumero ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    return v.typeId() == QMetaType::Double ? QVariant(SvcGui::textoRegional(v)) : v;
}

QString SvcGui::textoRegional(const QVariant& valor) {
    if (valor.isNull()) return {};
    if (valor.typeId() != QMetaType::Double) return valor.toString();
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(valor.toDouble(), 'f', QLocale::FloatingPointShortest);
}

int ModeloConsulta::columna(const QString& nombre) const {
    for (int i = 0; i < m_columnas.size(); ++i)
        if (m_columnas[i].compare(nombre.trimmed(), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString ModeloConsulta::condicion() const {
    QStringList condiciones;
    if (m_columnaExigida >= 0)
        condiciones
            << QStringLiteral("LTRIM(RTRIM(%1)) <> ''").arg(identificador(m_columnas[m_columnaExigida]));
    if (!m_filtro.isEmpty() && !m_columnas.isEmpty()) {
        const QString patron = patronContiene(m_filtro);
        QStringList partes;
        for (const QString& c : m_columnas)
            partes << comoTextoLike(identificador(c), SvcData::conexion().motor()) + u' ' + patron;
        condiciones << u'(' + partes.join(QStringLiteral(" OR ")) + u')';
    }
    return condiciones.isEmpty() ? QString()
                                 : QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
}

QString ModeloConsulta::sentencia() const {
    const QString cond = condicion();
    if (cond.isEmpty() && m_columnaOrden < 0) return m_base;
    QString sql = QStringLiteral("SELECT * FROM (%1) AS q%2").arg(m_base, cond);
    if (m_columnaOrden >= 0) {
        const QString c = identificador(m_columnas[m_columnaOrden]);
        const QString sentido =
            m_orden == Qt::AscendingOrder ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
        sql += QStringLiteral(" ORDER BY ") +
               (m_ordenPorFecha ? claveDeFecha(c) + sentido + QStringLiteral(", ") : QString()) + c + sentido;
    }
    return sql;
}

void ModeloConsulta::ejecuta() {
    const QString sql = sentencia();
    SvcData::traza(sql);
    setQuery(sql, SvcData::conexionConsultas());
    if (lastError().isValid()) {
        QString texto = lastError().databaseText().trimmed();
        if (texto.isEmpty()) texto = lastError().text();
        throw ErrorEjecucion(ErrorEjecucion::ErrorBaseDatos, texto, QStringLiteral("SvcConsulta"));
    }
}
