#pragma once
// A house of static boxes for tests and benchmarks: two floors of 4 × 4 rooms with
// doorways, a staircase between them and crates in the rooms, about 200 boxes in all.
// Header only; it uses nothing but the public physics parts.

#include <vector>

#include "engine/physics/physics.h"
#include "engine/scene/world.h"

namespace engine::physics::scenes {

struct House {
  static constexpr float kRoom = 5.0f;         ///< room width
  static constexpr float kFloorHeight = 3.0f;  ///< ground floor to upper floor
  static constexpr float kWall = 0.2f;         ///< wall thickness
  static constexpr float kStepRise = 0.2f;
  static constexpr float kStepRun = 0.3f;
  static constexpr int kSteps = 15;
  Vec3 playerStart{2.5f, 0.0f, 2.5f};  ///< feet of the player, middle of a ground-floor room
  Vec3 enemyStart{-7.5f, 0.0f, -7.5f};
  std::vector<scene::GameObject*> boxes;
};

inline scene::GameObject& addStaticBox(scene::World& w, House& h, Vec3 center, Vec3 size, const char* name = "Box") {
  scene::GameObject& o = w.createObject(name);
  o.transform().setPosition(center);
  o.addComponent<BoxCollider>(BoxColliderDesc{.size = size});
  h.boxes.push_back(&o);
  return o;
}

/// Builds the house into the scene being built. The house spans -10..10 in x and z.
inline House buildHouse(scene::World& w) {
  House h;
  h.boxes.reserve(220);
  const float half = 2 * House::kRoom;  // 10
  const float wallH = House::kFloorHeight - 0.2f;
  for (int floor = 0; floor < 2; ++floor) {
    const float base = float(floor) * House::kFloorHeight;
    // Slab. The upper one leaves a well above the stair room (x 5..10, z -10..-5).
    if (floor == 0) {
      addStaticBox(w, h, {0, -0.1f, 0}, {2 * half, 0.2f, 2 * half}, "Floor");
    } else {
      addStaticBox(w, h, {-2.5f, base - 0.1f, 0}, {15, 0.2f, 20}, "Floor");
      addStaticBox(w, h, {7.5f, base - 0.1f, 2.5f}, {5, 0.2f, 15}, "Floor");
    }
    // Outer walls.
    const float y = base + wallH / 2;
    addStaticBox(w, h, {0, y, -half}, {2 * half, wallH, House::kWall}, "Wall");
    addStaticBox(w, h, {0, y, half}, {2 * half, wallH, House::kWall}, "Wall");
    addStaticBox(w, h, {-half, y, 0}, {House::kWall, wallH, 2 * half}, "Wall");
    addStaticBox(w, h, {half, y, 0}, {House::kWall, wallH, 2 * half}, "Wall");
    // Inner walls on the grid lines, one doorway of 1.2 in the middle of each room side.
    for (int line = -1; line <= 1; ++line) {
      const float at = float(line) * House::kRoom;
      for (int seg = 0; seg < 4; ++seg) {
        const float lo = -half + float(seg) * House::kRoom;
        const float pieceLen = (House::kRoom - 1.2f) / 2;
        for (int side = 0; side < 2; ++side) {
          const float mid = lo + (side == 0 ? pieceLen / 2 : House::kRoom - pieceLen / 2);
          addStaticBox(w, h, {at, y, mid}, {House::kWall, wallH, pieceLen}, "Wall");
          addStaticBox(w, h, {mid, y, at}, {pieceLen, wallH, House::kWall}, "Wall");
        }
      }
    }
  }
  // Stairs along +z in the corner room x 5..10, z -10..-5, rising to the upper floor.
  for (int i = 0; i < House::kSteps; ++i) {
    const float top = float(i + 1) * House::kStepRise;
    addStaticBox(w, h, {8.5f, top / 2, -9.7f + float(i) * House::kStepRun + House::kStepRun / 2},
                 {2.0f, top, House::kStepRun}, "Step");
  }
  // Crates along the room walls, away from doorways, until there are 200 boxes.
  int k = 0;
  while (h.boxes.size() < 200) {
    const int room = k % 32;
    const int slot = k / 32;
    const int floor = room / 16;
    const int rx = (room % 16) % 4, rz = (room % 16) / 4;
    const float x0 = -half + float(rx) * House::kRoom, z0 = -half + float(rz) * House::kRoom;
    const float cx = x0 + 0.8f + float(slot % 2) * 3.4f;
    const float cz = z0 + 0.8f + float(slot / 2) * 3.4f;
    ++k;
    if (rx == 3 && rz == 0) continue;  // the stair room stays clear
    addStaticBox(w, h, {cx, float(floor) * House::kFloorHeight + 0.35f, cz}, {0.7f, 0.7f, 0.7f}, "Crate");
  }
  return h;
}

}  // namespace engine::physics::scenes
