#!/usr/bin/env bash
# Builds the suite and runs every test headless under Wine, in a scratch
# prefix on a private X display, both removed afterwards.
set -euo pipefail
source "$(dirname "$0")/common.sh"

ensure_packages
build_suite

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

status=0
(cd "$BUILD" && ctest --output-on-failure -j"$(nproc)" "$@") || status=$?

# Screenshots as PNG for people to look at.
for bmp in "$SHOTS"/*.bmp; do
    [ -e "$bmp" ] || continue
    convert "$bmp" "${bmp%.bmp}.png" && rm -f "$bmp"
done
exit $status
