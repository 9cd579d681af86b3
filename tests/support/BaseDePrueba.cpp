#include "BaseDePrueba.h"

#include "session/ModGlobal.h"
#include "svclib/SvcData.h"
#include "svclib/SvcLog.h"

bool BaseDePrueba::porOdbc() {
    return qEnvironmentVariableIntValue("OPHARINA_PRUEBA_ODBC") == 1;
}

BaseDePrueba::BaseDePrueba() {
    m_ruta = m_dir.filePath(QStringLiteral("molino.db"));
    qputenv("OPHARINA_DIR_PROGRAMA", m_dir.path().toLocal8Bit());
    SvcLog::estableceArchivo(m_dir.filePath(QStringLiteral("opharina.log")));
    ReiniciaGlobal();
    auto& p = SvcData::parametros();
    p = SvcData::Parametros{};
    p.BaseDatos = m_ruta;
    m_abierta = SvcData::Conectar(true);
    if (m_abierta && porOdbc()) {
        SvcData::Desconectar();
        p.Servidor = QStringLiteral("odbc");
        p.BaseDatos = QStringLiteral("DRIVER=SQLite3;Database=%1;Timeout=30000").arg(m_ruta);
        m_abierta = SvcData::Conectar(false);
    }
}

BaseDePrueba::~BaseDePrueba() {
    SvcData::Desconectar();
    SvcData::parametros() = SvcData::Parametros{};
}
