#!/usr/bin/env bash
# A throw-away PostgreSQL 15 server for the test runs, reached only through a socket in its
# own folder (no TCP port), trust authentication for the role "opharina".
#   pg-prueba.sh inicia <carpeta> [opharina]   initdb into <carpeta>/datos, start, wait until it
#       answers; with the program, also the template database molino_plantilla made by its
#       --crear-base
#   pg-prueba.sh reinicia <carpeta>  restart it (a fast shutdown: sessions are ended)
#   pg-prueba.sh detiene <carpeta>  stop it and remove the folder
# PG_PRUEBA_PUERTO names the socket's port (5432), PG_PRUEBA_ADMIN the superuser ("opharina");
# with PG_PRUEBA_CLAVES=1 only the superuser enters without a password, every other role with
# its own (scram-sha-256), as on a mill's server.
# Run as root, the server runs as "nobody" (PostgreSQL refuses to run as root).
set -euo pipefail
bin=/usr/lib/postgresql/15/bin
accion=${1:?inicia|reinicia|detiene}
carpeta=${2:?carpeta}
puerto=${PG_PRUEBA_PUERTO:-5432}
admin=${PG_PRUEBA_ADMIN:-opharina}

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
    como "$bin/initdb" -D "$carpeta/datos" -U "$admin" --auth=trust -E UTF8 --locale=C.UTF-8 >"$carpeta/initdb.log" 2>&1 ||
      { cat "$carpeta/initdb.log" >&2; exit 1; }
    if [ "${PG_PRUEBA_CLAVES:-0}" = 1 ]; then
      printf 'local all %s trust\nlocal all all scram-sha-256\n' "$admin" | como tee "$carpeta/datos/pg_hba.conf" >/dev/null
    fi
    # The test runs need no durability; a benchmark's own server keeps PostgreSQL's defaults
    # (OPHARINA_PG_DURADERO=1: fsync, synchronous commit and full pages on).
    rapido="-c fsync=off -c synchronous_commit=off -c full_page_writes=off"
    [ "${OPHARINA_PG_DURADERO:-0}" = 1 ] && rapido=""
    como "$bin/pg_ctl" -D "$carpeta/datos" -l "$carpeta/servidor.log" -w -t 60 \
      -o "-k $carpeta -p $puerto -c listen_addresses='' $rapido -c max_connections=200" \
      start >/dev/null || { cat "$carpeta/servidor.log" >&2; exit 1; }
    if [ -n "${3:-}" ]; then
      "$bin/psql" -h "$carpeta" -p "$puerto" -U "$admin" -d postgres -qc "CREATE DATABASE molino_plantilla" >/dev/null
      "$3" --crear-base "@Motor=PostgreSQL;@Server=$carpeta:$puerto;@DbName=molino_plantilla;@Usuario=$admin;"
      "$bin/psql" -h "$carpeta" -p "$puerto" -U "$admin" -d postgres -qc \
        "ALTER DATABASE molino_plantilla WITH IS_TEMPLATE true ALLOW_CONNECTIONS false" >/dev/null
    fi
    ;;
  reinicia)
    como "$bin/pg_ctl" -D "$carpeta/datos" -l "$carpeta/servidor.log" -m fast -w -t 60 restart >/dev/null || { cat "$carpeta/servidor.log" >&2; exit 1; }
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
