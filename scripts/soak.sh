#!/usr/bin/env bash
# A sanitizer soak: headless runs of the whole game (splash, menu, levels) under the
# address and undefined-behaviour sanitizers, each driven by a seeded random input
# script (scripts/soak/make_soak_script.py), with the resident memory of each run
# sampled as it goes. Any sanitizer report, a crash or a non-zero exit fails the soak.
#   scripts/soak.sh [--runs N] [--minutes M] [--parallel P] [--seed S]
#     N runs (default 4) of M game-minutes each (default 5), P at a time (default 2),
#     seeds S, S+1, ... (default 1). CI runs a short soak.
# Prints per run the game-minutes played, the scenes loaded and the memory after
# warm-up (a fifth of the run) and at the end; the total at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=4 minutes=5 parallel=2 seed=1
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --minutes) minutes="$2"; shift 2 ;;
    --parallel) parallel="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    *) echo "soak: unknown option $1"; exit 2 ;;
  esac
done

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
mkdir -p build
cmake --preset sanitize "${launcher[@]}" >build/soak-configure.log 2>&1 || { cat build/soak-configure.log; exit 1; }
cmake --build --preset sanitize --target tiptoe -- -j"${SOAK_JOBS:-8}" >build/soak-build.log 2>&1 ||
  { tail -50 build/soak-build.log; exit 1; }
game=build/sanitize/app/tiptoe
out=build/soak
rm -rf "$out"
mkdir -p "$out"

# A small quarantine so freed memory is reused within a minute of play: memory that
# keeps growing after that is ours.
export ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=32:malloc_context_size=10:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# one_run SEED: plays one soak run and writes $out/SEED.result
one_run() {
  local s="$1" dir="$out/run-$1"
  mkdir -p "$dir"
  python3 scripts/soak/make_soak_script.py "$s" "$((minutes * 60))" >"$dir/script.jsonl"
  "$game" --headless --seed "$s" --data-dir "$dir/data" --script "$dir/script.jsonl" \
    --seconds "$((minutes * 60))" --trace "$dir/trace.jsonl" >"$dir/stdout" 2>"$dir/stderr" &
  local pid=$! rss
  : >"$dir/rss"
  while kill -0 "$pid" 2>/dev/null; do
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$rss" ] && echo "$rss" >>"$dir/rss"
    sleep 1
  done
  local code=0
  wait "$pid" || code=$?
  local frames scenes samples warm last
  frames=$(grep -o '"event":"quit","frames":[0-9]*' "$dir/trace.jsonl" | grep -o '[0-9]*$' || echo 0)
  scenes=$(grep -c '"event":"scene_load"' "$dir/trace.jsonl" || true)
  samples=$(wc -l <"$dir/rss")
  warm=$(sed -n "$((samples / 5 + 1))p" "$dir/rss")
  last=$(tail -1 "$dir/rss")
  local reports
  reports=$(grep -cE 'runtime error|ERROR: (Address|Leak)Sanitizer' "$dir/stderr" || true)
  echo "$s $code $frames $scenes ${warm:-0} ${last:-0} $reports" >"$out/$s.result"
}

pids=()
for ((i = 0; i < runs; i++)); do
  one_run "$((seed + i))" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$parallel" ]; then
    wait "${pids[0]}"
    pids=("${pids[@]:1}")
  fi
done
wait

failed=0 totalFrames=0
for ((i = 0; i < runs; i++)); do
  read -r s code frames scenes warm last reports <"$out/$((seed + i)).result"
  totalFrames=$((totalFrames + frames))
  printf 'soak: seed %s: %.1f game-minutes, %s scene loads, memory %d MB after warm-up, %d MB at the end, exit %s\n' \
    "$s" "$(awk "BEGIN { print $frames * 0.02 / 60 }")" "$scenes" "$((warm / 1024))" "$((last / 1024))" "$code"
  if [ "$code" -ne 0 ] || [ "$reports" -ne 0 ]; then
    failed=1
    echo "soak: seed $s FAILED ($reports sanitizer reports); its log:"
    grep -E -A30 'runtime error|ERROR: (Address|Leak)Sanitizer' "$out/run-$s/stderr" | head -60 || tail -30 "$out/run-$s/stderr"
  fi
done
printf 'soak: %.1f game-minutes in %d runs under ASan and UBSan\n' "$(awk "BEGIN { print $totalFrames * 0.02 / 60 }")" "$runs"
exit "$failed"
