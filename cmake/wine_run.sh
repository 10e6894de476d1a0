#!/usr/bin/env bash
# Runs a test program under Wine for CTest.
#
# Under load Wine now and then ends a program before the program has run:
# non-zero, with nothing printed at all (once in some 6,000 test starts here).
# Every test program prints before it does anything, so such an end is started
# once more, and says so. Anything that printed is a result and stands. The
# output is passed on as it comes, so that a test stopped at its time limit
# still shows how far it got.
set -u
WINE=${WINE_RUN_WINE:-/usr/lib/wine/wine64}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkfifo "$dir/out" "$dir/err"

run() {
    tee "$dir/out.txt" <"$dir/out" &
    local to=$!
    tee "$dir/err.txt" <"$dir/err" >&2 &
    local te=$!
    "$WINE" "$@" >"$dir/out" 2>"$dir/err"
    rc=$?
    wait "$to" "$te"
}

run "$@"
if [ "$rc" -ne 0 ] && [ ! -s "$dir/out.txt" ] && [ ! -s "$dir/err.txt" ]; then
    echo "wine_run: $1 ended with $rc before printing anything; started again" >&2
    run "$@"
fi
exit "$rc"
