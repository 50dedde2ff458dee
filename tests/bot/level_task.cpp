/*
 * Turns a level's number and data into the ordered steps the bot plays, and supplies the floor
 * geometry of doorways that its planning rests on. readTask picks the kind of task, then looks up
 * the items, zones and locked door that kind needs. Whatever is absent is added to the task's
 * error text instead of stopping the work, so a caller must check that text before using the
 * steps.
 */
#include "tests/bot/level_task.h"

#include <cmath>

namespace tiptoe::test {

using engine::Vec2;
using engine::Vec3;

// The kind depends on the number alone, not on the level's data. Levels 5 and 11 reach the
// default, as does a number outside 1 to 15.
TaskKind taskKindOf(int level) {
  switch (level) {
    case 1: case 6: case 12: return TaskKind::KeyAndLock;
    case 4: case 7: case 8: case 9: case 10: case 14: return TaskKind::Loot;
    case 2: case 3: case 13: return TaskKind::Deactivate;
    case 15: return TaskKind::DeactivateThenEndScene;
    default: return TaskKind::Activate;
  }
}

const char* taskKindName(TaskKind kind) {
  switch (kind) {
    case TaskKind::KeyAndLock: return "key and lock";
    case TaskKind::Loot: return "loot";
    case TaskKind::Deactivate: return "deactivation";
    case TaskKind::DeactivateThenEndScene: return "deactivation and end scene";
    case TaskKind::Activate: return "activation";
  }
  return "?";
}

namespace {

// Returns the first match, pointing into the level data, or null. An empty name accepts an item of
// that kind whatever its name.
const content::LevelItem* item(const content::LevelData& d, const std::string& kind, const std::string& name) {
  for (const auto& i : d.items)
    if (i.kind == kind && (name.empty() || i.name == name)) return &i;
  return nullptr;
}

const content::LevelVolume* volume(const content::LevelData& d, const std::string& name) {
  for (const auto& v : d.volumes)
    if (v.name == name) return &v;
  return nullptr;
}

/// The floor under a volume's centre: volumes stand on the floor they belong to.
Vec3 floorOf(const content::LevelVolume& v) { return v.center - Vec3(0, v.size.y * 0.5f, 0); }

}  // namespace

LevelTask readTask(int level, const content::LevelData& d) {
  LevelTask t;
  t.kind = taskKindOf(level);
  auto collect = [&](const char* kind, const char* name) {
    const content::LevelItem* i = item(d, kind, name);
    if (!i) {
      t.error += std::string("no ") + name + " item; ";
      return;
    }
    t.steps.push_back({TaskStep::Action::Collect, name, i->position});
  };
  auto zone = [&](const char* name, TaskStep::Action action) {
    const content::LevelVolume* v = volume(d, name);
    if (!v) {
      t.error += std::string("no ") + name + " zone; ";
      return;
    }
    t.steps.push_back({action, name, floorOf(*v)});
  };
  switch (t.kind) {
    case TaskKind::KeyAndLock: {
      collect("key", "");
      // The key was looked up without a name, so its step still has an empty one; the bot needs
      // this name to find the pickup in the trace.
      if (!t.steps.empty()) t.steps.back().what = "Key";
      int locked = -1;
      for (size_t i = 0; i < d.doors.size(); ++i)
        if (d.doors[i].locked) {
          // A further locked door is reported, and the last one found is used.
          if (locked >= 0) t.error += "more than one locked door on a key level; ";
          locked = int(i);
        }
      if (locked < 0) {
        t.error += "no locked door; ";
        break;
      }
      const Doorway w = doorwayOf(d.doors[size_t(locked)]);
      // The only step that carries a door index, which the bot uses to find the lock and the side
      // to stand on.
      t.steps.push_back({TaskStep::Action::OpenLock, d.doors[size_t(locked)].name,
                         Vec3(w.centre().x, d.doors[size_t(locked)].hinge.y, w.centre().y), locked});
      break;
    }
    case TaskKind::Loot:
      collect("item", "Loot");
      zone("Home", TaskStep::Action::EnterHome);
      break;
    case TaskKind::Deactivate:
    case TaskKind::DeactivateThenEndScene:
      collect("item", "ItemForDisactivate");
      zone("DisActivateObj", TaskStep::Action::Deactivate);
      // The target is no step of its own; it only has to exist for the button to have something to
      // act on.
      if (!item(d, "deactivationTarget", "")) t.error += "no deactivationTarget; ";
      if (t.kind == TaskKind::DeactivateThenEndScene && !item(d, "endScene", "")) t.error += "no endScene; ";
      break;
    case TaskKind::Activate:
      collect("item", "ItemForActivate");
      zone("ActivateObj", TaskStep::Action::Activate);
      if (!item(d, "activationTarget", "")) t.error += "no activationTarget; ";
      break;
  }
  return t;
}

// A quarter turn of the line from a to b: (1, 0) gives (0, 1). The ends must differ, as a zero
// length has no direction.
Vec2 Doorway::normal() const {
  Vec2 along = glm::normalize(b - a);
  return {-along.y, along.x};
}

Doorway doorwayOf(const content::LevelDoor& door) {
  // The closed leaf runs along +X turned by the door's yaw from its hinge.
  const float yaw = door.yaw * engine::kDegToRad;
  // At yaw 90 this is (0, -1), so a 1 m door hinged at (2, 3) ends at (2, 2). End a is always the
  // hinge, which aroundLeaf relies on.
  const Vec2 along{std::cos(yaw), -std::sin(yaw)};
  const Vec2 hinge{door.hinge.x, door.hinge.z};
  return {hinge, hinge + along * door.width};
}

// True if each segment's ends lie on different sides of the other. A point exactly on the line
// counts with the negative side: for a doorway from (0, 0) to (1, 0), a walk from (0.5, 0) to
// (0.5, 1) crosses, but one to (0.5, -1) does not.
bool crosses(const Doorway& d, Vec2 p, Vec2 q) {
  auto side = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
  const float s1 = side(d.a, d.b, p), s2 = side(d.a, d.b, q);
  const float s3 = side(p, q, d.a), s4 = side(p, q, d.b);
  return ((s1 > 0) != (s2 > 0)) && ((s3 > 0) != (s4 > 0));
}

}  // namespace tiptoe::test
