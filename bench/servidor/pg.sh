#!/usr/bin/env bash
# PostgreSQL figures: a throw-away server, then the pairs and the station runs.
#   bash bench/servidor/pg.sh <build folder>
set -euo pipefail
build=${1:-build-test}
carpeta=/tmp/opharina-pg-banco
raiz="$(dirname "$0")/../.."
bash "$raiz/scripts/pg-prueba.sh" inicia "$carpeta" "$build/src/app/opharina"
trap 'bash "$raiz/scripts/pg-prueba.sh" detiene "$carpeta"' EXIT
psql=/usr/lib/postgresql/15/bin/psql
for b in banco1 banco2; do
  "$psql" -h "$carpeta" -U opharina -d postgres -qc "CREATE DATABASE $b TEMPLATE molino_plantilla"
done
"$build/bench/servidor/bench_servidor" "$carpeta" banco1 pares 500
"$build/bench/servidor/bench_servidor" "$carpeta" banco2 estaciones 5 10
