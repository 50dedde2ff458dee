#pragma once
// The command line of the tiptoe executable.

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  std::string dataDir;      ///< empty: the user's data folder
  std::string cacheDir;     ///< empty: the user's cache folder
  bool noCache = false;     ///< make sounds and navigation meshes afresh, keep nothing
  uint64_t seed = 1;
  std::string scene;        ///< start scene; empty: the game's first scene
  std::string level;        ///< a level file to play, from any path (instead of a scene)
  int64_t frames = -1;      ///< stop after this many frames (-1: no limit)
  double seconds = -1;      ///< stop after this many game seconds (-1: no limit)
  std::string script;       ///< input script (JSON lines)
  std::string trace;        ///< trace output (JSON lines)
  std::string screenshot;   ///< write a PNG of the last frame
  std::string settings;     ///< build settings file; empty: content/build_settings.json
  std::string ads;          ///< how the local ad network answers (docs/headless.md)
  bool online = false;      ///< headless runs make web requests too (default: none)
  std::string caFile;       ///< certificate authorities to trust instead of the system's
  float frameTime = 0.02f;  ///< headless fixed frame time
  bool fixedFrameTime = false;  ///< --frame-time given: a window steps by it too
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool enemyStill = false;  ///< every enemy held still (scripted runs)
  bool showFrameTime = false;   ///< --fps: the frame-time overlay on every scene
  bool help = false;
};

/// @return the options, or an error message for a bad command line.
struct ParseResult {
  std::optional<Options> options;
  std::string error;
};
ParseResult parseOptions(int argc, const char* const* argv);
const char* usageText();

}  // namespace app
