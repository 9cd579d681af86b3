/*
 * Runs a query model's filter from a line edit's text after a pause. Each textChanged restarts a
 * single-shot timer, and its timeout calls aplica, which filters with the trimmed text and then
 * emits aplicado.
 */
#include "FiltroConPausa.h"

#include "ModeloConsulta.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/Operador.h"

#include <QLineEdit>

FiltroConPausa::FiltroConPausa(QLineEdit& caja, ModeloConsulta& modelo, int pausaMs, QObject* padre)
    : QObject(padre)
    , m_caja(caja)
    , m_modelo(modelo) {
    m_espera.setSingleShot(true);
    m_espera.setInterval(pausaMs);
    connect(&m_espera, &QTimer::timeout, this, [this] { aplica(); });
    // Restarting on each change means three quick keys give one query, one pause after the last
    // key.
    connect(&m_caja, &QLineEdit::textChanged, &m_espera, qOverload<>(&QTimer::start));
}

void FiltroConPausa::aplica(bool siempre) {
    // With siempre false, the call only brings forward a run that is still waiting.
    if (!siempre && !m_espera.isActive()) return;
    m_espera.stop();
    try {
        m_modelo.filtra(m_caja.text().trimmed());
    } catch (const ErrorEjecucion& e) {
        operador().mensaje(e.descripcion(), QStringLiteral("Aviso al operador"), Operador::Icono::Error);
    }
    // Emitted even after a rejected filter, so listeners always get a signal after each run.
    emit aplicado();
}
