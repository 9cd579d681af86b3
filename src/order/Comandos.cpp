// Toolbar commands, window states, closing.
#include "FrmOPHarina.h"

#include "informes/DialogoInforme.h"
#include "session/Sesion.h"
#include "svclib/Operador.h"
#include "svclib/SvcData.h"
#include "svclib/gui/SvcForm.h"
#include "svclib/gui/UtilCrv.h"

#include "svclib/gui/GrillaFlex.h"
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QStatusBar>

namespace {
const QString kTituloAviso = QStringLiteral("Aviso al operador");
}

// GRABAR: validate every box, then save the order on screen (and only that order).
bool FrmOPHarina::grabaOrden() {
    if (m_idEnPantalla.isEmpty()) {
        // Nothing was loaded or accepted: a save may only add a new order, never update one.
        ponModo(Modo::Nuevo);
    } else if (!identificacionEsLaDeLaOrden(QStringLiteral("grabó"))) {
        return false;
    }
    Grabando = true;
    // A cell still being edited belongs to the order being saved (which tells what is wrong in it).
    confirmaEdicion(MSFlexGrid1->Row(), MSFlexGrid1->Col(), false);
    Manejador h(QStringLiteral("UtilCrv1_click"), Manejador::Error5::Saltar);
    bool validos = false;
    bool grabado = false;
    QString id;
    h.paso([&] { validos = Datosvalidos(); });
    if (validos) {
        id = identificacionNormal();
        h.paso([&] { grabado = ActualizarDatos(); });
        // A save that did not reach the table keeps what the operator typed.
        if (grabado && HayError != true) {
            h.paso([&] { Inicializa(); });
            statusBar()->showMessage(QStringLiteral("Orden grabada: ") + id);
        }
    }
    Grabando = false;
    return grabado;
}

// REPORTE: the report is read from the table, so it prints the order on screen only as stored.
// An order not stored yet, or with changes, is saved first when the operator says so (and then
// printed as saved); boxes that name another order print nothing.
void FrmOPHarina::imprimeOrdenEnPantalla() {
    if (m_idEnPantalla.isEmpty()) {
        operador().mensaje(QStringLiteral("No hay ninguna orden en pantalla para imprimir.\nPara abrir una "
                                          "orden grabada, confirme su número con Enter en la letra."),
                           kTituloAviso, Operador::Icono::Informacion);
        return;
    }
    if (!identificacionEsLaDeLaOrden(QStringLiteral("imprimió"))) return;
    const QString id = m_idEnPantalla;
    if (ModoNuevo || hayCambios()) {
        // The report is read from the table: without saving, it would not show what the screen does.
        const QString motivo = ModoNuevo ? QStringLiteral("La orden %1 todavía no está grabada.")
                                         : QStringLiteral("La orden %1 tiene cambios sin grabar.");
        if (!operador().pregunta(
                motivo.arg(id) +
                    QStringLiteral("\n¿La graba para imprimirla? Si no la graba, no se imprime."),
                kTituloAviso, Operador::Icono::Pregunta, true))
            return;
        if (!grabaOrden()) return; // not saved: the reason was told, nothing is printed
    }
    imprimeOrden(id);
}

// BORRAR: two confirmations naming the order on screen; an annulled one is refused.
void FrmOPHarina::anulaOrdenEnPantalla() {
    if (m_idEnPantalla.isEmpty() || !identificacionEsLaDeLaOrden(QStringLiteral("anuló"))) return;
    if (m_anuladaEnPantalla) {
        operador().mensaje(QStringLiteral("El Comprobante ya está anulado.\nOrden %1.").arg(m_idEnPantalla),
                           kTituloAviso, Operador::Icono::Advertencia);
        return;
    }
    if (!operador().pregunta(
            QStringLiteral("Confirma la baja de este registro?\nOrden %1.").arg(m_idEnPantalla),
            QStringLiteral("Atención!"), Operador::Icono::Advertencia, true))
        return;
    // A No to either question keeps the order, and anything typed into it, on screen.
    if (!operador().pregunta(
            QStringLiteral("¿Realmente desea anular este comprobante?\nOrden %1.").arg(m_idEnPantalla),
            kTituloAviso, Operador::Icono::Pregunta, true)) {
        operador().mensaje(QStringLiteral("El Comprobante no fue anulado"), kTituloAviso,
                           Operador::Icono::Informacion);
        return;
    }
    ponModo(Modo::Anular);
    const QString id = m_idEnPantalla;
    Manejador h(QStringLiteral("UtilCrv1_click"), Manejador::Error5::Saltar);
    bool anulada = false;
    h.paso([&] { anulada = ActualizarDatos(); });
    if (HayError == true) return;
    h.paso([&] { Inicializa(); });
    h.paso([&] { AbrirRecordset(NombreTabla); });
    // Else the line would still say the order was saved.
    if (anulada) statusBar()->showMessage(QStringLiteral("Orden anulada: ") + id);
}

void FrmOPHarina::UtilCrv1_click(const QString& clave) {
    const QString k = clave.toUpper();
    Manejador h(QStringLiteral("UtilCrv1_click"), Manejador::Error5::Saltar);
    if (k == QStringLiteral("NUEVO")) {
        h.paso([&] { Inicializa(); });
        h.paso([&] { ponModo(Modo::Nuevo); });
        h.paso([&] { txtfields.front()->setFocus(Qt::OtherFocusReason); });
    } else if (k == QStringLiteral("BORRAR")) {
        h.paso([&] { anulaOrdenEnPantalla(); });
    } else if (k == QStringLiteral("GRABAR")) {
        h.paso([&] { grabaOrden(); });
    } else if (k == QStringLiteral("PLANILLA")) {
        QString id;
        h.paso([&] {
            id = operador().eligeDePlanilla(NombreTabla, QStringLiteral("Reporte ") + windowTitle(),
                                            QStringLiteral("IdOrden"));
        });
        if (!id.isEmpty()) h.paso([&] { abreOrden(id); });
    } else if (k == QStringLiteral("CONSULTAR")) {
        h.paso([&] { CmdConsultar(); });
    } else if (k == QStringLiteral("REPORTE")) {
        h.paso([&] { imprimeOrdenEnPantalla(); });
    } else if (k == QStringLiteral("COPIAR")) {
        h.paso([&] { copiaOrden(); });
    } else if (k == QStringLiteral("TRAZA")) {
        h.paso([&] { Informes::pideYMuestra(DialogoInforme::Tipo::Traza, this); });
    } else if (k == QStringLiteral("PRODUCCION")) {
        h.paso([&] { Informes::pideYMuestra(DialogoInforme::Tipo::Produccion, this); });
    } else if (k == QStringLiteral("CERRAR")) {
        if (!descartaCambios()) return;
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

// An order picked in the sheet comes on screen as if its identification had been typed; the
// order on screen is left only when it is unchanged or the operator discards its changes.
void FrmOPHarina::abreOrden(const QString& id) {
    if (id.size() != 13) {
        operador().mensaje(
            QStringLiteral(
                "La orden %1 no tiene la forma de sucursal, número y letra; no se puede abrir aquí.")
                .arg(id),
            kTituloAviso, Operador::Icono::Advertencia);
        return;
    }
    if (!descartaCambios()) return;
    Inicializa(); // nothing left to ask about when LETRA is validated below
    ponTexto(QStringLiteral("SUCURSAL"), id.left(4));
    ponTexto(QStringLiteral("NUMERO"), id.mid(4, 8));
    ponTexto(QStringLiteral("LETRA"), id.right(1));
    CampoValida(caja(QStringLiteral("LETRA")));
}

// The copy is of the order as stored: edits not saved are discarded first (when the operator
// says so), never carried into another order unnoticed.
void FrmOPHarina::copiaOrden() {
    if (m_idEnPantalla.isEmpty() || ModoNuevo) {
        operador().mensaje(QStringLiteral("Cargue una orden grabada para copiarla."), kTituloAviso,
                           Operador::Icono::Informacion);
        return;
    }
    if (!descartaCambios()) return;
    const QString origen = m_idEnPantalla;
    const std::optional<Orden> orden = OrdenOP::Lee(origen);
    if (!orden) {
        operador().mensaje(QStringLiteral("La orden %1 ya no está grabada; no se copió.").arg(origen),
                           kTituloAviso, Operador::Icono::Advertencia);
        return;
    }
    Inicializa();
    if (textoDe(QStringLiteral("NUMERO")).isEmpty()) return; // numbering exhausted: already told
    ponModo(Modo::Nuevo);
    DetalleOn(true); // what "unchanged" means for the new order: empty boxes
    muestraOrden(*orden, nullptr);
    caja(QStringLiteral("DiaMolienda"))->setFocus(Qt::OtherFocusReason);
    statusBar()->showMessage(QStringLiteral("Copia de la orden %1, sin grabar").arg(origen));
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
        // An annulled order is still printed (with its mark).
        UtilCrv1->accion(QStringLiteral("REPORTE"))->setEnabled(true);
        OrdenAnulada = false;
    }
    // What the order looked like when it was opened, to tell later whether anything changed.
    if (on) {
        m_foto = fotoDeLaOrden();
        m_idEnPantalla = identificacionNormal();
    } else {
        m_foto.reset();
        m_idEnPantalla.clear();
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
    if (!m_descargada && !descartaCambios()) {
        evento->ignore();
        return;
    }
    Form_Unload(0);
    evento->accept();
}
