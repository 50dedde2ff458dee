#!/usr/bin/env bash
# A sanitizer soak: headless runs of the whole game (splash, menu, levels) under the
# address and undefined-behaviour sanitizers, each driven by a seeded random input
# script (scripts/soak/make_soak_script.py), with the resident memory of each run
# sampled as it goes. Any sanitizer report, a crash or a non-zero exit fails the soak.
#   scripts/soak.sh [--runs N] [--minutes M] [--parallel P] [--seed S]
#     N runs (default 4) of M game-minutes each (default 5), P at a time (default 2),
#     seeds S, S+1, ... (default 1). CI runs a short soak.
# Prints per run the game-minutes played, the scenes loaded and the memory of its first,
# long part (ten game-minutes in one level, restarted when caught) after warm-up and at
# the end, and of every later visit at its end; the total at the end.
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

mkdir -p build
# SOAK_GAME: an executable already built (to try the soak itself quickly).
game=${SOAK_GAME:-build/sanitize/app/tiptoe}
if [ -z "${SOAK_GAME:-}" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake --preset sanitize "${launcher[@]}" >build/soak-configure.log 2>&1 || { cat build/soak-configure.log; exit 1; }
  cmake --build --preset sanitize --target tiptoe -- -j"${SOAK_JOBS:-8}" >build/soak-build.log 2>&1 ||
    { tail -50 build/soak-build.log; exit 1; }
fi
out=${SOAK_OUT:-build/soak}
rm -rf "$out"
mkdir -p "$out"

# A small quarantine so freed memory is reused within a minute of play: memory that
# keeps growing after that is ours.
export ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=32:malloc_context_size=10:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# one_run SEED: plays one soak run of $minutes game-minutes and writes $out/SEED.result.
# Each part's script is one visit of the game: when the game quits (the script quits, or
# the back key in the menu), it is started again on the same data folder with the next
# part of the input, until the minutes are played.
one_run() {
  local s="$1" dir="$out/run-$1"
  mkdir -p "$dir/data"
  # Runs of even seeds start with every level open (as after winning them all), so
  # the monkey, who seldom wins, plays the later houses and their level changes too.
  local open=
  if [ $((s % 2)) -eq 0 ]; then
    open=1
    printf 'tiptoe-prefs\t1\nint\tCompletedLevels\t15\nend\t1\n' >"$dir/data/prefs.txt"
  fi
  local target=$((minutes * 60 * 50)) played=0 part=0 code=0 scenes=0 reports=0 frames
  while [ "$played" -lt "$target" ] && [ "$code" -eq 0 ]; do
    # A part is one visit of the game (its script quits), at most 10 game-minutes.
    local left=$(((target - played) / 50 + 1)) p="$dir/part-$part"
    [ "$left" -le 600 ] || left=600
    # The first part is a long visit: one level for ten game-minutes, memory watched.
    # Every fourth a visit of the test house, whose routes carry, throw and hide; every
    # other one of those with the child held still, so its route plays to the end.
    local long= house= still=
    [ "$part" -gt 0 ] || long=1
    [ $((part % 4)) -ne 3 ] || house=1
    [ $((part % 8)) -ne 7 ] || still=1
    python3 scripts/soak/make_soak_script.py "$((s * 1000 + part))" "$left" ${open:+--all-open} ${long:+--long} \
      ${house:+--test-house} ${still:+--still} >"$p.jsonl"
    # Each part's ad network answers its own way (failing, late, filling).
    local ads
    ads=$(python3 scripts/soak/make_soak_script.py --ads "$((s * 1000 + part))")
    echo "$ads" >"$p.ads"
    "$game" --headless --seed "$s" --data-dir "$dir/data" --script "$p.jsonl" --seconds "$left" \
      ${ads:+--ads "$ads"} ${house:+--scene TestHouse} ${still:+--enemy-still} --trace "$p.trace" \
      >"$p.stdout" 2>"$p.stderr" &
    local pid=$! rss
    : >"$p.rss"
    while kill -0 "$pid" 2>/dev/null; do
      rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
      [ -n "$rss" ] && echo "$rss" >>"$p.rss"
      sleep 1
    done
    wait "$pid" || code=$?
    frames=$(grep -o '"event":"quit","frames":[0-9]*' "$p.trace" | grep -o '[0-9]*$' || echo 0)
    played=$((played + frames))
    scenes=$((scenes + $(grep -c '"event":"scene_load"' "$p.trace" || true)))
    reports=$((reports + $(grep -cE 'runtime error|ERROR: (Address|Leak)Sanitizer' "$p.stderr" || true)))
    [ "$frames" -gt 0 ] || break
    part=$((part + 1))
  done
  # Memory of the long first part a quarter of the way (after warm-up: the level and
  # the address sanitizer's quarantine are full by then) and at its end.
  local long="$dir/part-0.rss" samples warm last
  samples=$(wc -l <"$long")
  warm=$(sed -n "$((samples / 4 + 1))p" "$long")
  last=$(tail -1 "$long")
  # The later visits (a process each) at their ends: the smallest and the largest.
  local ends
  # (Visits that quit in the menu within three seconds are left out.)
  ends=$(for f in "$dir"/part-*.rss; do [ "$f" = "$long" ] || [ "$(wc -l <"$f")" -lt 3 ] || tail -1 "$f"; done |
    sort -n | awk 'NF' |
    sed -n '1p;$p' | tr '\n' ' ')
  echo "$s $code $played $scenes ${warm:-0} ${last:-0} $reports $part ${ends:-0 0}" >"$out/$s.result"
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

# What the input reached, over every run's traces: each item of play the soak stands for.
count() { cat "$out"/run-*/part-*.trace 2>/dev/null | grep -c "$1" || true; }
levels=$(cat "$out"/run-*/part-*.trace 2>/dev/null | grep -o '"event":"scene_load","scene":"[0-9]*"' | sort -u | wc -l)
echo "soak: reached: $(count '"event":"scene_load","scene":"[0-9]') level loads ($levels different levels)," \
  "$(count '"event":"scene_load","scene":"TestHouse"') test-house visits," \
  "$(count '"event":"scene_load","scene":"MainMenu"') menus, $(count '"name":"RestartButton","ok":true') restarts," \
  "$(count '"event":"language"') language changes, $(count '"event":"chase","started":true') chases," \
  "$(count '"event":"catch"') catches, $(count '"event":"hide","hidden":true') hidings," \
  "$(count '"event":"item"') items picked up, $(count '"name":"DropButton","ok":true') throws," \
  "$(count '"name":"DoorButton","ok":true') doors, $(count '"event":"lock_open"') locks," \
  "$(count '"event":"activate"\|"event":"deactivate"\|"event":"home"') tasks done, $(count '"event":"win"') wins," \
  "$(count '"event":"window_broken"') windows broken; ads: $(count '"event":"ad_show".*"result":"started"') shown," \
  "$(count '"event":"ad_show".*"result":"failed"') failed to show, $(count '"event":"ad_load".*"result":"failed"') loads failed," \
  "$(count '"event":"ad_closed"') closed; $(cat "$out"/run-*/part-*.stderr 2>/dev/null | grep -c 'did not come within' || true) scene marks missed"

failed=0 totalFrames=0
for ((i = 0; i < runs; i++)); do
  read -r s code frames scenes warm last reports restarts endMin endMax <"$out/$((seed + i)).result"
  endMax=${endMax:-$endMin}
  totalFrames=$((totalFrames + frames))
  printf 'soak: seed %s: %.1f game-minutes, %s scene loads, %s restarts, memory %d MB after warm-up, %d MB at the end of the long visit, %d-%d MB at the end of the others, exit %s\n' \
    "$s" "$(awk "BEGIN { print $frames * 0.02 / 60 }")" "$scenes" "$restarts" "$((warm / 1024))" "$((last / 1024))" \
    "$((endMin / 1024))" "$((endMax / 1024))" "$code"
  if [ "$code" -ne 0 ] || [ "$reports" -ne 0 ]; then
    failed=1
    echo "soak: seed $s FAILED ($reports sanitizer reports); its log:"
    cat "$out/run-$s"/part-*.stderr | grep -E -A30 'runtime error|ERROR: (Address|Leak)Sanitizer' | head -60 ||
      tail -30 "$out/run-$s"/part-*.stderr
  fi
done
printf 'soak: %.1f game-minutes in %d runs under ASan and UBSan\n' "$(awk "BEGIN { print $totalFrames * 0.02 / 60 }")" "$runs"
exit "$failed"
