#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it: lintian without errors, every
# installed file inside and nothing outside /usr, its dependencies real packages, no maintainer
# scripts; and, installed and purged with dpkg in a throw-away root, a user's database, daily
# copies and catalogue are left as they were.
# Usage: packaging/revisa-paquete.sh BUILD_DIR
set -euo pipefail
construccion=$(cd "$1" && pwd)
id=ar.molino.opharina

falla() { echo "FALLA: $*" >&2; exit 1; }

cd "$construccion"
rm -f opharina_*.deb
cpack -G DEB > cpack.log 2>&1 || { cat cpack.log; falla "cpack -G DEB"; }
paquete=$(ls opharina_*.deb)
echo "paquete: $construccion/$paquete"

# Errors fail; warnings and notes are shown.
lintian --fail-on error --display-info "$paquete"

contenido=$(dpkg-deb --contents "$paquete" | awk '{ print $NF }' | sed 's|^\./|/|')
esperados=(
    /usr/bin/opharina
    /usr/share/opharina/opharina.ini
    /usr/share/applications/$id.desktop
    /usr/share/metainfo/$id.metainfo.xml
    /usr/share/icons/hicolor/48x48/apps/$id.png
    /usr/share/icons/hicolor/128x128/apps/$id.png
    /usr/share/icons/hicolor/scalable/apps/$id.svg
    /usr/share/man/man1/opharina.1.gz
    /usr/share/doc/opharina/copyright
    /usr/share/doc/opharina/changelog.gz
)
# The collation extension ships while the build makes it.
[[ -f src/app/opharina_sqlite.so ]] && esperados+=(/usr/lib/opharina/extensiones/opharina_sqlite.so)
for f in "${esperados[@]}"; do
    grep -qxF "$f" <<< "$contenido" || falla "el paquete no tiene $f"
done
fuera=$(grep -v '^/usr/' <<< "$contenido" | grep -vx '/' || true)
[[ -z "$fuera" ]] || falla "el paquete instala fuera de /usr: $fuera"

# Nothing runs at install or removal, so nothing can touch a user's folder.
control=$(dpkg-deb --ctrl-tarfile "$paquete" | tar -t | sed 's|^\./||' | grep -v '^$' | sort | tr '\n' ' ')
[[ "$control" == "control md5sums " ]] || falla "el paquete trae más que control y md5sums: $control"

# Every package it names exists: this machine, which runs the tests, has each installed.
for campo in Depends Recommends; do
    for nombre in $(dpkg-deb -f "$paquete" "$campo" | tr ',' '\n' | sed 's/(.*)//; s/|.*//' | tr -d ' '); do
        dpkg-query -W -f='${Status}' "$nombre" 2> /dev/null | grep -q 'install ok installed' ||
            falla "$campo nombra $nombre, que no está instalado aquí"
    done
done

# Installed and purged in a root of its own, beside a user's files.
raiz=$(mktemp -d /tmp/opharina-dpkg.XXXXXX)
trap 'rm -rf "$raiz"' EXIT
mkdir -p "$raiz/var/lib/dpkg/info" "$raiz/var/lib/dpkg/updates" "$raiz/var/lib/dpkg/triggers"
touch "$raiz/var/lib/dpkg/status" "$raiz/var/lib/dpkg/available"
datos=$raiz/home/operador/.local/share/Molino/opharina
configuracion=$raiz/home/operador/.config/Molino/opharina
mkdir -p "$datos/respaldos" "$configuracion"
head -c 65536 /dev/urandom > "$datos/molino.db"
head -c 65536 /dev/urandom > "$datos/respaldos/molino-2026-12-12.db"
head -c 4808 /dev/urandom > "$configuracion/consultas.crv"
huellas() { (cd "$raiz/home" && find . -type f -exec sha256sum {} + | sort); }
antes=$(huellas)
dpkg --root="$raiz" --force-depends --force-not-root -i "$paquete" > "$raiz/dpkg.log" 2>&1 ||
    { cat "$raiz/dpkg.log"; falla "dpkg -i en la raíz de prueba"; }
[[ -x "$raiz/usr/bin/opharina" ]] || falla "dpkg no instaló el programa"
dpkg --root="$raiz" --purge opharina >> "$raiz/dpkg.log" 2>&1 ||
    { cat "$raiz/dpkg.log"; falla "dpkg --purge en la raíz de prueba"; }
[[ ! -e "$raiz/usr/bin/opharina" ]] || falla "el programa quedó después de la purga"
[[ "$(huellas)" == "$antes" ]] || falla "la purga cambió los archivos del usuario"
echo "paquete revisado: lintian sin errores, ${#esperados[@]} archivos, sin guiones; la purga no toca al usuario"
