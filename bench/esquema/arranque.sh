#!/usr/bin/env bash
# Start-up to the window shown does not grow with the embedded file: opharina on a file of
# 1,000,000 orders against the same program on a file of 100 orders, in alternating pairs (which
# side goes first alternates too). A start is timed from the moment it is launched to the window's
# first paint (OPHARINA_FASES_INICIO's phase "pintada"), each run ending there
# (OPHARINA_SALIR_AL_MOSTRAR). Both files are made by the program and filled with the same orders
# by the sqlite3 shell (the file needs nothing of ours); both sides start once before measuring, so
# the day's copy and its check are done and the files are in the system's cache. Prints the medians
# and the median of the per-pair ratios; exit status 1 when that is over 1.5.
# Usage: bench/esquema/arranque.sh <build-dir> [pairs]
set -euo pipefail
build=${1:-build}
pares=${2:-21}
tope=1.5
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export OPHARINA_SALIR_AL_MOSTRAR=1 OPHARINA_FASES_INICIO=1
app="$(cd "$build" && pwd)/src/app/opharina"
raiz=$(mktemp -d)
trap 'rm -rf "$raiz"' EXIT
export HOME="$raiz" XDG_DATA_HOME="$raiz/datos" OPHARINA_DIR_PROGRAMA="$raiz"

# A file with $2 orders at $1, made by the program and filled by the sqlite3 shell.
base() {
  local ruta=$1 ordenes=$2
  "$app" "@DbName=$ruta;" >/dev/null 2>&1
  sqlite3 "$ruta" "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $ordenes)
    INSERT INTO V_MV_OPHarina (IdOrden, FechaEmision, DiaMolienda, TipoDeHarina, Cantidad, DiaMezcla, TipoTrigo,
      CantidadTrigo, CantidadSilo1, CantidadSilo2, CliDestino1, CantidadDestino1, CliDestino2, CantidadDestino2,
      CliDestino3, CantidadDestino3, CliDestino4, CantidadDestino4, Observaciones)
    SELECT '0004' || substr('00000000' || i, -8) || 'X', '01/12/2026', '01/12/2026', '000', 30000, '01/12/2026',
      'Candeal', 40000, 20000, 20000, 'C0001', 15000, 'C0002', 7500, 'C0003', 5000, 'C0004', 2500, 'orden ' || i
    FROM n; PRAGMA wal_checkpoint(TRUNCATE);" >/dev/null
}

# Microseconds from launch to the window's first paint.
una() {
  local ruta=$1 t0 salida
  t0=$(date +%s%N)
  salida=$("$app" "@DbName=$ruta;" 2>&1 >/dev/null)
  echo "$salida" | awk -v t0="$t0" '$1 == "fase" && $2 == "pintada" {printf "%d\n", $3 - t0 / 1000}'
}

mediana() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

chica="$raiz/cien.db"
grande="$raiz/millon.db"
base "$chica" 100
base "$grande" 1000000
una "$chica" >/dev/null
una "$grande" >/dev/null
: >"$raiz/c" && : >"$raiz/g" && : >"$raiz/r"
for i in $(seq "$pares"); do
  if [ $((i % 2)) -eq 0 ]; then
    g=$(una "$grande")
    c=$(una "$chica")
  else
    c=$(una "$chica")
    g=$(una "$grande")
  fi
  echo "$c" >>"$raiz/c"
  echo "$g" >>"$raiz/g"
  awk -v g="$g" -v c="$c" 'BEGIN {printf "%.4f\n", g / c}' >>"$raiz/r"
done
mc=$(mediana <"$raiz/c")
mg=$(mediana <"$raiz/g")
mr=$(mediana <"$raiz/r")
printf 'start to window shown: 1,000,000 orders (%d MB) %.1f ms, 100 orders %.1f ms (medians of %d), median ratio %.2f (bound %s)\n' \
  "$(($(stat -c %s "$grande") / 1000000))" "$(awk -v x="$mg" 'BEGIN{print x/1000}')" \
  "$(awk -v x="$mc" 'BEGIN{print x/1000}')" "$pares" "$mr" "$tope"
awk -v r="$mr" -v t="$tope" 'BEGIN {exit !(r <= t)}'
