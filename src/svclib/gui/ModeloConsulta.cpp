#include "ModeloConsulta.h"

#include "svclib/Dialecto.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/MotorSql.h"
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

const QString kFormaFecha = QStringLiteral("'__/__/____'");

} // namespace

ModeloConsulta::ModeloConsulta(QObject* padre)
    : QAbstractTableModel(padre) {}

ModeloConsulta::~ModeloConsulta() {
    sueltaCursor();
}

void ModeloConsulta::abre(const QString& consulta) {
    m_base = SvcData::conexion().traduce(consulta);
    m_columnas.clear();
    m_registro = QSqlRecord();
    m_esFecha.clear();
    m_filtro.clear();
    m_columnaOrden = -1;
    m_columnaExigida = -1;
    try {
        ejecuta();
    } catch (...) {
        // A rejected query leaves an empty model, not the rows of the previous one.
        beginResetModel();
        m_filas = 0;
        m_completa = true;
        sueltaCursor();
        m_paginas.vacia();
        endResetModel();
        throw;
    }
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

// True when some value of the column and every non-blank one has the form dd/MM/yyyy. Each
// question stops at its first row: a column of other values is told at once.
bool ModeloConsulta::esColumnaDeFechas(int columna) const {
    if (!esTexto(columna)) return false;
    const auto hecha = m_esFecha.constFind(columna);
    if (hecha != m_esFecha.constEnd()) return *hecha;
    const QString c = identificador(m_columnas[columna]);
    const auto hay = [&](const QString& condicion) {
        Recordset rs = SvcData::conexionConsultas().abre(
            QStringLiteral("SELECT TOP 1 1 FROM (%1) AS q WHERE %2").arg(m_base, condicion));
        return !rs.Eof();
    };
    // A value of another form usually comes in the first rows: that question goes first.
    const bool fechas =
        !hay(QStringLiteral("LTRIM(RTRIM(%1)) <> '' AND %1 NOT LIKE %2").arg(c, kFormaFecha)) &&
        hay(QStringLiteral("%1 LIKE %2").arg(c, kFormaFecha));
    const_cast<ModeloConsulta*>(this)->m_esFecha.insert(columna, fechas);
    return fechas;
}

QVariant ModeloConsulta::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid() || indice.row() >= m_filas || indice.column() >= m_columnas.size()) return {};
    if (rol != Qt::DisplayRole && rol != Qt::TextAlignmentRole && rol != Qt::EditRole) return {};
    const QVariantList* f = fila(indice.row());
    if (!f) return {};
    const QVariant& v = f->at(indice.column());
    if (rol == Qt::EditRole) return v;
    const bool esNumero =
        v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int;
    if (rol == Qt::TextAlignmentRole)
        return esNumero ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    return v.typeId() == QMetaType::Double ? QVariant(SvcGui::textoRegional(v)) : v;
}

int ModeloConsulta::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : m_filas;
}

int ModeloConsulta::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : int(m_columnas.size());
}

QVariant ModeloConsulta::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (orientacion == Qt::Horizontal && rol == Qt::DisplayRole && seccion >= 0 &&
        seccion < m_columnas.size())
        return m_columnas[seccion];
    return QAbstractTableModel::headerData(seccion, orientacion, rol);
}

QString SvcGui::claveDeFecha(const QString& columna) {
    return MotorSql::de(SvcData::conexion()).claveDeDia(columna);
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
    return QStringLiteral("SELECT * FROM (%1) AS q%2").arg(m_base, cond) + ordenSql();
}

QString ModeloConsulta::ordenSql() const {
    if (m_columnaOrden < 0) return {};
    const QString c = identificador(m_columnas[m_columnaOrden]);
    const QString sentido = m_orden == Qt::AscendingOrder ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    QString orden = QStringLiteral(" ORDER BY ") +
                    (m_ordenPorFecha ? SvcGui::claveDeFecha(c) + sentido + QStringLiteral(", ") : QString()) +
                    c + sentido;
    // Where the sort leaves rows with equal keys in any order, and a different one for each
    // LIMIT, a page read later could repeat rows of another and skip some without the other
    // columns as tie-breakers.
    if (!MotorSql::de(SvcData::conexion()).ordenEstableEntreLecturas())
        for (int i = 0; i < m_columnas.size(); ++i)
            if (i != m_columnaOrden) orden += QStringLiteral(", ") + identificador(m_columnas[i]);
    return orden;
}

// At most `limite` rows from row `desde` of those shown; SQL Server (TOP) only from the first.
QString ModeloConsulta::sentenciaLimitada(int limite, qint64 desde) const {
    return MotorSql::de(SvcData::conexion())
        .limitada(QStringLiteral("(%1) AS q%2").arg(m_base, condicion()), ordenSql(), limite, desde);
}

namespace {

Recordset abreConsulta(const QString& sql) {
    return SvcData::conexionConsultas().abre(sql);
}

QList<QVariantList> leeFilas(Recordset& rs, int cuantas) {
    QList<QVariantList> filas;
    while (filas.size() < cuantas && !rs.Eof()) {
        filas << rs.fila();
        rs.MoveNext();
    }
    return filas;
}

} // namespace

void ModeloConsulta::sueltaCursor() {
    m_cursor.reset();
    if (m_conexionCursor && !m_vidaConexion.expired()) m_conexionCursor->dejaDeCeder(m_cesion);
    m_conexionCursor = nullptr;
}

// The cursor, from row m_filas on. The first time for a query it starts from the first row and
// reads the first pages again, so that rows of equal keys come in the cursor's order from the
// start; opened again after it was let go, it starts where it was.
void ModeloConsulta::abreCursor() {
    Conexion& c = SvcData::conexionConsultas();
    QString sql = sentencia();
    qint64 saltar = 0;
    if (m_primeraReleida && m_filas > 0) {
        if (!MotorSql::de(c).paginaDesdeCualquierFila())
            saltar = m_filas;
        else
            sql += MotorSql::de(c).desdeFila(m_filas);
    }
    Recordset rs = c.abre(sql);
    for (qint64 i = 0; i < saltar && !rs.Eof(); ++i)
        rs.MoveNext();
    m_cursor.emplace(std::move(rs));
    m_conexionCursor = &c;
    m_vidaConexion = c.vida();
    m_cesion = c.cedeAntesDeEnviar([this] { sueltaCursor(); });
}

void ModeloConsulta::ejecuta() {
    Recordset rs = abreConsulta(sentenciaLimitada(FilasPorPagina, 0));
    beginResetModel();
    sueltaCursor();
    m_primeraReleida = false;
    m_paginas.vacia();
    if (m_columnas.isEmpty()) {
        m_registro = rs.registro();
        for (int i = 0; i < m_registro.count(); ++i)
            m_columnas << m_registro.fieldName(i);
    }
    QList<QVariantList> primera = leeFilas(rs, FilasPorPagina);
    m_filas = int(primera.size());
    m_completa = m_filas < FilasPorPagina;
    m_paginas.guarda(0, std::move(primera));
    endResetModel();
}

bool ModeloConsulta::canFetchMore(const QModelIndex& padre) const {
    return !padre.isValid() && !m_completa;
}

void ModeloConsulta::fetchMore(const QModelIndex& padre) {
    if (padre.isValid() || m_completa) return;
    try {
        if (!m_cursor) {
            abreCursor();
            if (!m_primeraReleida) {
                m_primeraReleida = true;
                QList<QVariantList> primera = leeFilas(*m_cursor, FilasPorPagina);
                for (int p = 1; p * FilasPorPagina < m_filas; ++p)
                    leeFilas(*m_cursor, FilasPorPagina);
                if (!primera.isEmpty()) {
                    m_paginas.guarda(0, std::move(primera));
                    emit dataChanged(index(0, 0),
                                     index(std::min(m_filas, FilasPorPagina) - 1, columnCount() - 1));
                }
            }
        }
        QList<QVariantList> filas = leeFilas(*m_cursor, FilasPorPagina);
        const int n = int(filas.size());
        if (n < FilasPorPagina) {
            m_completa = true;
            sueltaCursor();
        }
        if (n == 0) return;
        beginInsertRows({}, m_filas, m_filas + n - 1);
        m_paginas.guarda(m_filas / FilasPorPagina, std::move(filas));
        m_filas += n;
        endInsertRows();
    } catch (const ErrorEjecucion&) {
        // A view cannot be told: the rows shown stay, and no more are offered.
        m_completa = true;
        sueltaCursor();
    }
}

// A page dropped earlier, read again: from the database with an OFFSET, or on SQL Server by
// reading up to it.
QList<QVariantList> ModeloConsulta::leePagina(int pagina) const {
    const qint64 desde = qint64(pagina) * FilasPorPagina;
    if (MotorSql::de(SvcData::conexion()).paginaDesdeCualquierFila()) {
        Recordset rs = abreConsulta(sentenciaLimitada(FilasPorPagina, desde));
        return leeFilas(rs, FilasPorPagina);
    }
    Recordset rs = abreConsulta(sentencia());
    for (qint64 i = 0; i < desde && !rs.Eof(); ++i)
        rs.MoveNext();
    return leeFilas(rs, FilasPorPagina);
}

const QVariantList* ModeloConsulta::fila(int n) const {
    return m_paginas.fila(n / FilasPorPagina, n % FilasPorPagina, [this](int p) { return leePagina(p); });
}
