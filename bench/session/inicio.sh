#!/usr/bin/env bash
# Start-up to window shown: opharina (embedded database) against a minimal Qt Widgets program
# built the same way, in alternating pairs (which side goes first alternates too). Cases: a new
# user's first start (the database is created; a new data folder each run), a start with the demo
# database present, and a start on a file of 1,000,000 orders; then, on that file, the first start
# of a day (today's copy removed before each run, outside the timing) against a later start
# (today's copy present). Prints the medians and the median of the per-pair ratios; exit status 1
# when the first start is over 1.5, the later ones over 1.3, or the first of a day over 1.5 times
# a later one.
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

# Microseconds from launch to the window painted with all its children (the start-up phase
# "hijos"), with XDG_DATA_HOME set to $1; the process itself may go on after it.
pintada() {
  local datos=$1 t0 salida
  shift
  t0=$(($(date +%s%N) / 1000))
  salida=$(XDG_DATA_HOME=$datos OPHARINA_FASES_INICIO=1 "$@" 2>&1 >/dev/null)
  awk -v t0="$t0" '$1 == "fase" && $2 == "hijos" {printf "%d\n", $3 - t0}' <<<"$salida"
}

mediana() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# Today's copy of the later starts' database, made apart when missing.
copiaDeHoy() {
  local datos="$raiz/fija/Molino/opharina"
  local copia="$datos/respaldos/molino-$(date +%F).db"
  [ -f "$copia" ] || XDG_DATA_HOME="$raiz/fija" "$app" --respaldo "$copia" "@DbName=$datos/molino.db;" >/dev/null 2>&1
}

# Case name, bound, and whether each run gets a data folder of its own.
caso() {
  local nombre=$1 tope=$2 nueva=$3 i a m datos
  local fija="$raiz/fija"
  mkdir -p "$fija"
  XDG_DATA_HOME=$fija "$app" >/dev/null 2>&1 # the database of the later starts, and a warm cache
  XDG_DATA_HOME=$fija "$min" >/dev/null 2>&1
  copiaDeHoy # a later start of the day finds it and makes none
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

# The file of the later starts filled with 1,000,000 orders by the shell (loading the program's
# SQLite functions when its file needs them), checkpointed.
llenaMillon() {
  local base="$raiz/fija/Molino/opharina/molino.db" carga=()
  [ -f "$build/src/app/opharina_sqlite.so" ] && carga=(-cmd ".load $build/src/app/opharina_sqlite")
  sqlite3 "${carga[@]}" "$base" "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000)
    INSERT INTO V_MV_OPHarina (IdOrden, FechaEmision, DiaMolienda, TipoDeHarina, Cantidad, DiaMezcla,
      TipoTrigo, CantidadTrigo, CantidadSilo1, CantidadSilo2, CliDestino1, CantidadDestino1,
      CliDestino2, CantidadDestino2, Observaciones)
    SELECT '0008' || substr('00000000' || i, -8) || 'X', '01/12/2026', '01/12/2026', '000', 30000,
      '01/12/2026', 'T01', 40000, 20000, 20000, 'C0001', 15000, 'C0002', 15000, 'orden ' || i FROM n;
    PRAGMA wal_checkpoint(TRUNCATE);" >/dev/null
  printf 'file of 1,000,000 orders: %s MB\n' "$(($(stat -c %s "$base") / 1000000))"
}

# The first start of a day against a later start, both on the file of the later starts: before
# a first start today's copy is removed, before a later one it is there (made once with
# --respaldo). Each side is the time from launch to the window painted: the copy runs on its own
# thread after that paint (and the process, told to end at the paint, waits for it to finish).
primeraDelDia() {
  local tope=$1 fija="$raiz/fija" i a b
  local base="$fija/Molino/opharina/molino.db"
  local copia="$fija/Molino/opharina/respaldos/molino-$(date +%F).db"
  rm -f "$copia"
  XDG_DATA_HOME=$fija "$app" --respaldo "$raiz/hoy.db" "@DbName=$base;" >/dev/null 2>&1
  : >"$raiz/a" && : >"$raiz/m" && : >"$raiz/r"
  for i in $(seq "$pares"); do
    if [ $((i % 2)) -eq 0 ]; then
      rm -f "$copia"
      a=$(pintada "$fija" "$app")
      mkdir -p "$(dirname "$copia")" && cp "$raiz/hoy.db" "$copia"
      b=$(pintada "$fija" "$app")
    else
      mkdir -p "$(dirname "$copia")" && cp "$raiz/hoy.db" "$copia"
      b=$(pintada "$fija" "$app")
      rm -f "$copia"
      a=$(pintada "$fija" "$app")
    fi
    echo "$a" >>"$raiz/a"
    echo "$b" >>"$raiz/m"
    awk -v a="$a" -v m="$b" 'BEGIN {printf "%.4f\n", a / m}' >>"$raiz/r"
  done
  local ma mm mr
  ma=$(mediana <"$raiz/a")
  mm=$(mediana <"$raiz/m")
  mr=$(mediana <"$raiz/r")
  printf 'first start of a day, 1,000,000 orders, to the window painted: %.1f ms, later start %.1f ms (medians of %d), median ratio %.2f (bound %s)\n' \
    "$(awk -v x="$ma" 'BEGIN{print x/1000}')" "$(awk -v x="$mm" 'BEGIN{print x/1000}')" "$pares" "$mr" "$tope"
  local t0 t1
  t0=$(date +%s%N)
  XDG_DATA_HOME=$fija "$app" --respaldo "$raiz/otra.db" "@DbName=$base;" >/dev/null 2>&1
  t1=$(date +%s%N)
  printf '  (the copy itself, made apart with --respaldo: %.1f s, %s MB)\n' "$(awk -v x=$((t1 - t0)) 'BEGIN{print x/1e9}')" \
    "$(($(stat -c %s "$raiz/otra.db") / 1000000))"
  rm -f "$raiz/otra.db"
  awk -v r="$mr" -v t="$tope" 'BEGIN {exit !(r <= t)}'
}

estado=0
caso "first start (database created)" 1.5 si || estado=1
caso "start with the database present" 1.3 no || estado=1
llenaMillon
caso "start with 1,000,000 orders" 1.3 no || estado=1
primeraDelDia 1.5 || estado=1
exit $estado
