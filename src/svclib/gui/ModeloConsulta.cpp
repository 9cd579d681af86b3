#include "ModeloConsulta.h"

#include "svclib/Dialecto.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/SvcData.h"

#include <QLocale>
#include <QSqlDriver>
#include <QSqlError>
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

} // namespace

ModeloConsulta::ModeloConsulta(QObject* padre)
    : QSqlQueryModel(padre) {}

void ModeloConsulta::abre(const QString& consulta) {
    m_base = SvcData::conexion().traduce(consulta);
    m_columnas.clear();
    m_filtro.clear();
    m_columnaOrden = -1;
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

void ModeloConsulta::ordena(int columna, Qt::SortOrder orden) {
    m_columnaOrden = columna >= 0 && columna < m_columnas.size() ? columna : -1;
    m_orden = orden;
    ejecuta();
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
    if (m_filtro.isEmpty() || m_columnas.isEmpty()) return {};
    const QString patron = patronContiene(m_filtro);
    QStringList partes;
    for (const QString& c : m_columnas)
        partes << comoTextoLike(identificador(c), SvcData::conexion().motor()) + u' ' + patron;
    return QStringLiteral(" WHERE ") + partes.join(QStringLiteral(" OR "));
}

QString ModeloConsulta::sentencia() const {
    const QString cond = condicion();
    if (cond.isEmpty() && m_columnaOrden < 0) return m_base;
    QString sql = QStringLiteral("SELECT * FROM (%1) AS q%2").arg(m_base, cond);
    if (m_columnaOrden >= 0)
        sql += QStringLiteral(" ORDER BY %1 %2")
                   .arg(identificador(m_columnas[m_columnaOrden]),
                        m_orden == Qt::AscendingOrder ? QStringLiteral("ASC") : QStringLiteral("DESC"));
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
