#!/usr/bin/env bash
# File operation benchmark under Wine, in a prefix of its own:
#   bash wibs/core/bench/run_fileops_bench.sh [MiB of the large file] [build folder]
# The large file defaults to 1024 MiB, the build folder to $SUITE_BUILD_DIR or build/.
# Needs about three times the large file in free space; the files are kept for the next run.
set -euo pipefail
mib=${1:-1024}
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=${2:-${SUITE_BUILD_DIR:-$root/build}}
work=${WIBS_FILEOPS_BENCH_DIR:-/tmp/wibs-fileops-bench}
mkdir -p "$work/files"

export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv,winepulse.drv="
/usr/lib/wine/wine64 "$build/bin/wibs_fileops_bench.exe" "Z:${work//\//\\}\\files" "$mib"
/usr/lib/wine/wineserver -k 2>/dev/null || true
