#!/usr/bin/env bash
# The program as a mill installs it: `cmake --install` into a staging root that is then made
# read-only, started by an ordinary user (nobody, when the test runs as root) with an empty home
# on a virtual X display. The user types an order with the keyboard and saves it, as in the menu's
# program; a second start makes the day's copy. The look-up catalogue, the database and its copy
# land in the user's folders, nothing under the prefix changes, and nothing is said at start.
# The installed menu entry and metadata pass their validators.
# Usage: instalada.sh BUILD_DIR
set -euo pipefail
construccion=$1
id=ar.molino.opharina

falla() { echo "FALLA: $*" >&2; exit 1; }
for herramienta in Xvfb xdotool sqlite3 desktop-file-validate appstreamcli file; do
    command -v "$herramienta" > /dev/null || falla "falta $herramienta (scripts/deps.sh lo instala)"
done

trabajo=$(mktemp -d /tmp/opharina-instalada.XXXXXX)
xvfb=""
termina() {
    [[ -n "$xvfb" ]] && kill "$xvfb" 2> /dev/null
    chmod -R u+w "$trabajo" 2> /dev/null || true
    rm -rf "$trabajo"
}
trap termina EXIT
chmod 755 "$trabajo"
raiz=$trabajo/raiz
prefijo=$raiz/usr
cmake --install "$construccion" --prefix "$prefijo" > "$trabajo/instalacion.log"
programa=$prefijo/bin/opharina

# What ships is there, and the menu entry and metadata are valid as installed.
for f in bin/opharina share/opharina/opharina.ini share/applications/$id.desktop \
    share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg \
    share/man/man1/opharina.1.gz share/doc/opharina/copyright share/doc/opharina/changelog.gz; do
    [[ -f "$prefijo/$f" ]] || falla "no se instaló $f"
done
for lado in 48 128; do
    file "$prefijo/share/icons/hicolor/${lado}x${lado}/apps/$id.png" | grep -q "PNG image data, $lado x $lado" ||
        falla "el icono de $lado px no es un PNG de $lado x $lado"
done
desktop-file-validate "$prefijo/share/applications/$id.desktop" || falla "desktop-file-validate"
appstreamcli validate --no-net "$prefijo/share/metainfo/$id.metainfo.xml" || falla "appstreamcli validate"

# Read-only from here on; its listing (names, sizes, times, modes) must not change.
chmod -R a-w "$raiz"
listado() { find "$raiz" -printf '%p %s %T@ %m\n' | sort; }
antes=$(listado)

# An ordinary user with an empty home and nothing of this environment.
casa=$trabajo/casa
sesion=$trabajo/sesion
mkdir -m 700 "$casa" "$sesion"
if [[ $(id -u) -eq 0 ]]; then
    chown nobody: "$casa" "$sesion"
    como=(runuser -u nobody --)
else
    como=()
fi
usuario() {
    "${como[@]}" env -i HOME="$casa" XDG_RUNTIME_DIR="$sesion" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@"
}

# The program's window on a display of its own; any local client may use it.
exec 3> "$trabajo/pantalla"
Xvfb -displayfd 3 -nolisten tcp -ac -screen 0 1366x768x24 > "$trabajo/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do [[ -s "$trabajo/pantalla" ]] && break; sleep 0.1; done
[[ -s "$trabajo/pantalla" ]] || falla "Xvfb no arrancó: $(cat "$trabajo/xvfb.log")"
export DISPLAY=:$(cat "$trabajo/pantalla")

usuario DISPLAY="$DISPLAY" "$programa" > "$trabajo/salida" 2>&1 &
pid=$!
ventana=""
for _ in $(seq 300); do
    ventana=$(xdotool search --name "Carga de Orden" 2> /dev/null | head -1 || true)
    [[ -n "$ventana" ]] && break
    kill -0 "$pid" 2> /dev/null || falla "el programa terminó al arrancar: $(cat "$trabajo/salida")"
    sleep 0.2
done
[[ -n "$ventana" ]] || { kill "$pid"; falla "la ventana no apareció: $(cat "$trabajo/salida")"; }
xdotool windowfocus --sync "$ventana"
sleep 1
# A new order typed with the keyboard, saved with Ctrl+S; Ctrl+Q closes the window.
source "$(dirname "$0")/../../scripts/orden-con-teclado.sh"
teclea_orden_nueva "Instalada y grabada"
tecla ctrl+s
sleep 1
tecla ctrl+q
for _ in $(seq 100); do kill -0 "$pid" 2> /dev/null || break; sleep 0.2; done
if kill -0 "$pid" 2> /dev/null; then
    kill "$pid"
    falla "el programa no se cerró con Ctrl+Q (¿un mensaje en pantalla?): $(cat "$trabajo/salida")"
fi
estado=0
wait "$pid" || estado=$?
[[ $estado -eq 0 ]] || falla "el programa terminó con $estado: $(cat "$trabajo/salida")"
[[ ! -s "$trabajo/salida" ]] || falla "el arranque no fue silencioso: $(cat "$trabajo/salida")"

datos=$casa/.local/share/Molino/opharina
consultas=$casa/.config/Molino/opharina/consultas.crv
[[ -f "$consultas" ]] || falla "no se creó $consultas: $(find "$casa" -type f)"
[[ $(stat -c %s "$consultas") -eq $((4 * 1202)) ]] || falla "consultas.crv no tiene 4 registros de 1202 bytes"
[[ -f "$datos/molino.db" ]] || falla "no se creó la base en $datos"
# Read as any tool reads the file; rows filtered here, not by a comparison of its columns.
guardada=$(sqlite3 -readonly -separator ' ' "$datos/molino.db" \
    "SELECT IdOrden, trim(CliDestino1), trim(CliDestino2), Observaciones FROM V_MV_OPHarina" |
    grep ' Instalada y grabada$' || true)
[[ "$guardada" == "000300000042X C0001 C0003 Instalada y grabada" ]] ||
    falla "la orden tecleada no quedó grabada: '$guardada'"

# A later start of the day copies the database beside it, in the user's folder.
usuario QT_QPA_PLATFORM=offscreen OPHARINA_SALIR_AL_MOSTRAR=1 "$programa" > "$trabajo/salida" 2>&1 ||
    falla "el segundo arranque falló: $(cat "$trabajo/salida")"
[[ ! -s "$trabajo/salida" ]] || falla "el segundo arranque no fue silencioso: $(cat "$trabajo/salida")"
ls "$datos"/respaldos/molino-*.db > /dev/null 2>&1 || falla "no hay copia del día en $datos/respaldos"

[[ "$(listado)" == "$antes" ]] || falla "cambió algo bajo el prefijo: $(diff <(echo "$antes") <(listado))"

# A catalogue the administrator puts among the program's files is everyone's: another user
# starting then gets none of their own.
chmod u+w "$prefijo/share/opharina"
printf '%-1200s\r\n' COMUN > "$prefijo/share/opharina/consultas.crv"
chmod a-w "$prefijo/share/opharina" "$prefijo/share/opharina/consultas.crv"
antes=$(listado)
casa=$trabajo/otra-casa
mkdir -m 700 "$casa"
[[ $(id -u) -eq 0 ]] && chown nobody: "$casa"
usuario QT_QPA_PLATFORM=offscreen OPHARINA_SALIR_AL_MOSTRAR=1 "$programa" \
    "@DbName=$casa/molino.db;" > "$trabajo/salida" 2>&1 || falla "el arranque de otro usuario falló: $(cat "$trabajo/salida")"
[[ ! -s "$trabajo/salida" ]] || falla "el arranque de otro usuario no fue silencioso: $(cat "$trabajo/salida")"
[[ ! -e "$casa/.config/Molino/opharina/consultas.crv" ]] ||
    falla "con un consultas.crv en share/opharina se creó otro en la carpeta del usuario"
[[ "$(listado)" == "$antes" ]] || falla "cambió algo bajo el prefijo: $(diff <(echo "$antes") <(listado))"
echo "instalada: orden grabada, $consultas creado, nada escrito bajo $prefijo"
