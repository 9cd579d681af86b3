/*
 * Serves the document lookup's rows to a Qt view from a SQL statement, one page of FilasPorPagina
 * rows per query. abre() splits the statement at its last ORDER BY, and ordena() rebuilds only the
 * order. Both then go through leePrimera(), which replaces the rows already shown. Later pages
 * reach the model through leeMas() as the list scrolls, through conoceTodas() when the total is
 * wanted, or through buscaFila() when a row whose page is not held is drawn. Every page is its own
 * statement, read into memory and closed before anything else runs on the connection.
 */
#include "ModeloComprobantes.h"

#include "ImagenesComprobantes.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/MotorSql.h"
#include "svclib/SvcData.h"

#include <QRegularExpression>

namespace CC = ConsultaDeComprobantes;

namespace {

// An engine that pages only from the first row reads up to the page.
bool paginaDesdeElPrincipio() {
    return !MotorSql::de(SvcData::conexion()).paginaDesdeCualquierFila();
}

// Runs a statement on the session's connection, whose rule of one unread result at a time it
// keeps: every result is read to its end or closed before the next statement.
Recordset ejecuta(const QString& sql) {
    return SvcData::conexion().abre(sql);
}

} // namespace

ModeloComprobantes::ModeloComprobantes(QObject* padre)
    : QAbstractTableModel(padre) {}

// The last ORDER BY is the one taken, so an ORDER BY inside a subquery or a window stays in the
// body. For "SELECT ... ORDER BY Fecha", m_cuerpo is "SELECT ...", m_ordenBase is "Fecha" and
// m_orden is "Fecha, " followed by desempate(). With no ORDER BY, m_orden is desempate() alone.
void ModeloComprobantes::abre(const QString& tc, const QString& sentencia, const QList<CC::Encabezado>& enc) {
    const QString traducida = SvcData::conexion().traduce(sentencia);
    static const QRegularExpression ordenPor(QStringLiteral(R"(\bORDER\s+BY\b)"),
                                             QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch ultima;
    for (auto it = ordenPor.globalMatch(traducida); it.hasNext();)
        ultima = it.next();
    m_tc = tc;
    m_cuerpo = ultima.hasMatch() ? traducida.left(ultima.capturedStart()).trimmed() : traducida.trimmed();
    m_ordenBase = ultima.hasMatch() ? traducida.mid(ultima.capturedEnd()).trimmed() : QString();
    m_orden = (m_ordenBase.isEmpty() ? QString() : m_ordenBase + QStringLiteral(", ")) + CC::desempate();
    m_titulos.clear();
    for (const CC::Encabezado& e : enc)
        m_titulos << e.texto;
    // The fields are already set to the new statement. If the first page fails, the rows are
    // dropped, so no row of the old statement is ever read again with the new body.
    try {
        leePrimera();
    } catch (...) {
        vacia();
        throw;
    }
}

// Each expression that the column sorts by takes the same direction. The statement's own order and
// then desempate() follow, so rows always come back in a fixed order from page to page. The first
// page is read again, and any error from the database reaches the caller.
void ModeloComprobantes::ordena(int columna, Qt::SortOrder orden) {
    const QString sentido = orden == Qt::AscendingOrder ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    QStringList partes;
    for (const QString& e : CC::ordenDeColumna(CC::lectura(m_tc, {}), columna))
        partes << e + sentido;
    // Equal values keep the statement's order, as a stable sort of the rows would.
    if (!m_ordenBase.isEmpty()) partes << m_ordenBase;
    partes << CC::desempate();
    m_orden = partes.join(QStringLiteral(", "));
    leePrimera();
}

// A single COUNT over the body, read and then closed. The rows beyond those already read are only
// announced to the view. buscaFila() reads their pages when they are drawn. A total not above
// m_filas inserts nothing.
void ModeloComprobantes::conoceTodas() {
    if (m_completa) return;
    Recordset rs = ejecuta(QStringLiteral("SELECT COUNT(*) FROM (") + m_cuerpo + QStringLiteral(") AS q"));
    const int total = rs.Eof() ? 0 : rs.campo(0).toInt();
    rs.cierra();
    m_completa = true;
    if (total <= m_filas) return;
    beginInsertRows({}, m_filas, total - 1);
    m_filas = total;
    endInsertRows();
}

// m_completa is set so that leeMas() offers no more rows after the model has been emptied.
void ModeloComprobantes::vacia() {
    beginResetModel();
    m_filas = 0;
    m_completa = true;
    m_paginas.vacia();
    endResetModel();
}

// With the same columns the rows are replaced without a reset, which would also reset the
// widths of the view's columns.
void ModeloComprobantes::leePrimera() {
    // The page is read before the model is touched. A query that throws therefore leaves the rows
    // on show as they were.
    m_leidas = 0;
    Pagina primera = leePagina(0);
    // A type without headings still shows its values, under blank headings.
    const int columnas =
        std::max(int(m_titulos.size()), primera.isEmpty() ? 0 : int(primera.first().valores.size()));
    const bool mismas = columnas == m_columnas;
    if (!mismas) beginResetModel();
    if (mismas && m_filas > 0) beginRemoveRows({}, 0, m_filas - 1);
    m_paginas.vacia();
    if (mismas && m_filas > 0) {
        m_filas = 0;
        endRemoveRows();
    }
    m_columnas = columnas;
    const int n = int(primera.size());
    // A short page ends the list. With exactly 256 rows the list stays open, and the next leeMas()
    // may find an empty page and close it then.
    m_completa = n < FilasPorPagina;
    if (mismas && n > 0) beginInsertRows({}, 0, n - 1);
    m_filas = n;
    m_paginas.guarda(0, std::move(primera));
    if (mismas && n > 0) endInsertRows();
    if (!mismas) endResetModel();
}

// Joined, not through arg(): the caller's filter may hold "%1" in a LIKE pattern.
QString ModeloComprobantes::sentenciaPagina(int pagina) const {
    const QString fuente = QStringLiteral("(") + m_cuerpo + QStringLiteral(") AS q");
    const QString orden = QStringLiteral(" ORDER BY ") + m_orden;
    const qint64 desde = qint64(pagina) * FilasPorPagina;
    const MotorSql& motor = MotorSql::de(SvcData::conexion());
    if (paginaDesdeElPrincipio()) return motor.limitada(fuente, orden, desde + FilasPorPagina, 0);
    return motor.limitada(fuente, orden, FilasPorPagina, desde);
}

// The reading is built from the field names of each result, so the page's rows are built from the
// columns that page actually returned. Only rows that are kept count toward m_leidas; rows skipped
// do not.
ModeloComprobantes::Pagina ModeloComprobantes::leePagina(int pagina) const {
    Recordset rs = ejecuta(sentenciaPagina(pagina));
    if (paginaDesdeElPrincipio())
        for (qint64 i = 0; i < qint64(pagina) * FilasPorPagina && !rs.Eof(); ++i)
            rs.MoveNext();
    QStringList nombres;
    for (int i = 0; i < rs.cantidadCampos(); ++i)
        nombres << rs.nombreCampo(i);
    const CC::Lectura lectura = CC::lectura(m_tc, nombres);
    Pagina filas;
    while (filas.size() < FilasPorPagina && !rs.Eof()) {
        filas << CC::fila(lectura, rs.fila());
        rs.MoveNext();
    }
    rs.cierra();
    m_leidas += filas.size();
    return filas;
}

// Row 600 is row 88 of page 2. leePagina is passed for the case where that page is not held, which
// makes drawing a row a possible database read.
const CC::Fila* ModeloComprobantes::buscaFila(int n) const {
    if (n < 0 || n >= m_filas) return nullptr;
    return m_paginas.fila(n / FilasPorPagina, n % FilasPorPagina, [this](int p) { return leePagina(p); });
}

CC::Fila ModeloComprobantes::fila(int n) const {
    const CC::Fila* f = buscaFila(n);
    return f ? *f : CC::Fila{};
}

int ModeloComprobantes::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : m_filas;
}

int ModeloComprobantes::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : m_columnas;
}

QVariant ModeloComprobantes::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid() || (rol != Qt::DisplayRole && rol != Qt::DecorationRole)) return {};
    const CC::Fila* f = buscaFila(indice.row());
    if (!f) return {};
    if (rol == Qt::DisplayRole) return f->valores.value(indice.column());
    if (indice.column() != 0 || f->imagen.isEmpty()) return {};
    // The -1 turns the 1-based image index into a position in the image list.
    return ImagenesComprobantes().at(CC::ObtieneIndiceImagen(f->imagen) - 1);
}

QVariant ModeloComprobantes::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (orientacion == Qt::Horizontal && rol == Qt::DisplayRole)
        return seccion >= 0 && seccion < m_columnas ? m_titulos.value(seccion) : QVariant();
    return QAbstractTableModel::headerData(seccion, orientacion, rol);
}

Qt::ItemFlags ModeloComprobantes::flags(const QModelIndex& indice) const {
    if (!indice.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

// Only the four text kinds are handled here. Any other kind, or an empty model, goes to the base
// search.
QModelIndexList ModeloComprobantes::match(const QModelIndex& inicio, int rol, const QVariant& valor,
                                          int cuantas, Qt::MatchFlags banderas) const {
    const int tipo = int(banderas & Qt::MatchTypeMask);
    const bool comoTexto = tipo == Qt::MatchContains || tipo == Qt::MatchStartsWith ||
                           tipo == Qt::MatchEndsWith || tipo == Qt::MatchFixedString;
    if (!comoTexto || m_filas == 0) return QAbstractTableModel::match(inicio, rol, valor, cuantas, banderas);
    const QString buscado = valor.toString();
    const Qt::CaseSensitivity caso =
        banderas.testFlag(Qt::MatchCaseSensitive) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const int desde = inicio.isValid() ? inicio.row() : 0;
    // With 600 rows and a start at 550, a search without wrap visits rows 550 to 599. With wrap it
    // visits all 600, going round through 0. A negative cuantas collects every match.
    const int vueltas = banderas.testFlag(Qt::MatchWrap) ? m_filas : m_filas - desde;
    QModelIndexList hallados;
    for (int i = 0; i < vueltas && (cuantas < 0 || hallados.size() < cuantas); ++i) {
        const int r = (desde + i) % m_filas;
        // Pages that are not held are skipped, so the data() call below never starts a read.
        if (!m_paginas.guardada(r / FilasPorPagina)) continue;
        const QModelIndex indice = index(r, inicio.column());
        const QString t = data(indice, rol).toString();
        if (tipo == Qt::MatchContains     ? t.contains(buscado, caso)
            : tipo == Qt::MatchStartsWith ? t.startsWith(buscado, caso)
            : tipo == Qt::MatchEndsWith   ? t.endsWith(buscado, caso)
                                          : t.compare(buscado, caso) == 0)
            hallados << indice;
    }
    return hallados;
}

void ModeloComprobantes::leeMas() {
    if (m_completa) return;
    // While m_completa is false, m_filas is always a whole number of pages: each read either adds
    // a full 256 rows or marks the list complete. So this division gives the next page.
    const int pagina = m_filas / FilasPorPagina;
    Pagina filas;
    try {
        filas = leePagina(pagina);
    } catch (const ErrorEjecucion&) {
        m_completa = true; // the rows shown stay, and no more are offered
        return;
    }
    const int n = int(filas.size());
    if (n < FilasPorPagina) m_completa = true;
    if (n == 0) return;
    beginInsertRows({}, m_filas, m_filas + n - 1);
    m_paginas.guarda(pagina, std::move(filas));
    m_filas += n;
    endInsertRows();
}
