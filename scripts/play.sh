#!/usr/bin/env bash
# Sets everything up, then plays: in a window when there is a display (the game opens
# on its splash), otherwise a headless demo: the splash, the menu, a tap on Play and on
# level 1, the loading screen, then level 1 played along the route its bot found.
# Extra arguments go to the game (e.g. --scene TestHouse, --fps).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
game=build/release/app/tiptoe
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
echo "play: no display found; running the headless demo (trace in build/demo-trace.jsonl)"
cat scripts/routes/menu_to_level1.jsonl scripts/routes/level1.jsonl > build/demo-script.jsonl
rm -rf build/demo-data
"$game" --headless --data-dir build/demo-data --script build/demo-script.jsonl --trace build/demo-trace.jsonl "$@"
scenes=$(grep -o '"event":"scene_load","scene":"[^"]*"' build/demo-trace.jsonl | sed 's/.*"scene":"\([^"]*\)"/\1/' | paste -sd' ' -)
echo "play: scenes: ${scenes//' '/ -> }"
if grep -q '"event":"win","level":1' build/demo-trace.jsonl; then
  echo "play: level 1 won along its route; the win window opened"
else
  echo "play: level 1 was not won this time (see build/demo-trace.jsonl)"
fi
echo "play: headless demo finished; $(wc -l < build/demo-trace.jsonl) trace lines"
