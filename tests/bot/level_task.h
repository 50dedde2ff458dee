#pragma once
// What a level asks of the player, read from its level file alone: the kind of win the
// level number stands for, and the places of the items, zones and locks the task
// needs. The bot plays from this; the content check tests it.

#include <optional>
#include <string>
#include <vector>

#include "content/level_data.h"

namespace tiptoe::test {

enum class TaskKind { KeyAndLock, Loot, Deactivate, DeactivateThenEndScene, Activate };

/// How level `level` is won (the game's rule for each level number).
TaskKind taskKindOf(int level);
const char* taskKindName(TaskKind kind);

struct TaskStep {
  enum class Action { Collect, OpenLock, EnterHome, Deactivate, Activate };
  Action action;
  std::string what;         ///< the object or zone name ("Key", "Loot", "Home", ...)
  engine::Vec3 place{0};    ///< where to go: the item, the zone's centre, or the locked door's doorway
  int door = -1;            ///< for OpenLock: the door's index in the level data
};

struct LevelTask {
  TaskKind kind = TaskKind::KeyAndLock;
  std::vector<TaskStep> steps;
  std::string error;  ///< what the level file lacks for its task; empty when complete
};

LevelTask readTask(int level, const content::LevelData& data);

/// The doorway of a door: the line across the opening, on the floor.
struct Doorway {
  engine::Vec2 a{0}, b{0};  ///< x, z of both ends
  engine::Vec2 centre() const { return (a + b) * 0.5f; }
  engine::Vec2 normal() const;
};
Doorway doorwayOf(const content::LevelDoor& door);
/// True when the walk from p to q on the floor passes through the doorway.
bool crosses(const Doorway& d, engine::Vec2 p, engine::Vec2 q);

}  // namespace tiptoe::test
