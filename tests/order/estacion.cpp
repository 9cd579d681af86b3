// A second workstation for the multi-process tests: the order window on a database file named on
// the command line, driven by lines on standard input and reporting on standard output.
//
// It works as an operator does: confirms LETRA (so the window takes the identification as a new
// order and opens its boxes), types the order, and saves with GRABAR only while GRABAR is enabled
// and the window is on a new order. Anything else is reported as an ERROR line, never saved:
// a save outside a new order could silently update another order.
//
//   estacion_de_prueba <database> <observations>
//   out: LISTO <proposed identification>
//   in:  GRABA   -> the order typed on screen is saved with the toolbar's save command;
//                   out: MENSAJE <text> for each message, then ID, OBS, CLIENTE1 and HECHO lines
//   in:  BUCLE   -> saves one order after another until killed; out: GRABADA <id> per order
//   in:  FIN     -> quits
#include "order/FrmOPHarina.h"
#include "session/ModGlobal.h"
#include "session/Sesion.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/Operador.h"
#include "svclib/SvcData.h"
#include "svclib/SvcLog.h"
#include "svclib/gui/UtilCrv.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>

namespace {

QTextStream& salida() {
    static QTextStream s(stdout);
    return s;
}

void informa(const QString& linea) {
    salida() << linea << Qt::endl;
}

// Never blocks: messages are reported, questions answered "No", failures end the procedure.
class OperadorEstacion final : public Operador {
public:
    void mensaje(const QString& texto, const QString&, Icono) override {
        ++mensajes;
        informa(QStringLiteral("MENSAJE ") + texto);
    }
    bool pregunta(const QString& texto, const QString&, Icono, bool) override {
        informa(QStringLiteral("PREGUNTA ") + texto);
        return false;
    }
    RespuestaError reportaError(const ErrorEjecucion& e, const QString& procedimiento) override {
        informa(QStringLiteral("ERROR %1 %2 en %3").arg(e.numero()).arg(e.descripcion(), procedimiento));
        return RespuestaError::Salir;
    }
    int mensajes = 0;
    QString eligeDeConsulta(const QString&, const QString&, const QString&) override { return {}; }
    bool eligeFecha(QString&) override { return false; }
    void muestraReporte(const QString&, const QString&) override {}
    void muestraPlanilla(const QString&, const QString&) override {}
};

QString identificacion(const FrmOPHarina& w) {
    return w.caja(QStringLiteral("SUCURSAL"))->text() + w.caja(QStringLiteral("NUMERO"))->text() +
           w.caja(QStringLiteral("LETRA"))->text();
}

// Enter in a box, as the keyboard sends it.
void confirma(QLineEdit* caja) {
    caja->setFocus(Qt::TabFocusReason);
    QKeyEvent pulsa(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(caja, &pulsa);
    QApplication::sendEvent(caja, &suelta);
}

// The same order every time, on the identification the window proposes (LETRA confirmed first):
// four silos and four destinations, so that a half-written order is easy to tell from a whole one.
void escribeOrden(FrmOPHarina& w, const QString& observaciones) {
    confirma(w.caja(QStringLiteral("LETRA")));
    const QString hoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    auto pon = [&](const char* campo, const QString& texto) {
        w.caja(QString::fromLatin1(campo))->setText(texto);
    };
    pon("FECHA", hoy);
    pon("DiaMolienda", hoy);
    pon("DiaMezcla", hoy);
    pon("TipoDeHarina", QStringLiteral("000"));
    pon("Cantidad", QStringLiteral("30000"));
    pon("TipoTrigo", QStringLiteral("Candeal"));
    pon("CantidadTrigo", QStringLiteral("40000"));
    for (int n = 1; n <= 4; ++n) {
        w.caja(QStringLiteral("CantidadSilo%1").arg(n))->setText(QStringLiteral("10000"));
        w.caja(QStringLiteral("PorcSilo%1").arg(n))->setText(QStringLiteral("25"));
        w.ponCelda(n, 0, QStringLiteral("C000%1").arg(n));
        w.ponCelda(n, 2, QString::number(n * 1000));
    }
    pon("Observaciones", observaciones);
}

// Saves as the operator can: with GRABAR enabled on a new order. Otherwise nothing is saved and
// the reason is reported as an ERROR line.
bool pulsaGrabar(FrmOPHarina& w) {
    QAction* grabar = w.UtilCrv1->accion(QStringLiteral("GRABAR"));
    if (!grabar->isEnabled() || w.estado().modo != FrmOPHarina::Modo::Nuevo) {
        informa(QStringLiteral("ERROR no se graba %1: GRABAR %2, %3")
                    .arg(identificacion(w),
                         grabar->isEnabled() ? QStringLiteral("habilitado") : QStringLiteral("deshabilitado"),
                         w.estado().modo == FrmOPHarina::Modo::Modificar
                             ? QStringLiteral("orden guardada en pantalla")
                             : QStringLiteral("no es una orden nueva")));
        return false;
    }
    grabar->trigger();
    return true;
}

void graba(FrmOPHarina& w) {
    pulsaGrabar(w);
    informa(QStringLiteral("ID ") + identificacion(w));
    informa(QStringLiteral("OBS ") + w.caja(QStringLiteral("Observaciones"))->text());
    informa(QStringLiteral("CLIENTE1 ") + w.textoCelda(1, 0));
    informa(QStringLiteral("HECHO"));
}

// The first order is already on screen (typed at start); each save leaves the window on a new
// order, where the next one is typed. A save another station beat keeps the order on screen
// under the next number, and it is saved again, as the clerk is told to.
[[noreturn]] void bucle(FrmOPHarina& w, const QString& observaciones) {
    for (bool escribe = false;;) {
        if (escribe) escribeOrden(w, observaciones);
        const QString id = identificacion(w);
        const int antes = static_cast<OperadorEstacion&>(operador()).mensajes;
        if (!pulsaGrabar(w)) std::exit(3); // the window refused a save the clerk could make
        // Any message means this station did not store the order (another one won the number).
        const bool grabada = static_cast<OperadorEstacion&>(operador()).mensajes == antes;
        informa((grabada ? QStringLiteral("GRABADA ") : QStringLiteral("PERDIDA ")) + id);
        escribe = grabada;
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fputs("uso: estacion_de_prueba <base> <observaciones>\n", stderr);
        return 2;
    }
    // A database file, or a command text ("@Motor=PostgreSQL;@Server=...;") for a server.
    const QString base = QString::fromLocal8Bit(argv[1]);
    const QString observaciones = QString::fromLocal8Bit(argv[2]);
    const bool servidor = !ValorDeComando(base, QStringLiteral("@Server")).isEmpty();
    const QString nombre = base.contains(u'=') ? ValorDeComando(base, QStringLiteral("@DbName")) : base;
    if (!servidor)
        SvcLog::estableceArchivo(QFileInfo(nombre).absoluteDir().filePath(QStringLiteral("estacion.log")));
    ReiniciaGlobal();
    auto& p = SvcData::parametros();
    p.BaseDatos = nombre;
    if (servidor) {
        p.Motor = ValorDeComando(base, QStringLiteral("@Motor"));
        p.Servidor = ValorDeComando(base, QStringLiteral("@Server"));
        p.Usuario = ValorDeComando(base, QStringLiteral("@Usuario"));
    }
    if (!SvcData::Conectar(!servidor)) return 1;
    OperadorEstacion op;
    estableceOperador(&op);
    {
        FrmOPHarina w;
        w.show();
        escribeOrden(w, observaciones);
        informa(QStringLiteral("LISTO ") + identificacion(w));
        QTextStream entrada(stdin);
        for (QString orden; entrada.readLineInto(&orden) && orden != QStringLiteral("FIN");) {
            if (orden == QStringLiteral("GRABA"))
                graba(w);
            else if (orden == QStringLiteral("BUCLE"))
                bucle(w, observaciones);
        }
    }
    estableceOperador(nullptr);
    SvcData::Desconectar();
    return 0;
}
