/*
 * Keeps the look-up settings in one shared instance and hands pick lists to the operator.
 */
#include "SvcConsulta.h"

#include "Operador.h"

SvcConsulta::Estado& SvcConsulta::estado() {
    // Built on the first call; every later call returns this same instance.
    static Estado e;
    return e;
}

QString SvcConsulta::Muestra(const QString& sql, const QString& campo, const QString& titulo) {
    return operador().eligeDeConsulta(sql, campo, titulo);
}
