#!/usr/bin/env bash
# File operation and encryption benchmarks under Wine, in a prefix of their own:
#   bash wibs/core/bench/run_fileops_bench.sh [MiB of the large file] [build folder]
# The large file defaults to 1024 MiB, the build folder to $SUITE_BUILD_DIR or build/;
# the encrypted file is $WIBS_CRYPT_BENCH_MIB MiB (default 256).
# Needs about three times the large file in free space; the files are kept for the next run.
set -euo pipefail
mib=${1:-1024}
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=${2:-${SUITE_BUILD_DIR:-$root/build}}
work=${WIBS_FILEOPS_BENCH_DIR:-/tmp/wibs-fileops-bench}
mkdir -p "$work/files"

export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv,winepulse.drv="
/usr/lib/wine/wine64 "$build/bin/wibs_fileops_bench.exe" "Z:${work//\//\\}\\files" "$mib"
echo
/usr/lib/wine/wine64 "$build/bin/wibs_crypt_bench.exe" "Z:${work//\//\\}\\files" "${WIBS_CRYPT_BENCH_MIB:-256}"
/usr/lib/wine/wineserver -k 2>/dev/null || true
