#include "Recordset.h"

#include "ErrorEjecucion.h"
#include "SvcData.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>

#include <algorithm>

ResultadoPendiente::ResultadoPendiente(std::shared_ptr<int> cuenta)
    : m_cuenta(std::move(cuenta)) {
    ++*m_cuenta;
}

ResultadoPendiente::ResultadoPendiente(ResultadoPendiente&& otro) noexcept
    : m_cuenta(std::move(otro.m_cuenta)) {}

ResultadoPendiente& ResultadoPendiente::operator=(ResultadoPendiente&& otro) noexcept {
    if (this != &otro) {
        suelta();
        m_cuenta = std::move(otro.m_cuenta);
    }
    return *this;
}

ResultadoPendiente::~ResultadoPendiente() {
    suelta();
}

void ResultadoPendiente::suelta() {
    if (m_cuenta) --*m_cuenta;
    m_cuenta.reset();
}

Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() = default;

void Recordset::abre(std::unique_ptr<QSqlQuery> consulta, const QString& sql, Conexion* conexion) {
    m_consulta = std::move(consulta);
    m_sql = sql;
    m_conexion = conexion;
    m_abierto = true;
    m_nombres.clear();
    m_largosAscii.clear();
    const bool hayFila = m_consulta->next();
    if (!hayFila && m_consulta->lastError().isValid()) conexion->falla(*m_consulta, sql);
    m_registro = m_consulta->record();
    m_valores.resize(m_registro.count());
    for (int i = 0; i < m_registro.count(); ++i)
        // Read from the row, not from the record: that copy goes through a copy of the field.
        m_valores[i] = hayFila ? m_consulta->value(i) : m_registro.value(i);
    m_bof = m_eof = !hayFila;
    if (hayFila) {
        conexion->m_ultimoConFilas = sql;
        m_pendiente = ResultadoPendiente(conexion->pendientes());
        adelanta();
    } else {
        terminaLectura();
    }
}

// The row after the current one is fetched ahead, so a result whose last row is current (every
// look-up of one row) is already read whole and leaves the connection free.
void Recordset::adelanta() {
    m_haySiguiente = m_consulta->next();
    if (m_haySiguiente) {
        leeValores();
        return;
    }
    // The rows may also stop because the connection went: that is no end of the result.
    if (m_consulta->lastError().isValid() && m_conexion) {
        m_pendiente.suelta();
        m_conexion->falla(*m_consulta, m_sql);
    }
    terminaLectura();
}

// Once every row has been fetched the driver's cursor is released, so the connection can take
// the next statement (servers without multiple active results refuse it otherwise).
void Recordset::terminaLectura() {
    m_consulta->finish();
    m_pendiente.suelta();
}

// The columns are known from the first row; later rows read only their values, which is far
// cheaper than building a whole record per row.
void Recordset::leeValores() {
    m_siguiente.resize(m_valores.size());
    for (int i = 0; i < m_siguiente.size(); ++i)
        m_siguiente[i] = m_consulta->value(i);
}

namespace {
// Equal without regard to case, as QString::compare says, with ASCII letters compared in place.
bool mismoNombre(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x >= 128 || y >= 128) return a.compare(b, Qt::CaseInsensitive) == 0;
        if (x == y) continue;
        const char16_t menorX = x >= u'A' && x <= u'Z' ? char16_t(x + 32) : x;
        const char16_t menorY = y >= u'A' && y <= u'Z' ? char16_t(y + 32) : y;
        if (menorX != menorY) return false;
    }
    if (a.size() == b.size()) return true;
    return a.compare(b, Qt::CaseInsensitive) == 0; // what is left may be letters beyond ASCII
}

// The length of an ASCII name; -1 for one with any other character.
qsizetype largoAscii(QStringView nombre) {
    for (const QChar c : nombre)
        if (c.unicode() >= 128) return -1;
    return nombre.size();
}

bool letraDeNombre(QChar c) {
    return c.unicode() < 128 && (c.isLetterOrNumber() || c == u'_');
}
bool blancoAscii(QChar c) {
    return c == u' ' || (c.unicode() >= 9 && c.unicode() <= 13);
}
} // namespace

int Recordset::indiceCampo(const QString& nombre) const {
    // QSqlRecord::indexOf copies each field it passes; a form asks for every column by name.
    if (m_nombres.isEmpty() && !m_registro.isEmpty()) {
        m_nombres.reserve(m_registro.count());
        m_largosAscii.reserve(m_registro.count());
        for (int i = 0; i < m_registro.count(); ++i) {
            m_nombres << m_registro.fieldName(i);
            m_largosAscii << largoAscii(m_nombres.last());
        }
    }
    // Two ASCII names of different lengths never match: most columns are passed by length alone.
    const qsizetype largo = largoAscii(nombre);
    for (qsizetype i = 0; i < m_nombres.size(); ++i) {
        if (largo >= 0 && m_largosAscii[i] >= 0 && largo != m_largosAscii[i]) continue;
        if (mismoNombre(m_nombres[i], nombre)) return int(i);
    }
    // "table.column" names a column of that table.
    return nombre.contains(u'.') ? m_registro.indexOf(nombre) : -1;
}

QVariant Recordset::campo(const QString& nombre) const {
    const int i = indiceCampo(nombre);
    if (i < 0)
        throw ErrorEjecucion(3265,
                             QStringLiteral("No se encontró el campo \"%1\" en la consulta").arg(nombre),
                             QStringLiteral("Recordset"));
    return campo(i);
}

QVariant Recordset::campo(int indice) const {
    if (!m_abierto || m_eof)
        throw ErrorEjecucion(3021, QStringLiteral("No hay un registro actual (BOF o EOF)"),
                             QStringLiteral("Recordset"));
    if (indice < 0 || indice >= m_registro.count())
        throw ErrorEjecucion(3265, QStringLiteral("Campo fuera de rango"), QStringLiteral("Recordset"));
    return m_valores.at(indice);
}

void Recordset::MoveNext() {
    if (!m_abierto || m_eof)
        throw ErrorEjecucion(3021, QStringLiteral("No hay un registro actual (BOF o EOF)"),
                             QStringLiteral("Recordset"));
    if (m_haySiguiente) {
        std::swap(m_valores, m_siguiente);
        adelanta();
    } else {
        m_eof = true;
    }
}

void Recordset::MoveLast() {
    if (!m_abierto || m_eof)
        throw ErrorEjecucion(3021, QStringLiteral("No hay un registro actual (BOF o EOF)"),
                             QStringLiteral("Recordset"));
    while (m_haySiguiente) {
        std::swap(m_valores, m_siguiente);
        adelanta();
    }
}

void Recordset::cierra() {
    m_consulta.reset();
    m_pendiente.suelta();
    m_abierto = false;
    m_bof = m_eof = true;
}

// The first "FROM" that starts a word, then blanks, then a name, bracketed or not. Scanned by
// hand: every statement the program reads passes here.
QString Recordset::tablaDeSentencia(const QString& sql) {
    static const QLatin1StringView desde("from");
    const QStringView t(sql);
    for (qsizetype i = t.indexOf(desde, 0, Qt::CaseInsensitive); i >= 0;
         i = t.indexOf(desde, i + 1, Qt::CaseInsensitive)) {
        if (i > 0 && letraDeNombre(t[i - 1])) continue;
        qsizetype j = i + desde.size();
        const qsizetype blancos = j;
        while (j < t.size() && blancoAscii(t[j]))
            ++j;
        if (j == blancos) continue;
        if (j < t.size() && t[j] == u'[') ++j;
        const qsizetype inicio = j;
        while (j < t.size() && letraDeNombre(t[j]))
            ++j;
        if (j > inicio) return t.mid(inicio, j - inicio).toString();
    }
    return {};
}

int Recordset::tamanoDefinido(const QString& nombre) const {
    const QString tabla = tablaDeSentencia(m_sql);
    if (tabla.isEmpty() || !m_conexion) return -1;
    return m_conexion->tamanoColumna(tabla, nombre);
}
