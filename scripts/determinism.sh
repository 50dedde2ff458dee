#!/usr/bin/env bash
# The same seed, script and starting data give the same trace, byte for byte, and the
# same end-state hash on one core, on two and on all of them: two scripted headless
# games (the menu into level 1 and its bot's route with the child roaming; a soak
# script with ads failing and coming late) each run under `taskset -c 0`, `-c 0,1`
# and every core, from a fresh data folder each time.
#   scripts/determinism.sh [GAME]     GAME: the executable (default build/release/app/tiptoe)
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/release/app/tiptoe}
all="0-$(($(nproc --all) - 1))"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cat scripts/routes/menu_to_level1.jsonl scripts/routes/level1.jsonl >"$out/level1.jsonl"
python3 scripts/soak/make_soak_script.py 4242 90 >"$out/soak.jsonl"
ads=$(python3 scripts/soak/make_soak_script.py --ads 4005)
declare -A extra=([level1]="--seconds 40" [soak]="--seconds 90 --ads $ads")

failed=0
for name in level1 soak; do
  first=
  for cpus in 0 0,1 "$all"; do
    tag="$name-${cpus//[,-]/_}"
    rm -rf "$out/data"
    # shellcheck disable=SC2086
    taskset -c "$cpus" "$game" --headless --seed 7 --data-dir "$out/data" --script "$out/$name.jsonl" \
      ${extra[$name]} --trace "$out/$tag.trace" >"$out/$tag.log" 2>&1 ||
      { echo "determinism: $name on cores $cpus exited $?"; tail -20 "$out/$tag.log"; exit 1; }
    hash=$(grep -o '"event":"end_state","hash":"[0-9a-f]*"' "$out/$tag.trace" | grep -o '[0-9a-f]\{16\}' || true)
    [ -n "$hash" ] || { echo "determinism: $name on cores $cpus wrote no end-state hash"; exit 1; }
    if [ -z "$first" ]; then
      first=$tag
      echo "determinism: $name: hash $hash on cores $cpus, $(wc -l <"$out/$tag.trace") trace lines"
    elif cmp -s "$out/$first.trace" "$out/$tag.trace"; then
      echo "determinism: $name: hash $hash on cores $cpus, the same trace"
    else
      echo "determinism: $name: cores $cpus give another trace (hash $hash):"
      diff "$out/$first.trace" "$out/$tag.trace" | head -10
      failed=1
    fi
  done
done
exit "$failed"
