#!/usr/bin/env bash
# Sets everything up, then builds and runs every test: the release build, the
# sanitizer build (address + undefined behaviour), and the window path under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

scripts/setup.sh release
ctest --test-dir build/release --output-on-failure -j "$jobs" --timeout 300

scripts/setup.sh sanitize
UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs" --timeout 600

# The threads that share data with the main thread: the preference writer, the audio
# mixer, the web request's worker and the ad network's answers, under the thread sanitizer.
scripts/setup.sh tsan
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
# (Not the kill test: it forks, and its random kill times are tuned to full speed.)
build/tsan/tests/prefs/prefs_tests --gtest_brief=1 --gtest_filter=-PrefsCrash.*
build/tsan/tests/audio/audio_tests --gtest_brief=1
build/tsan/tests/net/net_tests --gtest_brief=1
build/tsan/tests/net/remote_switch_tests --gtest_brief=1
build/tsan/tests/ads/ads_tests --gtest_brief=1
unset TSAN_OPTIONS

# Every parser of outside input fuzzed for a few seconds, and a short soak of the whole
# game with random input under ASan and UBSan (both scripts take longer passes).
scripts/fuzz.sh --seconds 5
scripts/soak.sh --runs 2 --minutes 2 --parallel 2

# Root writes past folder permissions, so the preferences' read-only-folder cases
# skip above; run them again as an unprivileged user where the build is reachable.
prefs_tests=build/release/tests/prefs/prefs_tests
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null && [ -x "$prefs_tests" ] &&
   setpriv --reuid=nobody --regid=nogroup --clear-groups test -x "$prefs_tests" 2>/dev/null; then
  setpriv --reuid=nobody --regid=nogroup --clear-groups "$prefs_tests" --gtest_filter='*ReadOnlyFolder*'
fi

# The same scripted games give the same traces and hashes on 1, 2 and all cores; the
# whole game killed at random moments leaves preferences that load (a short run of each).
scripts/determinism.sh
scripts/kills.py --kills 20

# A headless run of the game itself must finish cleanly and write a trace.
out=$(mktemp -d)
build/release/app/tiptoe --headless --seconds 5 --data-dir "$out/data" --trace "$out/trace.jsonl"
test -s "$out/trace.jsonl"
# Without a display the game says how to run headless and exits with 2.
set +e
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= build/release/app/tiptoe --frames 1 --data-dir "$out/data" 2>"$out/err"
code=$?
set -e
if [ "$code" -ne 2 ] || ! grep -q -- "--headless" "$out/err"; then
  echo "test: without a display the game should exit 2 with a hint (got $code)"; cat "$out/err"; exit 1
fi
rm -rf "$out"
echo "test: all passed"
