#!/usr/bin/env bash
# Listing benchmark under Wine, in a prefix of its own:
#   bash wibs/core/bench/run_bench.sh [count] [build folder]
# count defaults to 100000, the build folder to $SUITE_BUILD_DIR or build/.
# The files are made here rather than by the exe: Wine checks every new name
# against the whole folder, so creating 100,000 files through it takes half an hour.
set -euo pipefail
count=${1:-100000}
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=${2:-${SUITE_BUILD_DIR:-$root/build}}
work=${WIBS_BENCH_DIR:-/tmp/wibs-bench}
files="$work/files-$count"

mkdir -p "$files"
if [ "$(find "$files" -maxdepth 1 -type f | wc -l)" -ne "$count" ]; then
    find "$files" -maxdepth 1 -type f -delete
    ext=(txt exe c h doc bin "")
    (
        cd "$files"
        for ((i = 0; i < count; i++)); do
            e=${ext[i % 7]}
            printf 'F%08X%s\n' $(((i * 2654435761) & 0xFFFFFFFF)) "${e:+.$e}"
        done | xargs touch
    )
fi

export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv,winepulse.drv="
/usr/lib/wine/wine64 "$build/bin/wibs_bench.exe" "$count" "Z:${files//\//\\}"
/usr/lib/wine/wineserver -k 2>/dev/null || true
