#pragma once
// A player made of code: it plays a level through the input a player has. It walks
// the navigation mesh's paths by pushing the move stick, turns and tilts the view with
// the look input of the current control scheme, and presses the HUD's buttons by name
// (door, lock, activate, deactivate). It knows the task from the level file alone
// (level_task.h): where the item lies, which zone or lock it is for.

#include <string>
#include <vector>

#include "tests/bot/level_task.h"
#include "tests/bot/level_world.h"

namespace game {
class FirstPersonController;
}

namespace tiptoe::test {

class LevelBot {
 public:
  LevelBot(LevelWorld& level, const content::LevelData& data, LevelTask task);

  /// Reads the world and gives this frame's input; call at the start of each frame
  /// (LevelWorld::frameWith), where a player's input arrives.
  void step();
  /// Every step of the task has been done (the win itself may still be on its way).
  bool finished() const { return m_step >= m_task.steps.size(); }
  /// Why the bot gave up; empty while it plays on.
  const std::string& failure() const { return m_failure; }
  /// What the bot did, one line per event, for a failing test's message.
  const std::string& diary() const { return m_diary; }
  /// The bot's input as a script (docs/headless.md), times counted from the level's
  /// first frame: played back from there it walks the same way.
  const std::string& script() const { return m_script; }

 private:
  enum class Phase { Plan, Walk, OpenDoor, PassDoor, Act, Wait };
  struct Waypoint {
    engine::Vec3 at{0};
    int door = -1;  ///< a closed door here is opened before walking on
  };

  void plan(engine::Vec3 goal);
  /// A mesh path from `from` to `to` that crosses no locked door; false when none.
  bool leg(engine::Vec3 from, engine::Vec3 to, std::vector<engine::Vec3>& corners, float& length) const;
  bool crossesLockedDoor(engine::Vec3 from, engine::Vec3 to) const;
  /// Adds a corner round any open door leaf the walk from `from` to `to` would cut.
  void aroundLeaf(engine::Vec2 from, engine::Vec2 to, float y);
  void walk(float dt);
  bool aimAt(engine::Vec3 point, float dt);  ///< true once the view looks at it
  void stopMoving();
  void note(const std::string& line);
  bool doorOpen(int door) const;
  engine::Vec3 feet() const;
  engine::Vec3 lockPoint(int door) const;
  void fail(const std::string& why);
  void nextStep();
  void stepInput();
  void click(const char* button);
  void record();

  LevelWorld& m_level;
  const content::LevelData& m_data;
  LevelTask m_task;
  std::vector<Doorway> m_doorways;
  game::FirstPersonController* m_player = nullptr;

  size_t m_step = 0;
  Phase m_phase = Phase::Plan;
  std::vector<Waypoint> m_path;
  size_t m_next = 0;
  int m_door = -1;
  float m_phaseTime = 0;
  float m_stuckTime = 0;
  float m_bestDistance = 1e9f;
  int m_replans = 0;
  size_t m_traceSeen = 0;
  std::string m_failure;
  std::string m_diary;
  std::string m_script;
  float m_recorded[6] = {0, 0, 0, 0, 0, 0};
};

}  // namespace tiptoe::test
