#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs `accion` on the modal dialog of type D that the code under test is about to open, once
// it is shown and `listo` says it is ready (its loading may run events before it shows).
template <class D>
void cuandoSeAbra(std::function<void(D&)> accion, std::function<bool(const D&)> listo = nullptr) {
    auto* reloj = new QTimer;
    reloj->setInterval(5);
    QObject::connect(reloj, &QTimer::timeout, [reloj, accion, listo] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible() || (listo && !listo(*d))) return;
        reloj->stop();
        reloj->deleteLater();
        accion(*d);
    });
    reloj->start();
}

// Runs `accion` on the focused widget of the modal dialog about to open, once it has one.
inline void enElModal(std::function<void(QWidget*)> accion) {
    cuandoSeAbra<QWidget>([accion](QWidget& d) { accion(d.focusWidget()); },
                          [](const QWidget& d) { return d.focusWidget() != nullptr; });
}
