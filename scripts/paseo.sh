#!/usr/bin/env bash
# A walk through the order window on a virtual X display, keys only, with a screenshot at each
# step: a new order typed and saved, loaded again, modified, annulled, shown annulled, printed.
# Usage: scripts/paseo.sh [PROGRAM] [FOLDER]  (defaults: build-test's program, /tmp/paseo)
# Look at the screenshots afterwards; the script checks only that the window came up.
set -euo pipefail
cd "$(dirname "$0")/.."
programa=${1:-build-test/src/app/opharina}
carpeta=${2:-/tmp/paseo}
if [[ -z "${PASEO_EN_X:-}" ]]; then
    mkdir -p "$carpeta"
    rm -f "$carpeta"/*.png "$carpeta"/molino.db*
    export PASEO_EN_X=1
    exec xvfb-run -a -s "-screen 0 1366x768x24" "$0" "$programa" "$carpeta"
fi

"$programa" "@DbName=$carpeta/molino.db;" > "$carpeta/programa.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
ventana=""
for _ in $(seq 50); do
    ventana=$(xdotool search --name "Carga de Orden" 2>/dev/null | head -1 || true)
    [[ -n "$ventana" ]] && break
    sleep 0.2
done
[[ -n "$ventana" ]] || { echo "la ventana no apareció" >&2; exit 1; }
sleep 1

n=0
foto() { # without a window manager the X focus is lost when a dialog closes: give it back
    sleep 0.5
    n=$((n + 1))
    import -window root "$(printf '%s/%02d-%s.png' "$carpeta" "$n" "$1")"
}
foco() { xdotool windowfocus --sync "$ventana"; sleep 0.2; }
source scripts/orden-con-teclado.sh

foco
foto inicio
teclea_orden_nueva "Paseo con teclado"
foto tecleada
tecla ctrl+s
foto grabada

tecla shift+Tab # LETRA to NUMERO
escribe 42
tecla Return Return
foto cargada
tecla shift+Tab shift+Tab shift+Tab shift+Tab # from FECHA round to Observaciones
escribe " (cambiada)"
tecla Return Return Return Return # round to LETRA: asks before discarding
foto pregunta-descarte
tecla Return # No, the default
foco
tecla ctrl+s
foto modificada

tecla shift+Tab
escribe 42
tecla Return Return
tecla ctrl+b
foto anular-1
tecla alt+s
foto anular-2
tecla alt+s
foto anulada-aviso
tecla Return
foco
tecla shift+Tab
escribe 42
tecla Return Return
foto anulada
tecla ctrl+p
sleep 2
foto reporte
