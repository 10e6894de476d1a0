#!/usr/bin/env bash
# Builds the window-free code natively with clang, libFuzzer and the address and
# undefined-behaviour sanitizers, and runs every fuzz target: each first reads
# its saved corpus (fuzz/corpus/<target>), then tries new inputs for the given
# number of seconds (3 unless given). A crash or a failed check fails the run;
# the input that did it is left in build/fuzz/findings/ to be saved as a reproducer.
set -euo pipefail
source "$(dirname "$0")/common.sh"

PER_TARGET="${1:-3}"
if ! [[ "$PER_TARGET" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: bash scripts/fuzz.sh [seconds per target]" >&2
    exit 2
fi

PACKAGES=(clang-14 libclang-rt-14-dev cmake ninja-build)
ensure_packages

FUZZ_BUILD="$BUILD/fuzz"
cmake -S "$ROOT/fuzz" -B "$FUZZ_BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$FUZZ_BUILD" -- -j"$(nproc)" >"$FUZZ_BUILD/build.log" 2>&1 || {
    cat "$FUZZ_BUILD/build.log"
    exit 1
}

FINDINGS="$FUZZ_BUILD/findings"
rm -rf "$FINDINGS" "$FUZZ_BUILD/logs"
mkdir -p "$FINDINGS" "$FUZZ_BUILD/logs"
mapfile -t TARGETS <"$FUZZ_BUILD/targets.txt"

# New inputs go to a working corpus in the build folder; the saved one is only read.
run_target() {
    local t=$1 work="$FUZZ_BUILD/work/$1"
    mkdir -p "$work"
    "$FUZZ_BUILD/$t" -max_total_time="$PER_TARGET" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$FINDINGS/$t-" "$work" "$ROOT/fuzz/corpus/$t" >"$FUZZ_BUILD/logs/$t.log" 2>&1
}

echo "Fuzzing ${#TARGETS[@]} targets, $PER_TARGET s each"
# As many at a time as there are cores; each leaves its exit code beside its log.
for t in "${TARGETS[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do sleep 0.2; done
    (
        code=0
        run_target "$t" || code=$?
        echo "$code" >"$FUZZ_BUILD/logs/$t.code"
    ) &
done
wait

failed=0
for t in "${TARGETS[@]}"; do
    if [ "$(cat "$FUZZ_BUILD/logs/$t.code" 2>/dev/null)" = 0 ]; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$FUZZ_BUILD/logs/$t.log")
        echo "  $t: clean, ${runs:-?} inputs"
    else
        failed=$((failed + 1))
        echo "  $t: FAILED (log: $FUZZ_BUILD/logs/$t.log)"
        grep -E "ERROR|runtime error|check failed|Test unit written" "$FUZZ_BUILD/logs/$t.log" | head -5 | sed 's/^/    /'
    fi
done
if [ "$failed" -gt 0 ]; then
    echo "fuzz: $failed of ${#TARGETS[@]} targets failed; the inputs are in $FINDINGS"
    exit 1
fi
echo "fuzz: every target clean"
