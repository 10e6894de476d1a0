#!/usr/bin/env bash
# Every benchmark of the file manager and the meter, in one run, under Wine on a
# private X display and in a prefix of their own:
#   bash wibs/bench/run_bench.sh [rounds]
# rounds defaults to 7. Builds the suite first.
# The folders (1,000, 10,000 and 100,000 files, each with 100 directories, and a
# tree of 100,000 files in 2,000 directories for the find) are made here rather
# than by an exe: Wine checks every new name against the whole
# folder, so creating 100,000 files through it takes half an hour. They are kept
# in $WIBS_BENCH_DIR (default /tmp/wibs-bench) for the next run.
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"
rounds=${1:-7}
work=${WIBS_BENCH_DIR:-/tmp/wibs-bench}

make_folder() {
    local count=$1 dir="$work/files-$1"
    mkdir -p "$dir"
    if [ "$(find "$dir" -maxdepth 1 -type f | wc -l)" -ne "$count" ] ||
        [ "$(find "$dir" -mindepth 1 -maxdepth 1 -type d | wc -l)" -ne 100 ]; then
        find "$dir" -mindepth 1 -delete
        (
            cd "$dir"
            ext=(txt exe c h doc bin "")
            for ((i = 0; i < count; i++)); do
                e=${ext[i % 7]}
                printf 'F%08X%s\n' $(((i * 2654435761) & 0xFFFFFFFF)) "${e:+.$e}"
            done | xargs touch
            printf 'd%03d\n' $(seq 0 99) | xargs mkdir
        )
    fi
}

# 40 directories of 49 sub-directories each: 2,000 directories of 50 files.
make_tree() {
    local dir="$work/tree-100000"
    if [ "$(find "$dir" -type f 2>/dev/null | wc -l)" -ne 100000 ] ||
        [ "$(find "$dir" -mindepth 1 -type d | wc -l)" -ne 2000 ]; then
        rm -rf "$dir"
        mkdir -p "$dir"
        (
            cd "$dir"
            for ((g = 0; g < 40; g++)); do
                top=$(printf 'g%02d' "$g")
                mkdir "$top"
                for ((d = 0; d < 49; d++)); do mkdir "$top/$(printf 'd%02d' "$d")"; done
            done
            find . -type d ! -name . | while read -r sub; do
                for ((f = 0; f < 50; f++)); do printf '%s/file%02d.dat\n' "$sub" "$f"; done
            done | xargs touch
        )
    fi
}

build_suite >/dev/null
for count in 1000 10000 100000; do make_folder "$count"; done
make_tree

export WINEPREFIX="$work/prefix"
cleanup() {
    stop_wine
    stop_private_display
}
trap cleanup EXIT
start_private_display
prepare_prefix
bin="$BUILD/bin"

echo "### Listing in process: scan and sort against the bare loop (wibs_bench)"
"$WINE" "$bin/wibs_bench.exe" 100000 "$(winpath "$work/files-100000")" | grep -v '^round'
echo
echo "### The list of a running wib against the bare lister (wibs_list_bench)"
"$WINE" "$bin/wibs_list_bench.exe" "$rounds" "$(winpath "$work/files-1000")" \
    "$(winpath "$work/files-10000")" "$(winpath "$work/files-100000")"
echo
echo "### File find through the step machine against a bare walk (wibs_find_bench)"
"$WINE" "$bin/wibs_find_bench.exe" "$(winpath "$work/tree-100000")" 5
echo
echo "### Start-up and the meter's idle cost against bare windows (suite_start_bench)"
"$WINE" "$bin/suite_start_bench.exe" "$((rounds * 2))"
