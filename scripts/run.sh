#!/usr/bin/env bash
# Builds the programs of the suite (not the tests) and starts the host stand-in
# and every accessory that has been built, under Wine in the prefix
# build/run-prefix. On $DISPLAY when there is one, until Ctrl+C; otherwise on a
# private display, where it opens a wib, leaves a screenshot of the desktop and
# stops everything again.
set -euo pipefail
source "$(dirname "$0")/common.sh"

ensure_packages
build_programs

export WINEPREFIX="${WINEPREFIX:-$BUILD/run-prefix}"
private=0
if [ -z "${DISPLAY:-}" ]; then
    private=1
    start_private_display
fi
prepare_prefix

BIN="$BUILD/bin"
STOP="WINEPREFIX=$WINEPREFIX /usr/lib/wine/wineserver -k"
WIB_X=72 WIB_Y=216

# What is started, in this order: program|arguments|what it is. Those not built yet are left out.
PROGRAMS=(
    "kiv.exe||the desktop host stand-in: trash, container and no-drop windows; its menu sends the host's requests"
    "mulp.exe||the host's companion stand-in: installs the keyboard and shell hooks and logs what they send"
    "tallo.exe||the resource meter"
    "horlo.exe||the decimal-time clock (right-click it for its options)"
    "memla.exe||the notes pad"
    "zindle.exe||the launcher buttons (those stored come back; a first run has none)"
    "wibs.exe|-x $WIB_X -y $WIB_Y c:\\windows|a file manager window (a wib), as its icon form at $WIB_X,$WIB_Y"
    "vasklogo.exe|30|the logo splash, for 30 seconds"
)

started=0
for entry in "${PROGRAMS[@]}"; do
    IFS='|' read -r exe args what <<<"$entry"
    [ -f "$BIN/$exe" ] || continue
    read -ra words <<<"$args"
    "$WINE" "$BIN/$exe" "${words[@]}" &
    echo "Started ${exe%.exe}: $what"
    started=$((started + 1))
    # The host first: a wib will not start without it.
    if [ "$exe" = kiv.exe ]; then sleep 3; else sleep 1; fi
done
echo "$started programs run in the Wine prefix $WINEPREFIX."

if [ "$private" = 1 ]; then
    # Open the wib as a user would, with a right click on its icon form, so that the
    # picture shows a folder listed beside the other programs.
    sleep 2
    xdotool mousemove $((WIB_X + 18)) $((WIB_Y + 12)) click 3
    sleep 3
    shot="$BUILD/desktop.png"
    import -window root "$shot"
    echo "Screenshot of the desktop: $shot"
    stop_wine
    stop_private_display
    echo "All stopped."
else
    cat <<EOF
The suite runs on $DISPLAY. To use it:
  - open the wib: double-click (or right-click) its small grey "C" icon at $WIB_X,$WIB_Y;
    in the open wib, a double-click enters a folder or opens a file, the arrow keys,
    Space and Enter do the same from the keyboard, and the button bar's first button
    opens another wib; the minimise box shuts it to its icon again;
  - drag the icon form with Ctrl and the left button, or with the middle button;
  - right-click the clock for its options; double-click the meter to hide its caption.
End the suite with Ctrl+C here, or from another shell with:
  $STOP
EOF
    trap 'echo; echo "Stopping the suite."; stop_wine; exit 0' INT TERM
    wait
fi
