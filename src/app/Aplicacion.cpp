/*
 * Reports any run-time error or standard exception that escapes an event handler through
 * SvcUtil::ReportaError, and keeps the event loop running.
 */
#include "Aplicacion.h"

#include "svclib/SvcLog.h"
#include "svclib/SvcUtil.h"

Aplicacion::Aplicacion(int& argc, char** argv)
    : QApplication(argc, argv) {}

bool Aplicacion::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (const ErrorEjecucion& e) {
        SvcUtil::ReportaError(e, e.origen().isEmpty() ? QStringLiteral("Aplicación") : e.origen());
    } catch (const std::exception& e) {
        SvcUtil::ReportaError(ErrorEjecucion(51, QString::fromLocal8Bit(e.what())),
                              QStringLiteral("Aplicación"));
    }
    // Reached only after a caught exception; the event then counts as not handled.
    return false;
}
