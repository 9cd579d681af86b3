#include "SentenciasPreparadas.h"

#include "sqlite/FormaCanonica.h"

#include <QSqlError>

InsercionesPreparadas::InsercionesPreparadas(Conexion& conexion, QString tabla)
    : m_conexion(conexion)
    , m_tabla(std::move(tabla)) {}

std::optional<QVariant> valorDeLiteral(const QString& literal) {
    const qsizetype n = literal.size();
    if (n >= 2 && literal.front() == u'\'' && literal.back() == u'\'') {
        const QStringView dentro = QStringView(literal).mid(1, n - 2);
        if (!dentro.contains(u'\'')) return QVariant(dentro.toString());
        QString texto;
        texto.reserve(n - 2);
        for (qsizetype i = 1; i < n - 1; ++i) {
            const QChar c = literal[i];
            if (c == u'\'') {
                // Inside a literal a quote comes doubled; a lone one would end it early.
                if (i + 1 >= n - 1 || literal[i + 1] != u'\'') return std::nullopt;
                ++i;
            }
            texto += c;
        }
        return QVariant(texto);
    }
    if (literal.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return QVariant();
    // -digits[.digits], as SvcData writes numbers.
    qsizetype i = literal.startsWith(u'-') ? 1 : 0;
    const qsizetype inicio = i;
    while (i < n && literal[i].isDigit() && literal[i].unicode() < 128)
        ++i;
    if (i == inicio) return std::nullopt;
    if (i == n) {
        bool ok = false;
        const qlonglong entero = literal.toLongLong(&ok);
        if (ok) return QVariant(entero);
        return std::nullopt;
    }
    if (literal[i] != u'.' || i + 1 == n) return std::nullopt;
    for (++i; i < n; ++i)
        if (!literal[i].isDigit() || literal[i].unicode() >= 128) return std::nullopt;
    bool ok = false;
    const double real = literal.toDouble(&ok);
    if (!ok) return std::nullopt;
    return QVariant(real);
}

QSqlQuery& InsercionesPreparadas::sentencia(const ParesSQL& pares) {
    QString columnas;
    for (const auto& p : pares) {
        if (!columnas.isEmpty()) columnas += QLatin1String(", ");
        columnas += p.first;
    }
    auto& q = m_sentencias[columnas];
    if (q) return *q;
    QString marcas = QStringLiteral("?");
    for (qsizetype i = 1; i < pares.size(); ++i)
        marcas += QLatin1String(", ?");
    const QString sql =
        m_conexion.traduce(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(m_tabla, columnas, marcas));
    auto nueva = std::make_shared<QSqlQuery>(m_conexion.db());
    if (!nueva->prepare(sql)) m_conexion.falla(*nueva, sql);
    q = nueva;
    return *q;
}

bool InsercionesPreparadas::inserta(const ParesSQL& pares) {
    if (!SvcData::trazaSQL().isEmpty()) return false;
    m_valores.resize(pares.size());
    for (qsizetype i = 0; i < pares.size(); ++i) {
        auto v = valorDeLiteral(pares[i].second);
        if (!v) return false;
        // The embedded file keeps keys and codes in their canonical form, as the text path does.
        if (m_conexion.motor() == Motor::SQLite && v->typeId() == QMetaType::QString &&
            FormaCanonica::esColumnaDeClave(pares[i].first))
            v = QVariant(FormaCanonica::canonica(v->toString()));
        m_valores[i] = std::move(*v);
    }
    QSqlQuery& q = sentencia(pares);
    for (qsizetype i = 0; i < m_valores.size(); ++i)
        q.bindValue(int(i), m_valores[i]);
    m_conexion.ejecutaPreparada(q, [&] {
        return m_conexion.traduce(SvcData::ArmaInsert(QStringLiteral("INSERT INTO ") + m_tabla, pares));
    });
    return true;
}
