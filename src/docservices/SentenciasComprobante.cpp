/*
 * Builds the SELECT statements that read a stored document's header, tasks, articles and
 * observations from either the "V_" or the "C_" views. It also reads per-article data for those
 * documents. SerieLoteDeArticulos reuses the prefix and condition from ArmaSentenciasComprobante
 * as a subquery, so the struct must be built first. Article codes from both queries go through one
 * key form, so callers must trim and upper-case codes the same way when they look them up.
 */
#include "SentenciasComprobante.h"

#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"

SentenciasComprobante ArmaSentenciasComprobante(const QString& tc, const QString& sucNroLetra,
                                                const QString& idComplemento, bool compras,
                                                const QString& proveedor) {
    // The prefix selects the side, and each view name below is appended to it.
    const QString prefijo = compras ? QStringLiteral("C_") : QStringLiteral("V_");
    QString condicion =
        QStringLiteral(" WHERE TC = ") + SvcData::LiteralTexto(SvcUtil::AnchoFijo(tc.trimmed(), 4)) +
        QStringLiteral(" AND IDCOMPROBANTE = ") + SvcData::LiteralTexto(sucNroLetra.trimmed());
    // A purchase document is narrowed by the supplier account, and a sales document by its
    // complement; the two never combine.
    if (compras)
        condicion += QStringLiteral(" AND CUENTA = ") + SvcData::LiteralTexto(proveedor);
    else
        condicion +=
            QStringLiteral(" AND IdComplemento = ") + SvcData::LiteralSQL(idComplemento, QStringLiteral("@"));
    // Rows come back in ID order, which is the stored line order.
    const QString orden = QStringLiteral(" ORDER BY ID ");
    // The ORDER BY is appended by the caller, which lets the observations query place its TIPO_OBS
    // filter before it.
    const auto de = [&](const char* vista) {
        return QStringLiteral("SELECT * FROM ") + prefijo + QLatin1String(vista) + u' ' + condicion;
    };
    return {prefijo,
            condicion,
            de("MV_CPTE") + orden,
            de("MV_CPTETAREAS") + orden,
            de("MV_CPTEINSUMOS") + orden,
            de("MV_CPTE_Observ") + QStringLiteral(" AND TIPO_OBS ='OC' ") + orden};
}

// Invalid and Null values are false. Integer types are compared numerically without text. Anything
// else is true only if its trimmed text is "true" in any case or reads as a non-zero number.
bool CampoVerdadero(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) return false;
    // Flags are usually stored as integers: no text needed (read once per line and article).
    if (valor.typeId() == QMetaType::LongLong || valor.typeId() == QMetaType::Int)
        return valor.toLongLong() != 0;
    const QString t = valor.toString().trimmed();
    return t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || !SvcUtil::ValorNumerico(t).esCero();
}

namespace {
// The single key form for both maps: trimmed and upper case, so " ab01" and "AB01" share an entry.
QString claveArticulo(const QVariant& codigo) {
    return SvcUtil::TextoCampo(codigo).trimmed().toUpper();
}
} // namespace

// One read for the whole note instead of one per article; the first row of an article counts.
QHash<QString, Numerico> CantidadesAplicadasRemito(const QString& sucNroLetra) {
    QHash<QString, Numerico> aplicadas;
    auto rs = SvcData::AbreRecordset(
        QStringLiteral("SELECT IDARTICULO, CantidadAplicada FROM VT_V_MV_INSUMOS_APLICACION "
                       "WHERE TCO_ORIGEN = 'RM' AND IDCOMPROBANTEORIGEN = ") +
        SvcData::LiteralTexto(sucNroLetra.trimmed()));
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString clave = claveArticulo(rs.campo(0));
        // Only the first row of an article is kept; later rows for the same key are ignored even
        // if their quantity differs.
        if (!aplicadas.contains(clave))
            aplicadas.insert(clave, SvcUtil::ValorNumerico(SvcUtil::TextoCampo(rs.campo(1))));
    }
    return aplicadas;
}

QHash<QString, std::pair<bool, bool>> SerieLoteDeArticulos(const SentenciasComprobante& s) {
    QHash<QString, std::pair<bool, bool>> marcas;
    // One read covers every article named by the document's lines. The IN subquery takes its
    // prefix and condition from the built statements.
    auto rs = SvcData::AbreRecordset(
        QStringLiteral("SELECT IDARTICULO, USASERIE, USALOTE FROM V_MA_ARTICULOS WHERE IDARTICULO IN "
                       "(SELECT IdArticulo FROM ") +
        s.prefijo + QStringLiteral("MV_CPTEINSUMOS ") + s.condicion + u')');
    for (; !rs.Eof(); rs.MoveNext())
        marcas.insert(claveArticulo(rs.campo(0)), {CampoVerdadero(rs.campo(1)), CampoVerdadero(rs.campo(2))});
    return marcas;
}

bool EsTipoDeCompras(const QString& tc) {
    const QVariant sistema =
        SvcData::BuscaValor(QStringLiteral("V_TA_CPTE"), SvcUtil::AnchoFijo(tc.trimmed(), 4),
                            QStringLiteral("Codigo"), QStringLiteral("SISTEMA"));
    // Any value other than "COMPRAS" in any case, after trimming, gives false.
    return SvcUtil::TextoCampo(sistema).trimmed().compare(QStringLiteral("COMPRAS"), Qt::CaseInsensitive) ==
           0;
}
