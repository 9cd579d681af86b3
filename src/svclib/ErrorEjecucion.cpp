#include "ErrorEjecucion.h"

#include "SvcUtil.h"

ErrorEjecucion::ErrorEjecucion(int numero, QString descripcion, QString origen)
    : m_numero(numero)
    , m_descripcion(std::move(descripcion))
    , m_origen(std::move(origen))
    , m_what(QStringLiteral("%1: %2").arg(m_numero).arg(m_descripcion).toUtf8()) {}

Manejador::Manejador(QString procedimiento, Error5 error5)
    : m_procedimiento(std::move(procedimiento))
    , m_error5(error5) {}

bool Manejador::paso(const std::function<void()>& accion) {
    if (m_abandonado) return false;
    for (;;) {
        try {
            accion();
            return true;
        } catch (const ErrorEjecucion& e) {
            m_ultimoError = e.numero();
            if (e.numero() == ErrorEjecucion::LlamadaInvalida && m_error5 == Error5::Saltar) return true;
            switch (SvcUtil::ReportaError(e, m_procedimiento)) {
            case RespuestaError::Reintentar:
                continue;
            case RespuestaError::Ignorar:
                return true;
            case RespuestaError::Salir:
                m_abandonado = true;
                return false;
            }
        }
    }
}
