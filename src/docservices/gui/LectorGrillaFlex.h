#pragma once

#include "docservices/LectorGrilla.h"
#include "svclib/gui/GrillaFlex.h"

// A document window's grid read by the core services (stock posting) through LectorGrilla.
class LectorGrillaFlex final : public LectorGrilla {
public:
    explicit LectorGrillaFlex(const GrillaFlex& grilla)
        : m_grilla(grilla) {}
    int Rows() const override { return m_grilla.Rows(); }
    QString TextMatrix(int fila, int columna) const override { return m_grilla.TextMatrix(fila, columna); }

private:
    const GrillaFlex& m_grilla;
};
