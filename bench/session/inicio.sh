#!/usr/bin/env bash
# Start-up to window shown: opharina (embedded database) against a minimal Qt Widgets program
# built the same way, in alternating pairs (which side goes first alternates too). Two cases:
# a new user's first start (the database is created; a new data folder each run) and a start with
# the database present. Prints the medians and the median of the per-pair ratios; exit status 1
# when the first start is over 1.5 or the later one over 1.3.
# Usage: bench/session/inicio.sh <build-dir> [pairs]
set -euo pipefail
build=${1:-build}
pares=${2:-21}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export OPHARINA_SALIR_AL_MOSTRAR=1
app="$build/src/app/opharina"
min="$build/bench/session/bench_minimo"
raiz=$(mktemp -d)
trap 'rm -rf "$raiz"' EXIT

# Microseconds of one run of the command, with XDG_DATA_HOME set to $1.
una() {
  local datos=$1 t0 t1
  shift
  t0=$(date +%s%N)
  XDG_DATA_HOME=$datos "$@" >/dev/null 2>&1
  t1=$(date +%s%N)
  echo $(((t1 - t0) / 1000))
}

mediana() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# Case name, bound, and whether each run gets a data folder of its own.
caso() {
  local nombre=$1 tope=$2 nueva=$3 i a m datos
  local fija="$raiz/fija"
  mkdir -p "$fija"
  XDG_DATA_HOME=$fija "$app" >/dev/null 2>&1 # the database of the later starts, and a warm cache
  XDG_DATA_HOME=$fija "$min" >/dev/null 2>&1
  : >"$raiz/a" && : >"$raiz/m" && : >"$raiz/r"
  for i in $(seq "$pares"); do
    datos=$fija
    if [ "$nueva" = si ]; then datos="$raiz/nueva$i" && mkdir -p "$datos"; fi
    if [ $((i % 2)) -eq 0 ]; then
      a=$(una "$datos" "$app")
      m=$(una "$datos" "$min")
    else
      m=$(una "$datos" "$min")
      a=$(una "$datos" "$app")
    fi
    echo "$a" >>"$raiz/a"
    echo "$m" >>"$raiz/m"
    awk -v a="$a" -v m="$m" 'BEGIN {printf "%.4f\n", a / m}' >>"$raiz/r"
    [ "$nueva" = si ] && rm -rf "$datos"
  done
  local ma mm mr
  ma=$(mediana <"$raiz/a")
  mm=$(mediana <"$raiz/m")
  mr=$(mediana <"$raiz/r")
  printf '%s: opharina %.1f ms, minimal %.1f ms (medians of %d), median ratio %.2f (bound %s)\n' \
    "$nombre" "$(awk -v x="$ma" 'BEGIN{print x/1000}')" "$(awk -v x="$mm" 'BEGIN{print x/1000}')" \
    "$pares" "$mr" "$tope"
  awk -v r="$mr" -v t="$tope" 'BEGIN {exit !(r <= t)}'
}

estado=0
caso "first start (database created)" 1.5 si || estado=1
caso "start with the database present" 1.3 no || estado=1
exit $estado
