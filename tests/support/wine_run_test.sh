#!/usr/bin/env bash
# cmake/wine_run.sh starts a program again only when it ended with an error and
# printed nothing; every other end stands, with its output and its exit code.
set -u
run=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
# expect <name> <exit code> <stdout> <stderr contains> -- <sh script>
expect() {
    local name=$1 code=$2 out=$3 err=$4
    shift 5
    local got_out got_rc
    got_out=$(WINE_RUN_WINE=/bin/sh "$run" -c "$1" 2>"$scratch/err")
    got_rc=$?
    if [ "$got_rc" != "$code" ] || [ "$got_out" != "$out" ] || { [ -n "$err" ] && ! grep -q -- "$err" "$scratch/err"; }; then
        echo "FAILED $name: exit $got_rc, stdout [$got_out], stderr [$(cat "$scratch/err")]"
        failed=1
    fi
}
once="$scratch/once"
expect "a pass stands" 0 "ok" "" -- 'echo ok'
expect "a silent pass stands" 0 "" "" -- 'exit 0'
expect "a printed failure is not run again" 3 "hi" "err" -- "echo hi; echo err >&2; [ -e $once ] && exit 9; touch $once; exit 3"
rm -f "$once"
expect "an error on stderr alone stands" 4 "" "oops" -- "echo oops >&2; [ -e $once ] && exit 9; touch $once; exit 4"
rm -f "$once"
expect "a silent failure runs again" 0 "second" "started again" -- "if [ ! -e $once ]; then touch $once; exit 5; fi; echo second"
rm -f "$once"
expect "a silent failure twice fails" 6 "" "ended with 6" -- 'exit 6'
[ "$failed" = 0 ] && echo "all cases passed"
exit "$failed"
