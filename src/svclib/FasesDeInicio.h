#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>

// Where start-up time goes: with OPHARINA_FASES_INICIO set, the end of each phase is written to
// standard error as "fase NAME MICROSECONDS", wall-clock time, so that whoever launched the process
// can subtract the moment it did (bench/session/fases.sh). Unset, a phase costs one test of a flag.
namespace FasesDeInicio {

inline bool activas() {
    static const bool activas = std::getenv("OPHARINA_FASES_INICIO") != nullptr;
    return activas;
}

inline void marca(const char* fase) {
    if (!activas()) return;
    const auto ahora = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    std::fprintf(stderr, "fase %s %lld\n", fase, static_cast<long long>(ahora.count()));
}

} // namespace FasesDeInicio
