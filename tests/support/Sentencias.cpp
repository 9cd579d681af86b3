/*
 * Run SQL on the session's connection; settings are written with literals built by
 * SvcData::LiteralTexto.
 */
#include "Sentencias.h"

#include "svclib/SvcData.h"

void ejecuta(const QString& sql) {
    SvcData::conexion().Execute(sql);
}

void ponConfiguracion(const QString& clave, const QString& valor) {
    ejecuta(
        QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = %1").arg(SvcData::LiteralTexto(clave)));
    // An empty but non-null text still inserts a row holding an empty value.
    if (!valor.isNull())
        ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES (%1, %2)")
                    .arg(SvcData::LiteralTexto(clave), SvcData::LiteralTexto(valor)));
}
