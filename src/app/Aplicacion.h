#pragma once

#include <QApplication>

// The application object: a run-time failure that escapes an event handler is reported to the
// operator and the program goes on, instead of ending.
class Aplicacion : public QApplication {
public:
    Aplicacion(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;
};
