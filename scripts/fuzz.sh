#!/usr/bin/env bash
# Builds the fuzz targets (clang, the `fuzz` preset) and runs each on its seed corpus
# and dictionary: every parser of what comes from outside the game.
#   scripts/fuzz.sh [--seconds S | --runs N] [--workers W] [target...]
#     --seconds S   each target runs S seconds (default 10; CI runs a short pass)
#     --runs N      each target runs N inputs in all (1000000 for a full pass)
#     --workers W   W fuzzing processes per target at once (default 1)
#     target        prefs script level settings wav remote_switch text (default: all)
# New inputs that reach new code are kept under build/fuzz/corpus/<target>; a crash is
# written to build/fuzz/crash-<target>-* and stops the script with its log.
set -euo pipefail
cd "$(dirname "$0")/.."

limit=(-max_total_time=10)
runs=
workers=1
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) limit=(-max_total_time="$2"); shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --workers) workers="$2"; shift 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=(prefs script level settings wav remote_switch text)
# --runs N over W workers: each runs its share, seeded apart, on the same corpus.
[ -z "$runs" ] || limit=(-runs=$(((runs + workers - 1) / workers)))

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake --preset fuzz "${launcher[@]}" >build/fuzz-configure.log 2>&1 || { cat build/fuzz-configure.log; exit 1; }
cmake --build --preset fuzz -- -j"${FUZZ_JOBS:-8}" >build/fuzz-build.log 2>&1 || { tail -50 build/fuzz-build.log; exit 1; }

# Real files beside the small seeds of fuzz/corpus.
declare -A extra=(
  [script]=scripts/routes
  [level]=content/levels
)
declare -A maxlen=([script]=4096 [level]=16384)
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for t in "${targets[@]}"; do
  work=build/fuzz/corpus/$t
  mkdir -p "$work"
  seeds=(fuzz/corpus/"$t")
  [ -n "${extra[$t]:-}" ] && seeds+=("${extra[$t]}")
  # -max_len: a script's lines and a level's fields are reached well within these (a
  # shipped level is larger than any, but its start is still a seed); the rest are
  # small files. -rss_limit_mb: a parser of a capped file never needs more.
  rm -f build/fuzz/"$t"-*.log
  pids=()
  for ((w = 1; w <= workers; w++)); do
    build/fuzz/fuzz/fuzz_"$t" "$work" "${seeds[@]}" -dict=fuzz/dict/"$t".dict "${limit[@]}" -seed="$w" \
      -max_len="${maxlen[$t]:-65536}" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
      -artifact_prefix=build/fuzz/crash-"$t"- >"build/fuzz/$t-$w.log" 2>&1 &
    pids+=($!)
  done
  failed=0
  for ((w = 1; w <= workers; w++)); do
    wait "${pids[$((w - 1))]}" || { failed=1; echo "fuzz: $t FAILED"; tail -60 "build/fuzz/$t-$w.log"; }
  done
  [ "$failed" -eq 0 ] || exit 1
  inputs=$(cat build/fuzz/"$t"-*.log | grep -o 'stat::number_of_executed_units: *[0-9]*' | grep -o '[0-9]*$' |
    awk '{ n += $1 } END { print n + 0 }')
  cover=$(grep -ho 'cov: [0-9]*' build/fuzz/"$t"-*.log | sort -t' ' -k2 -n | tail -1 || true)
  echo "fuzz: $t clean, $inputs inputs in $workers worker(s), $cover"
done
