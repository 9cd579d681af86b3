#!/usr/bin/env bash
# Writes the manual page: the description, options and arguments are the program's own --help,
# set in roff; the other sections come from the template.
# Usage: pagina-manual.sh PROGRAMA PLANTILLA SALIDA VERSION FECHA
set -euo pipefail
programa=$1 plantilla=$2 salida=$3 version=$4 fecha=$5

ayuda=$(ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen "$programa" --help)
[[ "$ayuda" == *$'\nOptions:\n'* ]] || { echo "pagina-manual: --help sin opciones" >&2; exit 1; }

cuerpo=$(awk '
    function esc(t) {
        gsub(/\\/, "\\e", t)
        if (t ~ /^[.\047]/) t = "\\&" t
        return t
    }
    # "-h, --help" or "--pdf <ARCHIVO>" in bold, with their values in italics.
    function nombres(t,    partes, n, i, r, p, valor) {
        n = split(t, partes, /, /)
        r = ""
        for (i = 1; i <= n; i++) {
            p = partes[i]; valor = ""
            if (match(p, / <[^>]*>$/)) { valor = substr(p, RSTART + 1); p = substr(p, 1, RSTART - 1) }
            gsub(/-/, "\\-", p)
            r = r (i > 1 ? ", " : "") "\\fB" p "\\fR" (valor != "" ? " \\fI" valor "\\fR" : "")
        }
        return r
    }
    NR == 1 && /^Usage:/ { next }
    /^Options:$/   { cierra(); print ".SH OPCIONES"; zona = "opciones"; next }
    /^Arguments:$/ { print ".SH ARGUMENTOS"; zona = "argumentos"; next }
    function cierra() { if (fijo) { print ".fi"; fijo = 0 } }
    zona == "" {
        if (!empezo) { print ".SH DESCRIPCIÓN"; empezo = 1 }
        if ($0 == "") { cierra(); aparte = 1; next }
        if (aparte) { print ".PP"; aparte = 0 }
        if ($0 ~ /^ /) { if (!fijo) { print ".nf"; fijo = 1 } }
        else cierra()
        print esc($0)
        next
    }
    $0 == "" { next }
    /^  [^ ]/ {
        linea = substr($0, 3)
        i = index(linea, "  ")
        nombre = linea; texto = ""
        if (i) { nombre = substr(linea, 1, i - 1); texto = substr(linea, i); sub(/^ +/, "", texto) }
        print ".TP"
        print (zona == "argumentos" ? "\\fI" nombre "\\fR" : nombres(nombre))
        if (texto != "") print esc(texto)
        next
    }
    { t = $0; sub(/^ +/, "", t); print esc(t) }
' <<< "$ayuda")

{
    while IFS= read -r linea; do
        if [[ "$linea" == "@AYUDA@" ]]; then
            printf '%s\n' "$cuerpo"
        else
            linea=${linea//@VERSION@/$version}
            printf '%s\n' "${linea//@FECHA@/$fecha}"
        fi
    done < "$plantilla"
} > "$salida.nuevo"
mv "$salida.nuevo" "$salida"
