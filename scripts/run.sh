#!/usr/bin/env bash
# Builds the suite and starts the host stand-in and every accessory under
# Wine. On $DISPLAY when there is one; otherwise on a private display, where
# it leaves a screenshot of the desktop and stops everything again.
set -euo pipefail
source "$(dirname "$0")/common.sh"

ensure_packages
build_suite

export WINEPREFIX="${WINEPREFIX:-$BUILD/run-prefix}"
private=0
if [ -z "${DISPLAY:-}" ]; then
    private=1
    start_private_display
fi
prepare_prefix

BIN="$BUILD/bin"
# A first run lays the windows out side by side; later runs keep where the user put them.
WINDIR="$WINEPREFIX/drive_c/windows"
[ -f "$WINDIR/horlo.ini" ] || printf '[Options]\r\nPos left=240\r\nPos top=10\r\n' >"$WINDIR/horlo.ini"
"$WINE" "$BIN/kiv.exe" &
sleep 3
# Every accessory that has been built, each with a start that shows it.
declare -A ARGS=([wibs.exe]="-x 72 -y 216 c:\\" [vasklogo.exe]="30")
for exe in horlo.exe tallo.exe memla.exe zindle.exe wibs.exe vasklogo.exe; do
    [ -f "$BIN/$exe" ] || continue
    # shellcheck disable=SC2086
    "$WINE" "$BIN/$exe" ${ARGS[$exe]:-} &
    sleep 1
done
sleep 4

if [ "$private" = 1 ]; then
    shot="$BUILD/desktop.png"
    import -window root "$shot"
    echo "$shot"
    stop_wine
    stop_private_display
else
    echo "The suite runs on $DISPLAY; end it with: WINEPREFIX=$WINEPREFIX wineserver -k"
    wait
fi
