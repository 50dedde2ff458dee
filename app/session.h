#pragma once
// One run of the game: the world with every engine system, the preferences, the input
// state, the script and the trace; in a window or headless.

#include <memory>
#include <string>

#include "app/kept_variants.h"
#include "app/options.h"
#include "app/script.h"
#include "content/build_settings.h"
#include "engine/ads/ads.h"
#include "content/play_options.h"
#include "content/frame_time.h"
#include "engine/anim/anim.h"
#include "engine/core/cache_folder.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/nav/nav.h"
#include "engine/net/net.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"

namespace app {

enum class PrepareResult { Ready, BadInput, NoDisplay };

/// Exit codes of the executable (docs/headless.md lists them).
inline constexpr int kExitOk = 0;
/// A bad command line, or an input refused before the run: a script, a scene, paths.
inline constexpr int kExitBadInput = 2;
/// The run went on, but an output it was asked for (trace, screenshot) was not written.
inline constexpr int kExitWriteFailed = 3;

/// A script is a list of events; anything this large is not one.
inline constexpr size_t kMaxScriptBytes = size_t(16) << 20;
/// Headless with neither --frames, --seconds nor a script: this many seconds.
inline constexpr double kUnboundedHeadlessSeconds = 60.0;

class GameSession {
 public:
  explicit GameSession(const Options& options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  /// Opens the window (unless headless), the trace and the script, wires the systems
  /// and loads the start scene. Says on standard error what went wrong otherwise.
  PrepareResult prepare();
  /// Runs frames until --frames/--seconds, the end of a headless script, or a quit.
  /// @return the process exit code.
  int run();
  /// One frame of `seconds` (the fixed frame time headless); exposed for tests.
  void frame(float seconds);
  /// Shows the frame drawn (swaps the window's buffers); nothing headless.
  void present();
  /// --frames, --seconds or a quit: what any caller stepping frames must honour.
  bool shouldStop() const;
  /// Headless with neither --frames nor --seconds: the script is over (or, with no
  /// script, a minute has passed). Only run() ends on it.
  bool headlessRunDone() const;
  /// The end state of the run as sixteen hex digits: the world (positions, active
  /// flags, time), the player's flags and every preference. The trace's "end_state".
  std::string endStateHash() const;
  /// Keeps the shader variants each scene of this run drew with, for the next run to
  /// build ahead (run() does it at the end; a caller stepping frames itself calls it).
  void keepShaderVariants();

  engine::scene::World& world() { return m_world; }
  engine::input::Input& input() { return m_input; }
  engine::prefs::Preferences& prefs() { return *m_prefs; }
  engine::ui::UiSystem& ui() { return m_ui; }
  engine::render::RenderSystem& render() { return *m_render; }
  engine::platform::Platform& platform() { return *m_platform; }
  engine::ads::LocalAdNetwork& adNetwork() { return *m_ads; }
  engine::net::WebClient& web() { return m_web; }
  ScriptPlayer* script() { return m_script.get(); }
  const Options& options() const { return m_options; }
  const content::BuildSettings& buildSettings() const { return m_settings; }
  bool hasWindow() const { return m_window != nullptr; }

 private:
  class Widgets;
  bool needsWindow() const { return !m_options.headless || !m_options.screenshot.empty(); }
  bool openTraceAndScript();
  bool outputsDiffer() const;
  /// After a frame: a newly shown scene gets the variants kept for it built ahead.
  void noteSceneShown();
  double runSeconds() const { return m_world.clock().unscaledTime(); }

  // Declared in the order they must be made; the world comes last so it is destroyed
  // first, while every system its objects talk to still exists.
  Options m_options;
  content::BuildSettings m_settings;
  engine::core::CacheFolder m_cache;
  engine::input::Input m_input;
  std::unique_ptr<engine::prefs::Preferences> m_prefs;
  /// Held from before the window opens until after it closes (see VideoSubsystem).
  std::unique_ptr<engine::platform::VideoSubsystem> m_video;
  std::unique_ptr<engine::platform::Window> m_window;
  std::unique_ptr<engine::platform::Platform> m_platform;
  std::unique_ptr<ScriptPlayer> m_script;
  std::unique_ptr<Widgets> m_widgets;
  content::RunOptions m_runOptions;
  engine::ui::UiSystem m_ui;
  engine::physics::PhysicsWorld m_physics;
  engine::nav::NavSystem m_nav;
  engine::anim::AnimationSystem m_anim;
  std::unique_ptr<engine::render::RenderSystem> m_render;
  std::unique_ptr<engine::audio::AudioSystem> m_audio;
  std::unique_ptr<engine::ads::LocalAdNetwork> m_ads;
  engine::net::WebClient m_web;
  KeptVariants m_keptVariants;
  uint64_t m_sceneMark = 0;  // the renderer's mark when the scene shown was loaded
  std::string m_sceneShown;
  content::PlayOptions m_play;
  engine::scene::World m_world;
};

}  // namespace app
