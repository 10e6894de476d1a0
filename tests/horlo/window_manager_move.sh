#!/usr/bin/env bash
# The captioned clock moved by the window manager, as a user drags it by the
# title bar the window manager draws, keeps the new place: its settings hold it.
# Needs the X display and Wine prefix the test run provides; skips (77) without
# python3 or xwininfo. Usage: window_manager_move.sh <horlo.exe>
set -u
HORLO=$1
WINE=/usr/lib/wine/wine64
HERE=$(cd "$(dirname "$0")" && pwd)
INI="$WINEPREFIX/drive_c/windows/horlo.ini"
command -v python3 >/dev/null && command -v xwininfo >/dev/null || exit 77

# Polls a condition for up to ten seconds.
wait_for() {
    for _ in $(seq 100); do
        eval "$1" && return 0
        sleep 0.1
    done
    return 1
}
clock_id() { xwininfo -root -tree | awk '/"Horlo": \("horlo.exe"/ {print $1; exit}'; }
clock_at() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'; }
fail() { echo "FAILED: $*"; cat "$INI" 2>/dev/null; rm -f "$INI"; exit 1; }

printf '[Options]\r\nShow caption=1\r\nPos left=100\r\nPos top=100\r\n' >"$INI"
"$WINE" "$HORLO" &
pid=$!
wait_for '[ -n "$(clock_id)" ]' || fail "no clock window"
id=$(clock_id)
before=$(clock_at "$id")
python3 "$HERE/wm_request.py" "$id" move 400 300 || fail "could not ask the window manager"
wait_for '[ "$(clock_at "$id")" != "$before" ]' || fail "the window manager did not move it"
python3 "$HERE/wm_request.py" "$id" close
wait_for '! kill -0 $pid 2>/dev/null' || { kill $pid; fail "the clock did not close"; }

left=$(sed -n 's/^Pos left=\([-0-9]*\).*/\1/p' "$INI")
top=$(sed -n 's/^Pos top=\([-0-9]*\).*/\1/p' "$INI")
rm -f "$INI"
# The frame the window manager draws may sit a few pixels off the clock's own.
[ "${left:-0}" -ge 390 ] && [ "${left:-0}" -le 410 ] && [ "${top:-0}" -ge 290 ] && [ "${top:-0}" -le 310 ] ||
    fail "saved at $left,$top instead of about 400,300"
echo "saved at $left,$top"
