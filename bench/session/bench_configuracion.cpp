// Cfg per call and CargaConfiguracion whole, on the demo database.
#include "session/Configuracion.h"
#include "session/ModGlobal.h"
#include "svclib/SvcData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    SvcData::parametros().BaseDatos = dir.filePath(QStringLiteral("molino.db"));
    if (!SvcData::Conectar(true)) return 1;
    QTextStream out(stdout);
    constexpr int llamadas = 20000;
    QElapsedTimer reloj;
    reloj.start();
    // Odd i asks for "UsaConsultaLike" and even i for "NoExiste", so the 20,000 calls split 10,000
    // each between the two keys.
    for (int i = 0; i < llamadas; ++i)
        (void)Cfg(i % 2 ? QStringLiteral("UsaConsultaLike") : QStringLiteral("NoExiste"));
    // Nanoseconds divided by calls, then by 1000, give microseconds per call: 40,000,000 ns over
    // 20,000 calls is 2 us.
    out << "Cfg: " << double(reloj.nsecsElapsed()) / llamadas / 1000.0 << " us por llamada (" << llamadas
        << " llamadas)\n";
    constexpr int cargas = 1000;
    // Restarting the clock keeps the Cfg loop's time out of the load figure.
    reloj.restart();
    for (int i = 0; i < cargas; ++i)
        CargaConfiguracion(QStringLiteral("/opt/"));
    out << "CargaConfiguracion: " << double(reloj.nsecsElapsed()) / cargas / 1000.0 << " us por carga ("
        << cargas << " cargas)\n";
    SvcData::Desconectar();
    return 0;
}
