#pragma once
// A two-floor house for navigation tests and benchmarks (the benchmark measures the
// same house the tests prove walkable).
//
// Footprint x 0..10, z 0..8 (metres), ground floor at y 0. A wall at x = 5 splits each
// floor into a west and an east room; on the ground floor its doorway spans z 3.5..4.5,
// upstairs z 1..2. In the east room a staircase of 17 risers of 0.18 m (treads 0.28 m)
// climbs south along the east wall from z = 2 to the upper floor at y = 3.06, through a
// hole in the upper floor. The two west rooms lie exactly above one another.

#include <vector>

#include "engine/core/math.h"
#include "engine/nav/nav_mesh_input.h"

namespace engine::scene {
class World;
}

namespace tiptoe::test {

struct HouseBox {
  const char* name;
  engine::Vec3 center;
  engine::Vec3 halfExtents;
  bool walkable = true;
};

struct TwoFloorHouse {
  static constexpr float kRise = 0.18f;
  static constexpr float kTread = 0.28f;
  static constexpr int kSteps = 17;
  static constexpr float kUpperFloor = kRise * kSteps;  // 3.06
  static constexpr float kWallX = 5.0f;
  static constexpr float kDoorMinZ = 3.5f, kDoorMaxZ = 4.5f;          // ground floor
  static constexpr float kUpperDoorMinZ = 1.0f, kUpperDoorMaxZ = 2.0f;  // upper floor
  static constexpr float kStairMinX = 8.8f, kStairStartZ = 2.0f;

  std::vector<HouseBox> boxes;
  engine::Vec3 groundWestRoom{2.0f, 0.0f, 6.0f};
  engine::Vec3 groundEastRoom{7.0f, 0.0f, 6.0f};
  engine::Vec3 upperWestRoom{2.0f, kUpperFloor, 6.0f};
  engine::Vec3 upperEastRoom{7.0f, kUpperFloor, 3.0f};
};

TwoFloorHouse makeTwoFloorHouse();
/// The house as navigation input (every box, world space).
engine::nav::NavMeshBuildInput houseInput(const TwoFloorHouse& house);
/// The house as a scene: one object per box, each with a NavGeometry box.
void buildHouseObjects(engine::scene::World& world, const TwoFloorHouse& house);

/// A flat square floor of `size` metres centred on the origin, top at y 0.
engine::nav::NavMeshBuildInput floorInput(float size);

}  // namespace tiptoe::test
