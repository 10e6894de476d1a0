#!/usr/bin/env bash
# Builds the suite and runs every test headless under Wine, in a scratch
# prefix on a private X display, both removed afterwards. Without arguments
# it first gives every fuzz target a short run (scripts/fuzz.sh).
set -euo pipefail
source "$(dirname "$0")/common.sh"

ensure_packages
build_suite

status=0
# A full run also runs every fuzz target briefly where clang is (CI installs it).
if [ $# -eq 0 ]; then
    if [ -n "${CI:-}" ] || command -v clang++-14 >/dev/null; then
        bash "$ROOT/scripts/fuzz.sh" || status=$?
    else
        echo "Fuzz targets not run: clang++-14 is not installed (bash scripts/fuzz.sh installs it and runs them)."
    fi
fi

export WINEPREFIX=$(mktemp -d /tmp/kivsuite-prefix.XXXXXX)
SCRATCH=$(mktemp -d /tmp/kivsuite-drive.XXXXXX)
SHOTS="$BUILD/screenshots"
mkdir -p "$SHOTS"
export SUITE_SHOT_DIR=$(winpath "$SHOTS")
export SUITE_SCRATCH_DRIVE=q

cleanup() {
    stop_wine
    stop_private_display
    rm -rf "$WINEPREFIX" "$SCRATCH"
}
trap cleanup EXIT

start_private_display
prepare_prefix "q:=$SCRATCH"
# The harness runs only where it finds this: it deletes INI files of the prefix.
touch "$WINEPREFIX/drive_c/windows/kivsuite-scratch-prefix"
# .txt files open with notepad only with this association.
"$WINE" reg add 'HKCR\.txt' /ve /d txtfile /f >/dev/null 2>&1 || true
# The desktop, started here with no pipe of CTest's and held for the whole run
# (tests/support/desktop_keeper.cpp says why).
READY="$WINEPREFIX/desktop-ready"
"$WINE" "$BUILD/tests/desktop_keeper.exe" "$(winpath "$READY")" </dev/null >/dev/null 2>&1 &
for _ in $(seq 600); do
    [ -e "$READY" ] && break
    sleep 0.1
done
[ -e "$READY" ] || echo "The desktop keeper did not start: a test may wait on a desktop started again." >&2

# The desktop tests run one at a time whatever the level; more than a few slots
# only add load that slows them down, and nproc counts cores a CPU quota may not give.
JOBS=${CTEST_PARALLEL_LEVEL:-$(nproc)}
[ "$JOBS" -gt 4 ] && JOBS=4
(cd "$BUILD" && ctest --output-on-failure -j"$JOBS" "$@") || status=$?

# Screenshots as PNG for people to look at.
for bmp in "$SHOTS"/*.bmp; do
    [ -e "$bmp" ] || continue
    convert "$bmp" "${bmp%.bmp}.png" && rm -f "$bmp"
done
exit $status
