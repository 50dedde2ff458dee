/*
 * Turns the command line into an Options value or a single error message. parseOptions() walks the
 * arguments once from left to right, and the first bad one ends the walk, so a caller gets either
 * complete options or none. Numbers must fill their whole argument and lie in range before they
 * are accepted. Conflicts between options are looked at after the walk, so their order on the
 * command line does not matter.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "engine/ads/ad_outcomes.h"

namespace app {
namespace {

// Whole text, and for floating point only finite values: "nan" and "inf" parse, but
// no range check below would see them (every comparison with NaN is false).
template <class T>
bool parseNumber(std::string_view text, T& out) {
  // from_chars skips no leading spaces and takes no plus sign, and it reads a minus only for
  // signed types, so a seed of "-1" is refused. It stops at the first character it cannot use: for
  // "12ab" p points at the 'a', not at end, and the text is rejected. Empty text and numbers too
  // big for T come back as an error code.
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  if (ec != std::errc() || p != end) return false;
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
  return true;
}

// A window larger than any screen cannot be opened; say so rather than "no display".
constexpr int kMaxWindowSide = 16384;
// A year of game time: anything longer is a typing slip.
constexpr double kMaxSeconds = 365.0 * 24 * 3600;

}  // namespace

const char* usageText() {
  return "usage: tiptoe [options]\n"
         "  --headless          no window, silent audio, fixed frame time, as fast as possible\n"
         "  --data-dir DIR      where preferences live (default: the user's data folder)\n"
         "  --cache-dir DIR     where sounds and navigation meshes are kept between runs\n"
         "                      (default: the user's cache folder)\n"
         "  --no-cache          make them afresh and keep nothing\n"
         "  --seed N            random seed (default 1)\n"
         "  --scene NAME        start scene (default: the splash; TestHouse: the test house)\n"
         "  --level FILE        play a level file (docs/levels.md) from any path\n"
         "  --frames N          quit after N frames\n"
         "  --seconds S         quit after S seconds of the run (paused time included)\n"
         "  --script FILE       input script: one JSON object per line (docs/headless.md)\n"
         "  --trace FILE        write a trace: one JSON object per line (docs/headless.md)\n"
         "  --screenshot FILE   write a PNG of the last frame (with --frames)\n"
         "  --settings FILE     build settings (ad accounts, switch, store and other-apps\n"
         "                      addresses; default content/build_settings.json)\n"
         "  --ads SPEC          how the local ad network answers, e.g.\n"
         "                      interstitial=fail-load,rewarded=late:3+fail-show,init=fail\n"
         "                      (targets, outcomes: docs/headless.md)\n"
         "  --online            headless, still fetch the remote switch (by default a\n"
         "                      headless run makes no web request, so it replays exactly)\n"
         "  --ca-file FILE      trust these certificate authorities instead of the\n"
         "                      system's (a local test server)\n"
         "  --frame-time S      fixed frame time in seconds (headless default 0.02; in a\n"
         "                      window it replaces real time, to replay a script exactly)\n"
         "  --size WxH          window size (default 1280x720)\n"
         "  --fullscreen        start in full screen (F11 toggles)\n"
         "  --enemy-still       hold every enemy still (for scripted runs such as a route)\n"
         "  --fps               show the frame time and rate at the top left of every scene\n"
         "  --help              this text\n";
}

// A repeated option simply overwrites the earlier value, so the last one wins. --help only sets a
// flag and the walk goes on, so a bad option after it still gives an error.
ParseResult parseOptions(int argc, const char* const* argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    // Index 0 is the program's name, so the walk starts at 1.
    std::string_view a = argv[i];
    // Takes the next argument as the option's value and moves i past it, so the loop does not read
    // it as an option. It is taken whatever it looks like: "--trace --headless" names a trace file
    // "--headless".
    auto value = [&](std::string_view& out) -> bool {
      // With no argument left, the option's own test fails and the chain falls through to its last
      // branch, which is why that message says "unknown or incomplete".
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string_view v;
    if (a == "--headless") o.headless = true;
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--enemy-still") o.enemyStill = true;
    else if (a == "--fps") o.showFrameTime = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--data-dir" && value(v)) {
      // Empty would mean the player's own data folder: never by accident.
      if (v.empty()) return {{}, "--data-dir takes a folder (leave the option out for the default)"};
      o.dataDir = v;
    }
    else if (a == "--cache-dir" && value(v)) o.cacheDir = v;
    else if (a == "--no-cache") o.noCache = true;
    else if (a == "--scene" && value(v)) o.scene = v;
    else if (a == "--level" && value(v)) o.level = v;
    else if (a == "--script" && value(v)) o.script = v;
    else if (a == "--trace" && value(v)) o.trace = v;
    else if (a == "--screenshot" && value(v)) o.screenshot = v;
    else if (a == "--settings" && value(v)) o.settings = v;
    else if (a == "--online") o.online = true;
    else if (a == "--ca-file" && value(v)) o.caFile = v;
    else if (a == "--ads" && value(v)) {
      // Parsed here only to report a mistake early; the text itself is kept and parsed again when
      // the ad network is set up.
      engine::ads::AdOutcomesParse parsed = engine::ads::parseAdOutcomes(v);
      if (!parsed.error.empty()) return {{}, "--ads " + parsed.error};
      o.ads = v;
    }
    else if (a == "--seed" && value(v)) {
      if (!parseNumber(v, o.seed)) return {{}, "--seed takes a whole number"};
    } else if (a == "--frames" && value(v)) {
      // Negative counts are refused because -1 in Options stands for no limit; 0 is allowed. The
      // same goes for --seconds.
      if (!parseNumber(v, o.frames) || o.frames < 0) return {{}, "--frames takes a whole number >= 0"};
    } else if (a == "--seconds" && value(v)) {
      if (!parseNumber(v, o.seconds) || o.seconds < 0 || o.seconds > kMaxSeconds)
        return {{}, "--seconds takes a number of seconds from 0 to a year"};
    } else if (a == "--frame-time" && value(v)) {
      // The limit is written as a float because the value is one: "0.1" reads as exactly 0.1f and
      // passes, while a comparison with the double 0.1 would refuse it.
      if (!parseNumber(v, o.frameTime) || o.frameTime <= 0 || o.frameTime > 0.1f)
        return {{}, "--frame-time takes seconds between 0 and 0.1"};
      // Set even when the value equals the default, since in a window it switches from real time
      // to fixed steps.
      o.fixedFrameTime = true;
    } else if (a == "--size" && value(v)) {
      // Split at the first 'x': "800x600" gives 800 and 600. In "800x600x2" the second part is
      // "600x2", which parseNumber() refuses for its tail.
      size_t x = v.find('x');
      if (x == std::string_view::npos || !parseNumber(v.substr(0, x), o.width) ||
          !parseNumber(v.substr(x + 1), o.height) || o.width < 64 || o.height < 64 || o.width > kMaxWindowSide ||
          o.height > kMaxWindowSide)
        return {{}, "--size takes WxH from 64 to 16384 each, e.g. 1280x720"};
    } else {
      return {{}, "unknown or incomplete option: " + std::string(a)};
    }
  }
  // Checked once every argument is read, so it catches the pair in either order.
  if (!o.level.empty() && !o.scene.empty()) return {{}, "--level and --scene name two places to start: give one"};
  return {o, {}};
}

}  // namespace app
