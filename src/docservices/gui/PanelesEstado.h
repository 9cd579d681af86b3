#pragma once

#include <QString>
#include <QStringList>

class QLabel;
class QStatusBar;

// A status bar with numbered, keyed panels, as the suite's document windows lay them out:
// each panel is a label in the bar; its object name is its key.
namespace PanelesEstado {
// Adds one panel per key, in order.
void agrega(QStatusBar* barra, const QStringList& claves);
// The panel at a 1-based position, or null.
QLabel* panel(const QStatusBar* barra, int indice);
// The first panel with that key, or null.
QLabel* panelPorClave(const QStatusBar* barra, const QString& clave);
} // namespace PanelesEstado
