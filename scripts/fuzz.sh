#!/usr/bin/env bash
# Builds the fuzz targets (clang, the `fuzz` preset) and runs each on its seed corpus
# and dictionary: every parser of what comes from outside the game.
#   scripts/fuzz.sh [--seconds S | --runs N] [target...]
#     --seconds S   each target runs S seconds (default 10; CI runs a short pass)
#     --runs N      each target runs N inputs (1000000 for a full pass)
#     target        prefs script level settings wav remote_switch text (default: all)
# New inputs that reach new code are kept under build/fuzz/corpus/<target>; a crash is
# written to build/fuzz/crash-<target>-* and stops the script with its log.
set -euo pipefail
cd "$(dirname "$0")/.."

limit=(-max_total_time=10)
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) limit=(-max_total_time="$2"); shift 2 ;;
    --runs) limit=(-runs="$2"); shift 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=(prefs script level settings wav remote_switch text)

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake --preset fuzz "${launcher[@]}" >build/fuzz-configure.log 2>&1 || { cat build/fuzz-configure.log; exit 1; }
cmake --build --preset fuzz -- -j"${FUZZ_JOBS:-8}" >build/fuzz-build.log 2>&1 || { tail -50 build/fuzz-build.log; exit 1; }

# Real files beside the small seeds of fuzz/corpus.
declare -A extra=(
  [script]=scripts/routes
  [level]=content/levels
)
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for t in "${targets[@]}"; do
  work=build/fuzz/corpus/$t
  mkdir -p "$work"
  seeds=(fuzz/corpus/"$t")
  [ -n "${extra[$t]:-}" ] && seeds+=("${extra[$t]}")
  log=build/fuzz/$t.log
  # -rss_limit_mb / -max_len: a parser of a capped file never needs more.
  if ! build/fuzz/fuzz/fuzz_"$t" "$work" "${seeds[@]}" -dict=fuzz/dict/"$t".dict "${limit[@]}" \
      -max_len=65536 -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
      -artifact_prefix=build/fuzz/crash-"$t"- >"$log" 2>&1; then
    echo "fuzz: $t FAILED"; tail -60 "$log"; exit 1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  cover=$(grep -o 'cov: [0-9]*' "$log" | tail -1 || true)
  echo "fuzz: $t clean, $runs inputs, $cover"
done
