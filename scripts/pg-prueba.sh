#!/usr/bin/env bash
# A throw-away PostgreSQL 15 server for the test runs, reached only through a socket in its
# own folder (no TCP port), trust authentication for the role "opharina".
#   pg-prueba.sh inicia <carpeta> [opharina]   initdb into <carpeta>/datos, start, wait until it
#       answers; with the program, also the template database molino_plantilla made by its
#       --crear-base
#   pg-prueba.sh detiene <carpeta>  stop it and remove the folder
# Run as root, the server runs as "nobody" (PostgreSQL refuses to run as root).
set -euo pipefail
bin=/usr/lib/postgresql/15/bin
accion=${1:?inicia|detiene}
carpeta=${2:?carpeta}

como() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi
}

case "$accion" in
  inicia)
    if [ ! -x "$bin/initdb" ]; then
      echo "pg-prueba: falta PostgreSQL 15 ($bin); instálelo con scripts/deps.sh" >&2
      exit 1
    fi
    # A server left by an interrupted run would go on under the new folder until it noticed.
    if [ -f "$carpeta/datos/postmaster.pid" ]; then como "$bin/pg_ctl" -D "$carpeta/datos" -m immediate -w stop >/dev/null 2>&1 || true; fi
    rm -rf "$carpeta"
    mkdir -p "$carpeta"
    [ "$(id -u)" -eq 0 ] && chown nobody "$carpeta"
    como "$bin/initdb" -D "$carpeta/datos" -U opharina --auth=trust -E UTF8 --locale=C.UTF-8 >"$carpeta/initdb.log" 2>&1 ||
      { cat "$carpeta/initdb.log" >&2; exit 1; }
    como "$bin/pg_ctl" -D "$carpeta/datos" -l "$carpeta/servidor.log" -w -t 60 \
      -o "-k $carpeta -c listen_addresses='' -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
      start >/dev/null || { cat "$carpeta/servidor.log" >&2; exit 1; }
    if [ -n "${3:-}" ]; then
      "$bin/psql" -h "$carpeta" -U opharina -d postgres -qc "CREATE DATABASE molino_plantilla" >/dev/null
      "$3" --crear-base "@Motor=PostgreSQL;@Server=$carpeta;@DbName=molino_plantilla;@Usuario=opharina;"
      "$bin/psql" -h "$carpeta" -U opharina -d postgres -qc \
        "ALTER DATABASE molino_plantilla WITH IS_TEMPLATE true ALLOW_CONNECTIONS false" >/dev/null
    fi
    ;;
  detiene)
    if [ -d "$carpeta/datos" ]; then como "$bin/pg_ctl" -D "$carpeta/datos" -m immediate -w stop >/dev/null || true; fi
    rm -rf "$carpeta"
    ;;
  *)
    echo "pg-prueba: acción desconocida $accion" >&2
    exit 2
    ;;
esac
