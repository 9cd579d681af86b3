/*
 * Puts the Operador interface on screen with Qt: message boxes, questions and error reports are
 * QMessageBox windows, and the pick list, calendar, report and sheet calls are handed to the
 * SvcGui functions. Every box and dialog is parented to the application's active window, looked up
 * at the moment of each call. Each button the operator presses is turned into the interface's own
 * result. avance hands the caller an owned progress object that the running task polls.
 * instalaTraducciones is separate and loads Qt's Spanish base texts into the application.
 */
#include "OperadorQt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTranslator>

namespace {

// Ninguno, and any value outside the listed cases, falls through to NoIcon.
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

// Null when no window of the application is active, and then the box or dialog opens without a
// parent.
QWidget* ventanaActiva() {
    return QApplication::activeWindow();
}

// A progress dialog that appears once the task has run for a second, modal over the window, with
// "Cancelar". The task's thread draws it: events are processed about ten times a second, user
// input only once the dialog is up (before that a key could start another command mid-task).
class AvanceQt final : public Avance {
public:
    // Minimum and maximum of 0 give a busy bar until sigue learns a total. With autoClose and
    // autoReset off, reaching the maximum neither hides nor resets the dialog.
    AvanceQt(const QString& texto, const QString& titulo, QWidget* padre)
        : m_dialogo(texto, QStringLiteral("Cancelar"), 0, 0, padre) {
        m_dialogo.setObjectName(QStringLiteral("Avance"));
        m_dialogo.setWindowTitle(titulo);
        m_dialogo.setWindowModality(Qt::WindowModal);
        m_dialogo.setAutoClose(false);
        m_dialogo.setAutoReset(false);
        m_dialogo.setMinimumDuration(1000);
        m_reloj.start();
    }
    // A call within 100 ms of the last update only reports the cancel state, so polling on every
    // item costs little. With calls at 50, 130 and 180 ms, only the one at 130 updates the dialog,
    // because m_ultimo starts at 0.
    bool sigue(qint64 hecho, qint64 total) override {
        const qint64 ahora = m_reloj.elapsed();
        if (ahora - m_ultimo < 100) return !m_dialogo.wasCanceled();
        m_ultimo = ahora;
        if (total > 0) {
            // The bar counts in ints; a larger task is scaled to thousandths.
            const bool grande = total > 1000000;
            m_dialogo.setMaximum(grande ? 1000 : int(total));
            m_dialogo.setValue(grande ? int(hecho * 1000 / total) : int(hecho));
        } else if (!m_dialogo.isVisible() && ahora >= 1000) {
            m_dialogo.show();
        }
        // Until the dialog is up, keys and clicks stay queued rather than reaching the window
        // behind it.
        QCoreApplication::processEvents(m_dialogo.isVisible() ? QEventLoop::AllEvents
                                                              : QEventLoop::ExcludeUserInputEvents);
        return !m_dialogo.wasCanceled();
    }

private:
    QProgressDialog m_dialogo;
    QElapsedTimer m_reloj;
    qint64 m_ultimo = 0;
};

} // namespace

void OperadorQt::mensaje(const QString& texto, const QString& titulo, Icono i) {
    QMessageBox caja(icono(i), titulo, texto, QMessageBox::Ok, ventanaActiva());
    caja.exec();
}

// Escape always answers No. noPorDefecto only chooses which button Enter presses.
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
    // Abort, and any other result of exec, ends as Salir. Only Retry and Ignore continue.
    switch (caja.exec()) {
    case QMessageBox::Retry:
        return RespuestaError::Reintentar;
    case QMessageBox::Ignore:
        return RespuestaError::Ignorar;
    default:
        return RespuestaError::Salir;
    }
}

// This and the next four calls only pass the active window as parent to the matching SvcGui
// function.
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

// The caller owns the dialog, and it disappears when the returned pointer is destroyed.
std::unique_ptr<Avance> OperadorQt::avance(const QString& texto, const QString& titulo) {
    return std::make_unique<AvanceQt>(texto, titulo, ventanaActiva());
}

void SvcGui::instalaTraducciones() {
    // Parented to qApp, so it lives as long as the application. If the file is not found, it is
    // simply never installed.
    auto* qt = new QTranslator(qApp);
    if (qt->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
}
