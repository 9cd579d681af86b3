#!/usr/bin/env bash
# The manual page says what the program's --help says: every line of the help (its description,
# each option's names and text, the arguments) reads in the page as groff sets it, and every
# option the page lists is one the program has. The page is set without hyphenation on one very
# long line per paragraph, so a help line is found whole once runs of blanks are made one.
# Usage: manual-al-dia.sh PROGRAMA PAGINA(.gz)
set -euo pipefail
programa=$1 pagina=$2

falla() { echo "FALLA: $*" >&2; exit 1; }
command -v groff > /dev/null || falla "falta groff"
una() { tr -s ' \n' '  '; }

ayuda=$(ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen "$programa" --help)
errores=$(mktemp)
trap 'rm -f "$errores"' EXIT
# Qt's help and the page's roff are UTF-8: preconv (-k) reads it, -Tutf8 writes it.
texto=$(gzip -dcf "$pagina" | groff -k -man -Tutf8 -rLL=5000n -rHY=0 -P-cbou -ww 2> "$errores")
[[ ! -s "$errores" ]] || falla "groff se queja de la página: $(cat "$errores")"
plano=" $(una <<< "$texto") "

faltan=()
seccion=""
while IFS= read -r linea; do
    case "$linea" in
        Usage:*) continue ;;
        Options: | Arguments:) seccion=$linea; continue ;;
        "") continue ;;
    esac
    if [[ -n "$seccion" && "$linea" =~ ^\ \ ([^ ].*[^ ])\ \ +(.*)$ ]]; then
        partes=("${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}") # the names, then the text
    else
        partes=("$linea")
    fi
    for parte in "${partes[@]}"; do
        parte=$(una <<< "$parte")
        parte=${parte# }
        parte=${parte% }
        [[ "$plano" == *" $parte"* ]] || faltan+=("$parte")
    done
done <<< "$ayuda"
((${#faltan[@]} == 0)) || falla "la página no dice lo que dice --help:$(printf '\n  %s' "${faltan[@]}")"

# The other way round: each option listed under OPCIONES exists in --help.
opciones=$(sed -n '/^OPCIONES$/,/^[A-ZÁÉÍÓÚ]/p' <<< "$texto" | grep -E '^ +-' | sed 's/^ *//')
[[ -n "$opciones" ]] || falla "la página no lista opciones"
while IFS= read -r opcion; do
    grep -qF -- "  $opcion  " <<< "$ayuda" || falla "la página lista \"$opcion\", que --help no tiene"
done <<< "$opciones"
echo "manual al día: $(wc -l <<< "$opciones") opciones"
