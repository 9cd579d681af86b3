#pragma once

#include "TrasPintar.h"
#include "svclib/FasesDeInicio.h"

// For the start-up benchmark: the process ends once `ventana` has been painted for the first
// time, so that a window counts as shown only when the operator could see it.
class SalidaAlPintar final : public TrasPintar {
public:
    explicit SalidaAlPintar(QObject* ventana)
        : TrasPintar(ventana, [] {
            FasesDeInicio::marca("hijos");
            QCoreApplication::quit();
        }) {}

protected:
    void alPintar() override { FasesDeInicio::marca("pintada"); }
};
