#!/usr/bin/env bash
# Start-up to window shown: opharina (embedded database, already created) against a minimal Qt
# Widgets program, both built the same way. Usage: bench/session/inicio.sh <build-dir> [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-30}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
datos=$(mktemp -d)
export XDG_DATA_HOME=$datos OPHARINA_SALIR_AL_MOSTRAR=1
"$build/src/app/opharina" >/dev/null 2>&1 # creates the database once
medir() {
  local total=0 t0 t1
  for _ in $(seq "$runs"); do
    t0=$(date +%s%N); "$@" >/dev/null 2>&1; t1=$(date +%s%N)
    total=$((total + t1 - t0))
  done
  echo $((total / runs / 1000))
}
app=$(medir "$build/src/app/opharina")
min=$(medir "$build/bench/session/bench_minimo")
echo "opharina: ${app} us; mínimo: ${min} us; razón: $(awk -v a="$app" -v m="$min" 'BEGIN{printf "%.2f", a/m}')"
rm -rf "$datos"
