#include "ErrorEjecucion.h"

#include "SvcData.h"
#include "SvcUtil.h"

ErrorEjecucion::ErrorEjecucion(int numero, QString descripcion, QString origen)
    : m_numero(numero)
    , m_descripcion(std::move(descripcion))
    , m_origen(std::move(origen))
    , m_what(QStringLiteral("%1: %2").arg(m_numero).arg(m_descripcion).toUtf8()) {}

Manejador::Manejador(QString procedimiento, Error5 error5)
    : m_procedimiento(std::move(procedimiento))
    , m_error5(error5) {}

namespace {
// A step on the session's connection: inside a transaction it is undone alone when it fails, so
// that the answer (retry, ignore) finds the transaction alive on every engine. Whatever leaves
// the step closes it.
class PasoDeConexion {
public:
    PasoDeConexion()
        : m_conexion(SvcData::Conectado() ? &SvcData::conexion() : nullptr)
        , m_paso(m_conexion ? m_conexion->abrePaso() : -1) {}
    ~PasoDeConexion() { cierra(false); }
    void cierra(bool bien) {
        if (!m_conexion) return;
        // The session may have been opened again inside the step.
        if (SvcData::Conectado() && &SvcData::conexion() == m_conexion) m_conexion->cierraPaso(m_paso, bien);
        m_conexion = nullptr;
    }

private:
    Conexion* m_conexion;
    int m_paso;
};
} // namespace

bool Manejador::paso(const std::function<void()>& accion) {
    if (m_abandonado) return false;
    for (;;) {
        try {
            PasoDeConexion paso; // closed before the report below
            accion();
            paso.cierra(true);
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
