#!/usr/bin/env bash
# Runs every benchmark one after another on a build folder (default build-test), offscreen, each
# headed by the time and the load average and followed by its exit status (1: over its bound).
# Usage: bash scripts/bench.sh [build folder]
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}
export QT_QPA_PLATFORM=offscreen
estado=0
corre() {
  echo "=== $* ($(date +%H:%M), load average $(cut -d' ' -f1-3 /proc/loadavg))"
  "$@" 2>&1 | grep -v '^QStandardPaths'
  local e=${PIPESTATUS[0]}
  echo "--- exit $e"
  [ "$e" -eq 0 ] || estado=1
}
corre "$build/bench/informes/bench_informes" 5
corre "$build/bench/stock/bench_stock" 11
corre "$build/bench/stock/bench_bytes"
corre "$build/bench/order/bench_propuesta" 15
corre "$build/bench/order/bench_tipos" 11
corre "$build/bench/order/bench_orden"
corre "$build/bench/docgrids/bench_docgrids"
corre "$build/bench/dialogs/bench_dialogos"
corre "$build/bench/svclib_gui/bench_planilla" 5
corre "$build/bench/svclib_gui/bench_svclib_gui"
corre "$build/bench/plegado/bench_plegado"
corre "$build/bench/esquema/bench_integridad" 11
corre "$build/bench/session/bench_configuracion"
corre bash bench/session/inicio.sh "$build" 21
corre bash bench/esquema/arranque.sh "$build" 21
corre bash bench/servidor/pg.sh "$build"
exit $estado
