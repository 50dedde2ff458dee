/*
 * Builds a two-floor house as a list of axis-aligned boxes and turns that one list into either raw
 * navigation input or a scene of objects, so both forms describe the same geometry. Walkability
 * travels with each box and becomes its area in the input or a setting of its component in the
 * scene. A separate helper makes a plain square floor.
 */
#include "tests/nav/two_floor_house.h"

#include <string>

#include "engine/nav/nav_geometry.h"
#include "engine/scene/world.h"

namespace tiptoe::test {

using engine::Vec3;
using H = TwoFloorHouse;

namespace {
/// A box from its minimum and maximum corners.
HouseBox span(const char* name, Vec3 lo, Vec3 hi, bool walkable = true) {
  // The corners must be ordered lo to hi, or the half extents turn negative. The ground slab's y
  // from -0.2 to 0 gives centre -0.1 and half extent 0.1.
  return {name, (lo + hi) * 0.5f, (hi - lo) * 0.5f, walkable};
}
}  // namespace

TwoFloorHouse makeTwoFloorHouse() {
  TwoFloorHouse h;
  auto& b = h.boxes;
  const float slabBottom = H::kUpperFloor - 0.2f;  // 2.86
  const float roof = 6.0f;
  const float stairEndZ = H::kStairStartZ + H::kSteps * H::kTread;  // 6.76

  b.push_back(span("GroundSlab", {-0.2f, -0.2f, -0.2f}, {10.2f, 0.0f, 8.2f}));
  b.push_back(span("WestWall", {-0.2f, 0.0f, -0.2f}, {0.0f, roof, 8.2f}, false));
  b.push_back(span("EastWall", {10.0f, 0.0f, -0.2f}, {10.2f, roof, 8.2f}, false));
  b.push_back(span("NorthWall", {-0.2f, 0.0f, -0.2f}, {10.2f, roof, 0.0f}, false));
  b.push_back(span("SouthWall", {-0.2f, 0.0f, 8.0f}, {10.2f, roof, 8.2f}, false));

  // Ground floor: the dividing wall with its doorway and lintel.
  const float wx0 = H::kWallX - 0.1f, wx1 = H::kWallX + 0.1f;
  b.push_back(span("GroundWallNorth", {wx0, 0.0f, 0.0f}, {wx1, slabBottom, H::kDoorMinZ}, false));
  b.push_back(span("GroundWallSouth", {wx0, 0.0f, H::kDoorMaxZ}, {wx1, slabBottom, 8.0f}, false));
  b.push_back(span("GroundLintel", {wx0, 2.1f, H::kDoorMinZ}, {wx1, slabBottom, H::kDoorMaxZ}, false));

  // The staircase: solid steps along the east wall, climbing south.
  for (int i = 1; i <= H::kSteps; ++i) {
    // Counting from 1 gives every step a height: step 1 covers z 2.00 to 2.28 with its top at
    // 0.18, step 17 covers z 6.48 to 6.76 with its top at 3.06, level with the landing.
    const float z0 = H::kStairStartZ + float(i - 1) * H::kTread;
    b.push_back(span("Step", {H::kStairMinX, 0.0f, z0}, {10.0f, float(i) * H::kRise, z0 + H::kTread}));
  }

  // Upper floor slab, open above the staircase.
  b.push_back(span("UpperSlab", {-0.2f, slabBottom, -0.2f}, {H::kStairMinX, H::kUpperFloor, 8.2f}));
  // Together with the landing this leaves a hole over x 8.8 to 10 and z 2 to 6.76, exactly the
  // steps' footprint.
  b.push_back(span("UpperSlabNorth", {H::kStairMinX, slabBottom, -0.2f}, {10.2f, H::kUpperFloor, H::kStairStartZ}));
  b.push_back(span("Landing", {H::kStairMinX, slabBottom, stairEndZ}, {10.2f, H::kUpperFloor, 8.2f}));

  // Upper floor: the dividing wall with its doorway and lintel.
  const float top = H::kUpperFloor;
  b.push_back(span("UpperWallNorth", {wx0, top, 0.0f}, {wx1, roof, H::kUpperDoorMinZ}, false));
  b.push_back(span("UpperWallSouth", {wx0, top, H::kUpperDoorMaxZ}, {wx1, roof, 8.0f}, false));
  b.push_back(span("UpperLintel", {wx0, top + 2.1f, H::kUpperDoorMinZ}, {wx1, roof, H::kUpperDoorMaxZ}, false));
  return h;
}

engine::nav::NavMeshBuildInput houseInput(const TwoFloorHouse& house) {
  engine::nav::NavMeshBuildInput input;
  for (const HouseBox& box : house.boxes)
    input.appendBox(box.center, box.halfExtents, engine::Quat(1, 0, 0, 0),
                    box.walkable ? engine::nav::kWalkableArea : engine::nav::kNotWalkableArea);
  return input;
}

void buildHouseObjects(engine::scene::World& world, const TwoFloorHouse& house) {
  engine::scene::GameObject& root = world.createObject("House");
  for (const HouseBox& box : house.boxes) {
    engine::scene::GameObject& o = world.createObject(box.name, &root.transform());
    o.transform().setPosition(box.center);
    // The component takes full sizes where the box stores half extents, hence the doubling.
    o.addComponent<engine::nav::NavGeometry>(
        engine::nav::NavGeometryDesc{.size = box.halfExtents * 2.0f, .walkable = box.walkable});
  }
}

engine::nav::NavMeshBuildInput floorInput(float size) {
  engine::nav::NavMeshBuildInput input;
  // A size of 20 gives x and z from -10 to 10, with the slab reaching down to y = -0.2.
  input.appendBox({0.0f, -0.1f, 0.0f}, {size * 0.5f, 0.1f, size * 0.5f});
  return input;
}

}  // namespace tiptoe::test
