#!/usr/bin/env bash
# Where start-up time goes, phase by phase: opharina (database present) and the minimal window of
# inicio.sh, in alternating pairs, each run with OPHARINA_FASES_INICIO set. Prints, for each
# program, the median length of every phase in milliseconds: "cargado" is from launch to main()
# (the dynamic loader), "salida" from the last phase to the end of the process (teardown).
# Informative: it has no bound; inicio.sh holds the targets.
# Usage: bench/session/fases.sh <build-dir> [pairs]
set -euo pipefail
build=${1:-build}
pares=${2:-21}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export OPHARINA_SALIR_AL_MOSTRAR=1 OPHARINA_FASES_INICIO=1
app="$build/src/app/opharina"
min="$build/bench/session/bench_minimo"
raiz=$(mktemp -d)
trap 'rm -rf "$raiz"' EXIT
export XDG_DATA_HOME="$raiz/datos"
"$app" >/dev/null 2>&1 # the database, and a warm cache
"$min" >/dev/null 2>&1

# One run of the program: lines "program run phase milliseconds".
una() {
  local nombre=$1 corrida=$2 t0 t1
  shift 2
  t0=$(date +%s%N)
  "$@" >/dev/null 2>"$raiz/fases"
  t1=$(date +%s%N)
  awk -v p="$nombre" -v c="$corrida" -v t0=$((t0 / 1000)) -v t1=$((t1 / 1000)) '
    $1 == "fase" { printf "%s %d %s %.3f\n", p, c, $2, ($3 - (n ? ultimo : t0)) / 1000; ultimo = $3; n++ }
    END { printf "%s %d salida %.3f\n", p, c, (t1 - ultimo) / 1000 }' "$raiz/fases" >>"$raiz/todas"
}

: >"$raiz/todas"
for i in $(seq "$pares"); do
  if [ $((i % 2)) -eq 0 ]; then
    una opharina "$i" "$app"
    una minimal "$i" "$min"
  else
    una minimal "$i" "$min"
    una opharina "$i" "$app"
  fi
done

for programa in opharina minimal; do
  awk -v p="$programa" '
    $1 == p { if (!($3 in visto)) { orden[++n] = $3; visto[$3] = 1 } v[$3, ++k[$3]] = $4; total[$2] += $4 }
    function mediana(nombre,   m, i, j, t, a) {
      m = k[nombre]
      for (i = 1; i <= m; i++) a[i] = v[nombre, i]
      for (i = 2; i <= m; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
      return a[int((m + 1) / 2)]
    }
    END {
      printf "%s:", p
      for (i = 1; i <= n; i++) printf " %s %.2f", orden[i], mediana(orden[i])
      m = 0; for (c in total) w[++m] = total[c]
      for (i = 2; i <= m; i++) { t = w[i]; for (j = i - 1; j >= 1 && w[j] > t; j--) w[j + 1] = w[j]; w[j + 1] = t }
      printf " | whole run %.2f ms (medians of %d)\n", w[int((m + 1) / 2)], m
    }' "$raiz/todas"
done
