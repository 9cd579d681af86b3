#pragma once

#include <functional>
#include <optional>

class QMainWindow;

// Runs a write of the window, or a read that a lock can hold up (the table's first read at
// start-up). While another workstation or task holds the lock, the window shows that it waits
// (wait cursor, a status text and a "Desistir" button, also Escape) with its input shut, and
// tries again. Answers the result, or nullopt when the operator gave up. Other failures, and a
// lock that outlasts the command time-out, are thrown as they came, for the usual report.
std::optional<int> esperaBloqueo(QMainWindow* ventana, const std::function<int()>& escritura);
