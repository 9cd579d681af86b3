#!/usr/bin/env bash
# PostgreSQL figures on a throw-away server of their own with PostgreSQL's durable defaults
# (fsync, synchronous commit and full pages on, unlike the test runs' server): the pairs, the
# station runs and stock posting.
#   bash bench/servidor/pg.sh <build folder>
set -euo pipefail
build=${1:-build-test}
carpeta=/tmp/opharina-pg-banco
raiz="$(dirname "$0")/../.."
psql=/usr/lib/postgresql/15/bin/psql
OPHARINA_PG_DURADERO=1 bash "$raiz/scripts/pg-prueba.sh" inicia "$carpeta" "$build/src/app/opharina"
"$psql" -h "$carpeta" -U opharina -d postgres -Atc "SHOW fsync" | sed 's/^/fsync: /' 
trap 'bash "$raiz/scripts/pg-prueba.sh" detiene "$carpeta"' EXIT
for b in banco1 banco2 banco_stock; do
  "$psql" -h "$carpeta" -U opharina -d postgres -qc "CREATE DATABASE $b TEMPLATE molino_plantilla"
done
"$build/bench/servidor/bench_servidor" "$carpeta" banco1 pares 500
"$build/bench/servidor/bench_servidor" "$carpeta" banco2 estaciones 5 10
"$build/bench/stock/bench_stock" 7 "$carpeta" banco_stock
