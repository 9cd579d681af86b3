#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <functional>

// Runs `accion` once after `ventana` has been painted for the first time: queued, so that the
// children are painted in the same pass before it runs. What must not delay the window (the
// day's copy) starts here.
class TrasPintar : public QObject {
public:
    TrasPintar(QObject* ventana, std::function<void()> accion)
        : QObject(ventana)
        , m_accion(std::move(accion)) {
        ventana->installEventFilter(this);
    }

protected:
    // The first paint, before the queued action.
    virtual void alPintar() {}

    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint && !m_pintada) {
            m_pintada = true;
            alPintar();
            QTimer::singleShot(0, this, m_accion);
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<void()> m_accion;
    bool m_pintada = false;
};
