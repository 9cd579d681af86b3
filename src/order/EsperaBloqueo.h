#pragma once

#include <functional>
#include <optional>

class QMainWindow;

// Runs a write of the window. While another workstation holds the embedded database's write
// lock, the window shows that it waits (wait cursor, a status text and a "Desistir" button,
// also Escape) with its input shut, and tries again. Answers the write's result, or nullopt
// when the operator gave up. Other failures, and a lock that outlasts the command time-out,
// are thrown as they came, for the usual report.
std::optional<int> esperaBloqueo(QMainWindow* ventana, const std::function<int()>& escritura);
