#include "OperadorQt.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

namespace {

QMessageBox::Icon icono(Operador::Icono i) {
    switch (i) {
    case Operador::Icono::Informacion:
        return QMessageBox::Information;
    case Operador::Icono::Advertencia:
        return QMessageBox::Warning;
    case Operador::Icono::Error:
        return QMessageBox::Critical;
    case Operador::Icono::Pregunta:
        return QMessageBox::Question;
    case Operador::Icono::Ninguno:
        break;
    }
    return QMessageBox::NoIcon;
}

QWidget* ventanaActiva() {
    return QApplication::activeWindow();
}

} // namespace

void OperadorQt::mensaje(const QString& texto, const QString& titulo, Icono i) {
    QMessageBox caja(icono(i), titulo, texto, QMessageBox::Ok, ventanaActiva());
    caja.exec();
}

bool OperadorQt::pregunta(const QString& texto, const QString& titulo, Icono i, bool noPorDefecto) {
    QMessageBox caja(icono(i), titulo, texto, QMessageBox::Yes | QMessageBox::No, ventanaActiva());
    caja.setDefaultButton(noPorDefecto ? QMessageBox::No : QMessageBox::Yes);
    caja.setEscapeButton(QMessageBox::No);
    return caja.exec() == QMessageBox::Yes;
}

RespuestaError OperadorQt::reportaError(const ErrorEjecucion& error, const QString& procedimiento) {
    const QString texto = QStringLiteral("Se produjo un error en \"%1\".\n\nError %2: %3")
                              .arg(procedimiento)
                              .arg(error.numero())
                              .arg(error.descripcion());
    QMessageBox caja(QMessageBox::Critical, QStringLiteral("Aviso al operador"), texto,
                     QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, ventanaActiva());
    caja.setDefaultButton(QMessageBox::Retry);
    switch (caja.exec()) {
    case QMessageBox::Retry:
        return RespuestaError::Reintentar;
    case QMessageBox::Ignore:
        return RespuestaError::Ignorar;
    default:
        return RespuestaError::Salir;
    }
}

QString OperadorQt::eligeDeConsulta(const QString& sql, const QString& campo, const QString& titulo) {
    return SvcGui::eligeDeConsulta(ventanaActiva(), sql, campo, titulo);
}

bool OperadorQt::eligeFecha(QString& fecha) {
    return SvcGui::eligeFecha(ventanaActiva(), fecha);
}

void OperadorQt::muestraReporte(const QString& archivoPdf, const QString& titulo) {
    SvcGui::muestraReporte(ventanaActiva(), archivoPdf, titulo);
}

void OperadorQt::muestraPlanilla(const QString& tabla, const QString& titulo) {
    SvcGui::muestraPlanilla(ventanaActiva(), tabla, titulo);
}

QString OperadorQt::eligeDePlanilla(const QString& tabla, const QString& titulo, const QString& campo) {
    return SvcGui::eligeDePlanilla(ventanaActiva(), tabla, titulo, campo);
}

void SvcGui::instalaTraducciones() {
    auto* qt = new QTranslator(qApp);
    if (qt->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
}
