// Toolbar commands, window states, closing.
#include "FrmOPHarina.h"

#include "session/Sesion.h"
#include "svclib/Operador.h"
#include "svclib/SvcData.h"
#include "svclib/gui/SvcForm.h"
#include "svclib/gui/UtilCrv.h"

#include "svclib/gui/GrillaFlex.h"
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>

void FrmOPHarina::UtilCrv1_click(const QString& clave) {
    const QString k = clave.toUpper();
    Manejador h(QStringLiteral("UtilCrv1_click"), Manejador::Error5::Saltar);
    if (k == QStringLiteral("NUEVO")) {
        h.paso([&] { Inicializa(); });
        h.paso([&] {
            ModoNuevo = true;
            ModoAnular = ModoModificar = false;
        });
        h.paso([&] { txtfields.front()->setFocus(Qt::OtherFocusReason); });
    } else if (k == QStringLiteral("BORRAR")) {
        bool si = false;
        h.paso([&] {
            si = operador().pregunta(QStringLiteral("Confirma la baja de este registro?"),
                                     QStringLiteral("Atención!"), Operador::Icono::Advertencia, true);
        });
        if (!si) return;
        h.paso([&] {
            ModoNuevo = ModoModificar = false;
            ModoAnular = true;
        });
        h.paso([&] { ActualizarDatos(); });
        if (HayError == true) return;
        h.paso([&] { Inicializa(); });
        h.paso([&] { AbrirRecordset(NombreTabla); });
    } else if (k == QStringLiteral("GRABAR")) {
        Grabando = true;
        // A cell still being edited belongs to the order being saved.
        confirmaEdicion(MSFlexGrid1->Row(), MSFlexGrid1->Col());
        bool validos = false;
        bool grabado = false;
        h.paso([&] { validos = Datosvalidos(); });
        if (validos) {
            h.paso([&] { grabado = ActualizarDatos(); });
            // A save that did not reach the table keeps what the operator typed.
            if (grabado && HayError != true) h.paso([&] { Inicializa(); });
        }
        Grabando = false;
    } else if (k == QStringLiteral("PLANILLA")) {
        h.paso([&] { operador().muestraPlanilla(NombreTabla, QStringLiteral("Reporte ") + windowTitle()); });
    } else if (k == QStringLiteral("CONSULTAR")) {
        h.paso([&] { CmdConsultar(); });
    } else if (k == QStringLiteral("REPORTE")) {
        h.paso([&] { ImprimirOrden(); });
    } else if (k == QStringLiteral("CERRAR")) {
        h.paso([&] { Form_Unload(0); });
    } else if (k == QStringLiteral("CANCELAR")) {
        bool si = false;
        h.paso([&] {
            si = operador().pregunta(QStringLiteral("¿Realmente desea abandonar la carga de datos?"),
                                     QStringLiteral("Aviso al Operador"), Operador::Icono::Pregunta, true);
        });
        if (!si) return;
        h.paso([&] { Inicializa(); });
        h.paso([&] { AbrirRecordset(NombreTabla); });
    }
}

void FrmOPHarina::DetalleOn(bool on) {
    for (QLineEdit* c : txtfields)
        c->setEnabled(on);
    for (const char* campo : {"FECHA", "SUCURSAL", "NUMERO", "LETRA"})
        caja(QString::fromLatin1(campo))->setEnabled(true);
    if (on) {
        UtilCrv1->setPropiedad(8, false);
        UtilCrv1->setPropiedad(1, true);
        UtilCrv1->setPropiedad(7, true);
        UtilCrv1->setPropiedad(3, true);
    } else {
        UtilCrv1->setPropiedad(8, true);
        UtilCrv1->setPropiedad(7, false);
        UtilCrv1->setPropiedad(3, false);
        UtilCrv1->setPropiedad(1, false);
    }
    UtilCrv1->setPropiedad(2, !on);
    if (OrdenAnulada) {
        UtilCrv1->setPropiedad(2, false);
        UtilCrv1->setPropiedad(1, true);
        OrdenAnulada = false;
    }
    TxtEdit->hide();
    MSFlexGrid1->setEnabled(on);
    UtilCrv1->setPropiedad(6, ModoModificar);
}

void FrmOPHarina::Form_Unload(int) {
    if (m_descargada) return;
    Manejador h(QStringLiteral("Form_Unload"));
    h.paso([&] { SvcData::CierraRecordset(RsTabla); });
    h.paso([&] { LiberaServicios(); });
    h.paso([&] { hide(); });
    m_descargada = true;
    h.paso([&] { QCoreApplication::quit(); });
}

void FrmOPHarina::closeEvent(QCloseEvent* evento) {
    Form_Unload(0);
    evento->accept();
}
