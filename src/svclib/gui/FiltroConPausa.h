#pragma once

#include <QObject>
#include <QTimer>

class ModeloConsulta;
class QLineEdit;

// Narrows a query model by the text of a box, once the typing pauses, so that a fast typist
// does not run one query per key. A query the database rejects is told to the operator.
class FiltroConPausa : public QObject {
    Q_OBJECT
public:
    FiltroConPausa(QLineEdit& caja, ModeloConsulta& modelo, int pausaMs, QObject* padre);
    // Runs the filter now (does nothing when no typing is pending unless `siempre`).
    void aplica(bool siempre = true);

signals:
    void aplicado();

private:
    QLineEdit& m_caja;
    ModeloConsulta& m_modelo;
    QTimer m_espera;
};
