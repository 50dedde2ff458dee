/*
 * Runs the game without a window: it sets up one session of world, preferences, input and script,
 * then steps the world by a fixed frame time until an end condition holds. prepare() must have
 * returned true before runHeadless() is called, because the script player and the start scene
 * exist only from then on. Preference writes go to the world's trace as they happen, which ties
 * the preferences to the world's lifetime.
 */
#include "app/headless.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "content/scenes.h"
#include "engine/core/log.h"

namespace app {

GameSession::GameSession(const Options& options) : m_options(options), m_world(options.seed) {
  std::string folder = options.dataDir.empty() ? engine::prefs::Preferences::defaultDataFolder() : options.dataDir;
  m_prefs = std::make_unique<engine::prefs::Preferences>(folder);
  m_world.setService(&m_input);
  m_world.setService(m_prefs.get());
  m_input.setScreenSize({float(options.width), float(options.height)});
}

GameSession::~GameSession() {
  // The listener holds a reference to the world's trace, and m_world is destroyed before m_prefs,
  // so it is dropped here while both still exist.
  m_prefs->setWriteListener({});
}

bool GameSession::prepare() {
  if (!m_options.trace.empty()) {
    if (!m_world.trace().open(m_options.trace)) {
      std::fprintf(stderr, "tiptoe: cannot write the trace file %s\n", m_options.trace.c_str());
      return false;
    }
  }
  engine::core::Trace& trace = m_world.trace();
  m_prefs->setWriteListener([&trace](std::string_view key, double value, bool isInt) {
    if (isInt) trace.write("pref_write", {{"key", key}, {"int", int64_t(value)}});
    else trace.write("pref_write", {{"key", key}, {"float", value}});
  });

  std::vector<ScriptEvent> events;
  if (!m_options.script.empty()) {
    std::ifstream in(m_options.script, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "tiptoe: cannot read the script %s\n", m_options.script.c_str());
      return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    ScriptParse parsed = parseScript(text.str());
    if (!parsed.error.empty()) {
      std::fprintf(stderr, "tiptoe: script %s: %s\n", m_options.script.c_str(), parsed.error.c_str());
      return false;
    }
    events = std::move(parsed.events);
  }
  // Made even without a script, since runHeadless() asks the player whether it has finished.
  m_script = std::make_unique<ScriptPlayer>(m_input, std::move(events));
  m_world.addSystem(m_script.get());

  content::registerScenes(m_world);
  std::string scene = m_options.scene.empty() ? content::firstSceneName() : m_options.scene;
  // The name can only be found once the scenes are registered; a negative index means there is
  // none of that name.
  if (m_world.sceneIndex(scene) < 0) {
    std::fprintf(stderr, "tiptoe: no scene named '%s'\n", scene.c_str());
    return false;
  }
  m_world.loadSceneNow(scene);
  return true;
}

bool GameSession::shouldStop() const {
  if (m_world.quitRequested()) return true;
  // A limit of -1 means none. With --frames 0 this holds before the first frame, so no frame runs.
  if (m_options.frames >= 0 && int64_t(m_world.clock().frameCount()) >= m_options.frames) return true;
  // Summed frame times can land just short of the limit; the small allowance saves running one
  // frame more.
  if (m_options.seconds >= 0 && m_world.clock().time() + engine::core::kTimeEpsilon >= m_options.seconds) return true;
  return false;
}

int runHeadless(GameSession& session) {
  engine::scene::World& world = session.world();
  const float dt = session.options().frameTime;
  // Without --frames or --seconds a headless run would never end: stop at the end of
  // the script, or after a minute of game time when there is none.
  const bool bounded = session.options().frames >= 0 || session.options().seconds >= 0;
  while (!session.shouldStop()) {
    world.frame(dt);
    if (!bounded && (session.script()->finished() || world.clock().time() >= 60.0)) break;
  }
  world.trace().write("quit", {{"frames", world.clock().frameCount()}});
  return 0;
}

}  // namespace app
