#!/usr/bin/env bash
# Sets everything up, then plays: in a window when there is a display, otherwise a
# short headless demo run. Extra arguments go to the game (e.g. --scene TestHouse).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
game=build/release/app/tiptoe
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
echo "play: no display found; running a short headless demo (trace in build/demo-trace.jsonl)"
"$game" --headless --seconds 10 --data-dir build/demo-data --trace build/demo-trace.jsonl "$@"
echo "play: headless demo finished; $(wc -l < build/demo-trace.jsonl) trace lines"
