#pragma once
// The parts of a run that both the window and the headless mode share: the world,
// the preferences, the input state, the script and the trace.

#include <memory>
#include <string>

#include "app/options.h"
#include "app/script.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/world.h"

namespace app {

class GameSession {
 public:
  explicit GameSession(const Options& options);
  ~GameSession();

  /// Opens the trace, loads the script and the start scene. @return false (with a
  /// message on standard error) when the command line names something unusable.
  bool prepare();
  /// True when --frames or --seconds is reached or the game asked to quit.
  bool shouldStop() const;

  engine::scene::World& world() { return m_world; }
  engine::input::Input& input() { return m_input; }
  engine::prefs::Preferences& prefs() { return *m_prefs; }
  ScriptPlayer* script() { return m_script.get(); }
  const Options& options() const { return m_options; }

 private:
  Options m_options;
  engine::input::Input m_input;
  std::unique_ptr<engine::prefs::Preferences> m_prefs;
  std::unique_ptr<ScriptPlayer> m_script;
  engine::scene::World m_world;  // last: destroyed first, while its services exist
};

/// Runs without a window until the session says stop. @return the exit code.
int runHeadless(GameSession& session);

}  // namespace app
