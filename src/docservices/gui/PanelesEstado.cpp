/*
 * Panels are plain labels made as direct children of the status bar, and every lookup scans those
 * children again, so both position and key follow the order in which `agrega` created them.
 */
#include "PanelesEstado.h"

#include <QLabel>
#include <QStatusBar>

namespace {
QList<QLabel*> paneles(const QStatusBar* barra) {
    // A null bar gives an empty list, so both lookups then return null.
    return barra ? barra->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly) : QList<QLabel*>();
}
} // namespace

void PanelesEstado::agrega(QStatusBar* barra, const QStringList& claves) {
    for (const QString& clave : claves) {
        auto* etiqueta = new QLabel(barra);
        etiqueta->setObjectName(clave);
        barra->addWidget(etiqueta, 1);
    }
}

QLabel* PanelesEstado::panel(const QStatusBar* barra, int indice) {
    const auto todos = paneles(barra);
    // Position 1 is the first label; 0, negative positions and positions past the last panel give
    // null.
    return indice >= 1 && indice <= todos.size() ? todos[indice - 1] : nullptr;
}

QLabel* PanelesEstado::panelPorClave(const QStatusBar* barra, const QString& clave) {
    for (QLabel* p : paneles(barra))
        if (p->objectName() == clave) return p;
    return nullptr;
}
