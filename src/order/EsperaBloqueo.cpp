// Waiting for another workstation's lock without freezing the window.
#include "EsperaBloqueo.h"

#include "svclib/ErrorEjecucion.h"
#include "svclib/MotorSql.h"
#include "svclib/SvcData.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

namespace {

constexpr int kIntentoMs = 250; // the engine's own wait per attempt
constexpr int kPausaMs = 150;   // events run between attempts

bool esBloqueo(const ErrorEjecucion& e) {
    if (e.numero() == ErrorEjecucion::ClaveDuplicada || e.numero() == ErrorEjecucion::ConexionPerdida ||
        e.numero() == ErrorEjecucion::TiempoAgotado)
        return false;
    const QString& d = e.descripcion();
    for (const char* marca : {"locked", "busy", "bloquead", "ocupad"})
        if (d.contains(QLatin1String(marca), Qt::CaseInsensitive)) return true;
    return false;
}

// The window while it waits: wait cursor, status text, a button to give up, no other input
// (a second command or closing the window in the middle of a save would act on half a state).
// A window still being built (a lock met at start-up) is shown for it.
class AvisoDeEspera : public QObject {
public:
    explicit AvisoDeEspera(QMainWindow* v)
        : m_ventana(v)
        , m_foco(QApplication::focusWidget()) {
        if (!v->isVisible()) v->show();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_boton = new QPushButton(QStringLiteral("Desistir (Esc)"), v->statusBar());
        m_boton->setObjectName(QStringLiteral("btnDesistir"));
        connect(m_boton, &QPushButton::clicked, this, [this] { m_desistio = true; });
        auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), m_boton);
        connect(esc, &QShortcut::activated, m_boton, &QPushButton::click);
        v->statusBar()->addPermanentWidget(m_boton);
        m_boton->show();
        v->statusBar()->showMessage(QStringLiteral("Base de datos ocupada: otra estación u otra tarea tiene "
                                                   "bloqueados los datos; esperando... (Desistir o Esc deja "
                                                   "de esperar)"));
        for (QToolBar* t : v->findChildren<QToolBar*>())
            t->setEnabled(false);
        v->centralWidget()->setEnabled(false);
        v->installEventFilter(this);
    }
    ~AvisoDeEspera() override {
        QApplication::restoreOverrideCursor();
        if (!m_ventana) return;
        m_ventana->removeEventFilter(this);
        m_ventana->centralWidget()->setEnabled(true);
        for (QToolBar* t : m_ventana->findChildren<QToolBar*>())
            t->setEnabled(true);
        m_ventana->statusBar()->removeWidget(m_boton);
        delete m_boton;
        m_ventana->statusBar()->clearMessage();
        if (m_foco) m_foco->setFocus(Qt::OtherFocusReason);
    }
    // Lets events run for a while; true once the operator gave up.
    bool espera(int ms) {
        QEventLoop bucle;
        QTimer::singleShot(ms, &bucle, &QEventLoop::quit);
        connect(m_boton, &QPushButton::clicked, &bucle, &QEventLoop::quit);
        bucle.exec();
        return m_desistio;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == m_ventana && e->type() == QEvent::Close) {
            e->ignore();
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    QPointer<QMainWindow> m_ventana;
    QPointer<QWidget> m_foco;
    QPushButton* m_boton = nullptr;
    bool m_desistio = false;
};

// The engine's wait shortened while the window waits itself, and given back afterwards.
class TiempoDeEsperaCorto {
public:
    TiempoDeEsperaCorto(Conexion& c, const QString& espera)
        : m_conexion(c) {
        m_conexion.Execute(espera);
    }
    ~TiempoDeEsperaCorto() {
        try {
            m_conexion.setCommandTimeout(m_conexion.CommandTimeout());
        } catch (const ErrorEjecucion&) {
            // The connection went away: the next one sets its own time-out.
        }
    }

private:
    Conexion& m_conexion;
};

} // namespace

std::optional<int> esperaBloqueo(QMainWindow* ventana, const std::function<int()>& escritura) {
    Conexion& con = SvcData::conexion();
    // A writer waits in short turns, each one given up and rolled back by the engine's lock wait,
    // where the engine has one to set (without, PostgreSQL would queue it with no limit and the
    // window frozen).
    const std::optional<QString> espera = MotorSql::de(con).esperaDeBloqueo(kIntentoMs);
    if (!espera) return escritura();
    const qint64 limite = std::clamp(con.CommandTimeout(), 1, 60) * qint64(1000);
    TiempoDeEsperaCorto corto(con, *espera);
    QElapsedTimer reloj;
    reloj.start();
    std::unique_ptr<AvisoDeEspera> aviso;
    for (;;) {
        try {
            return escritura();
        } catch (const ErrorEjecucion& e) {
            if (!esBloqueo(e) || reloj.elapsed() >= limite) throw;
        }
        if (!aviso) aviso = std::make_unique<AvisoDeEspera>(ventana);
        if (aviso->espera(kPausaMs)) return std::nullopt;
    }
}
