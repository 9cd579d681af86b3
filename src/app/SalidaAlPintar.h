#pragma once

#include "svclib/FasesDeInicio.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

// For the start-up benchmark: the process ends once `ventana` has been painted for the first
// time, so that a window counts as shown only when the operator could see it.
class SalidaAlPintar final : public QObject {
public:
    explicit SalidaAlPintar(QObject* ventana)
        : QObject(ventana) {
        ventana->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint && !m_pintada) {
            m_pintada = true;
            FasesDeInicio::marca("pintada");
            // Queued: the children are painted in the same pass, before the loop runs again.
            QTimer::singleShot(0, QCoreApplication::instance(), [] {
                FasesDeInicio::marca("hijos");
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    bool m_pintada = false;
};
