#!/usr/bin/env bash
# Runs the fuzz targets of a build configured with -DMH_FUZZ=ON (clang):
#   tests/fuzz/run.sh BUILD --runs N      each target in turn, N runs from its seeds
#   tests/fuzz/run.sh BUILD --time S      all targets at once, S seconds each
# Either way every input of tests/fuzz/regression/ is run first. Seeds are the art
# in assets/ and the scripts in tests/scenarios/; what a run finds new is kept in
# BUILD/fuzz/corpus/TARGET (a --time run goes on from there), a crash in
# BUILD/fuzz/TARGET/crash-* (the log beside it).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
[ $# -eq 3 ] || { echo "usage: $0 BUILD --runs N | --time SECONDS" >&2; exit 2; }
build=$(cd "$1" && pwd)
mode=$2
count=$3
case $mode in
    --runs) limit=-runs=$count
            rm -rf "$build/fuzz/corpus" ;;  # a short run starts from the seeds alone
    --time) limit=-max_total_time=$count ;;
    *) echo "usage: $0 BUILD --runs N | --time SECONDS" >&2; exit 2 ;;
esac

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$root/.ci/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Flat seed folders (libFuzzer would also read the sounds under assets/).
seeds=$build/fuzz/seeds
rm -rf "$seeds"
mkdir -p "$seeds/art" "$seeds/script"
for f in "$root"/assets/*/*.json; do cp "$f" "$seeds/art/$(basename "$(dirname "$f")")_$(basename "$f")"; done
cp "$root"/tests/scenarios/*.scn "$seeds/script/"

kind() { case $1 in fuzz_script) echo script ;; *) echo art ;; esac; }
# A target's dictionary (tests/fuzz/KIND.dict), when it has one.
dict() { [ -f "$here/$1.dict" ] && echo "-dict=$here/$1.dict" || true; }

# run TARGET: the regression inputs, then fuzzing; the log in BUILD/fuzz/TARGET.log.
run() {
    local t=$1 k
    k=$(kind "$t")
    local bin=$build/bin/$t out=$build/fuzz/$t
    mkdir -p "$out" "$build/fuzz/corpus/$t"
    if ! "$bin" "$here"/regression/"$k"/* >"$out.log" 2>&1; then
        echo "$t: a regression input fails (see $out.log)" >&2
        return 1
    fi
    if ! (cd "$out" && "$bin" $limit $(dict "$k") -seed=1 -timeout=30 -print_final_stats=1 \
            "$build/fuzz/corpus/$t" "$seeds/$k" >>"$out.log" 2>&1); then
        echo "$t: fuzzing found a fault (see $out.log and $out/crash-*)" >&2
        return 1
    fi
    echo "$t: $(grep -E '^stat::number_of_executed_units' "$out.log" | awk '{print $2}') runs, nothing found"
}

targets=(fuzz_art_parse fuzz_art_draw fuzz_script)
status=0
if [ "$mode" = --time ]; then
    pids=()
    for t in "${targets[@]}"; do run "$t" & pids+=($!); done
    for p in "${pids[@]}"; do wait "$p" || status=1; done
else
    for t in "${targets[@]}"; do run "$t" || status=1; done
fi
exit $status
