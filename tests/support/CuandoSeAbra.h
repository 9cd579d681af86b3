#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

// Runs `accion` on the modal dialog of type D that the code under test is about to open, once
// it is shown (its loading may run events before it shows).
template <class D> void cuandoSeAbra(std::function<void(D&)> accion) {
    auto* reloj = new QTimer;
    reloj->setInterval(5);
    QObject::connect(reloj, &QTimer::timeout, [reloj, accion] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return;
        reloj->stop();
        reloj->deleteLater();
        accion(*d);
    });
    reloj->start();
}
