#pragma once

#include "svclib/Operador.h"

class QWidget;

// The operator at a real screen: message boxes in Spanish, the pick list, the calendar, the
// report preview and the sheet view, each modal over the active window.
class OperadorQt final : public Operador {
public:
    void mensaje(const QString& texto, const QString& titulo, Icono icono) override;
    bool pregunta(const QString& texto, const QString& titulo, Icono icono, bool noPorDefecto) override;
    RespuestaError reportaError(const ErrorEjecucion& error, const QString& procedimiento) override;
    QString eligeDeConsulta(const QString& sql, const QString& campo, const QString& titulo) override;
    bool eligeFecha(QString& fecha) override;
    void muestraReporte(const QString& archivoPdf, const QString& titulo) override;
    void muestraPlanilla(const QString& tabla, const QString& titulo) override;
    QString eligeDePlanilla(const QString& tabla, const QString& titulo, const QString& campo) override;
    std::unique_ptr<Avance> avance(const QString& texto, const QString& titulo) override;
};

// The widget services behind the operator (svclib/gui).
namespace SvcGui {
QString eligeDeConsulta(QWidget* padre, const QString& sql, const QString& campo, const QString& titulo);
bool eligeFecha(QWidget* padre, QString& fecha);
void muestraReporte(QWidget* padre, const QString& archivoPdf, const QString& titulo);
void muestraPlanilla(QWidget* padre, const QString& tabla, const QString& titulo);
QString eligeDePlanilla(QWidget* padre, const QString& tabla, const QString& titulo, const QString& campo);
// Loads Qt's own Spanish texts (Sí/No, Reintentar/Omitir/Anular) into the application.
void instalaTraducciones();
} // namespace SvcGui
