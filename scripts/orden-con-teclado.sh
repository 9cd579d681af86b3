# Sourced by the scripts that drive the order window on an X display with xdotool (scripts/
# paseo.sh, the installed program's test): keys to the window that has the X focus.
tecla() { for t in "$@"; do xdotool key --delay 50 "$t"; sleep 0.25; done; }
escribe() { xdotool type --delay 40 "$1"; sleep 0.2; }

# A new order typed from the start-up window: the proposed identification, a day, flour type
# 000 and 30000 kg for clients C0001 and C0003 (15000 each), wheat Candeal as proposed, three
# silos of 10000 and the fourth as proposed, and the observations given. Not saved.
teclea_orden_nueva() {
    tecla Return Return Return # LETRA (new order), FECHA, day of milling
    escribe 000
    tecla Return
    escribe 30000
    tecla Return # to the grid
    escribe C0001
    tecla Return
    escribe 15000
    tecla Return
    escribe C0003
    tecla Return
    escribe 15000
    tecla Return Tab Tab Tab Tab Return # the empty rows' cells, out of the grid, day of mixing
    escribe Candeal
    tecla Return Return # wheat type, proposed wheat quantity
    for _ in 1 2 3; do
        escribe 10000
        tecla Return
    done
    tecla Return Return Return Return Return # silo 4 as proposed, percentages as shown
    escribe "$1"
}
