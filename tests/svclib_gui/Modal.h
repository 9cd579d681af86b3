#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs `accion` on the focused widget of the modal dialog that the code under test is about to
// open, once it is up.
inline void enElModal(std::function<void(QWidget*)> accion) {
    QTimer::singleShot(10, qApp, [accion] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->focusWidget()) {
            enElModal(accion);
            return;
        }
        accion(w->focusWidget());
    });
}
