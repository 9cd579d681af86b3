#include "SentenciasComprobante.h"

#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"

SentenciasComprobante ArmaSentenciasComprobante(const QString& tc, const QString& sucNroLetra,
                                                const QString& idComplemento, bool compras,
                                                const QString& proveedor) {
    const QString prefijo = compras ? QStringLiteral("C_") : QStringLiteral("V_");
    QString condicion =
        QStringLiteral(" WHERE TC = ") + SvcData::LiteralTexto(SvcUtil::AnchoFijo(tc.trimmed(), 4)) +
        QStringLiteral(" AND IDCOMPROBANTE = ") + SvcData::LiteralTexto(sucNroLetra.trimmed());
    if (compras)
        condicion += QStringLiteral(" AND CUENTA = ") + SvcData::LiteralTexto(proveedor);
    else
        condicion +=
            QStringLiteral(" AND IdComplemento = ") + SvcData::LiteralSQL(idComplemento, QStringLiteral("@"));
    const QString orden = QStringLiteral(" ORDER BY ID ");
    const auto de = [&](const char* vista) {
        return QStringLiteral("SELECT * FROM ") + prefijo + QLatin1String(vista) + u' ' + condicion;
    };
    return {de("MV_CPTE") + orden, de("MV_CPTETAREAS") + orden, de("MV_CPTEINSUMOS") + orden,
            de("MV_CPTE_Observ") + QStringLiteral(" AND TIPO_OBS ='OC' ") + orden};
}

Numerico CantidadAplicadaRemito(const QString& sucNroLetra, const QString& idArticulo) {
    auto rs = SvcData::AbreRecordset(QStringLiteral("SELECT CantidadAplicada FROM VT_V_MV_INSUMOS_APLICACION "
                                                    "WHERE TCO_ORIGEN = 'RM' AND IDCOMPROBANTEORIGEN = ") +
                                     SvcData::LiteralTexto(sucNroLetra.trimmed()) +
                                     QStringLiteral(" AND IDARTICULO = ") +
                                     SvcData::LiteralTexto(SvcUtil::AnchoFijo(idArticulo.trimmed(), 25)));
    // An article nothing was applied from has no row: nothing to subtract.
    if (rs.Eof()) return {};
    return SvcUtil::ValorNumerico(SvcUtil::TextoCampo(rs.campo(QStringLiteral("CantidadAplicada"))));
}

bool EsTipoDeCompras(const QString& tc) {
    const QVariant sistema =
        SvcData::BuscaValor(QStringLiteral("V_TA_CPTE"), SvcUtil::AnchoFijo(tc.trimmed(), 4),
                            QStringLiteral("Codigo"), QStringLiteral("SISTEMA"));
    return SvcUtil::TextoCampo(sistema).trimmed().compare(QStringLiteral("COMPRAS"), Qt::CaseInsensitive) ==
           0;
}
