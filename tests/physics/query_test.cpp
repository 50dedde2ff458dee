/*
 * Casts rays and spheres and collects overlaps in small scenes, then compares object, distance,
 * point and normal with values worked out from the geometry. A test builds its scene through load,
 * runs at least one step, and then queries the fixture's physics directly. Results depend on three
 * filters: the layer mask, the trigger setting and the reach. Queries read the current state of
 * the world, so a layer changed after the step counts without another one. Input that makes no
 * sense gives an empty result and a log entry, not a crash.
 */
#include "engine/physics/testing/test_house.h"
#include "tests/physics/physics_fixture.h"

namespace tiptoe::test {
namespace {

using Queries = PhysicsFixture;

// The ray starts at the centre of a 2 m volume, so even with Collide the volume around the origin
// is not reported. The wall is centred at x = 5.1 and 0.2 thick, which puts its near face, and the
// expected hit, at 5.0.
TEST_F(Queries, RayStartingInsideATriggerPassesThroughAndHitsWhatLiesBehind) {
  load([&](World& w) {
    trigger(w, {0, 0, 0}, {2, 2, 2});
    staticBox(w, {5.1f, 0, 0}, {0.2f, 4, 4}, "Wall");
  });
  steps(1);
  for (QueryTriggers t : {QueryTriggers::Ignore, QueryTriggers::Collide}) {
    auto hit = physics.raycast({0, 0, 0}, {1, 0, 0}, 10, kDefaultRaycastMask, t);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Wall");
    EXPECT_NEAR(hit->distance, 5.0f, 1e-3);
    EXPECT_NEAR(hit->point.x, 5.0f, 1e-3);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4);
    // The wall has a collider but no Rigidbody, so body stays null; callers must check it before
    // use.
    EXPECT_EQ(hit->body, nullptr);
  }
  // From outside, a volume is hit only when asked for.
  auto ignored = physics.raycast({-3, 0, 0}, {1, 0, 0}, 10);
  ASSERT_TRUE(ignored);
  EXPECT_EQ(ignored->object->name(), "Wall");
  auto counted = physics.raycast({-3, 0, 0}, {1, 0, 0}, 10, kAllLayers, QueryTriggers::Collide);
  ASSERT_TRUE(counted);
  EXPECT_EQ(counted->object->name(), "Volume");
  // The volume reaches from x = -1 to 1, so a ray from x = -3 meets it after 2 m.
  EXPECT_NEAR(counted->distance, 2.0f, 1e-3);
}

// Four panes stand in a row along the ray, each on a layer of its own, so the name that comes back
// tells which layers the mask let through.
TEST_F(Queries, LayerMasksIncludeAndExclude) {
  load([&](World& w) {
    w.setLayerName(8, "DoorMainLayer");
    w.setLayerName(9, "LockLayer");
    staticBox(w, {1, 0, 0}, {0.2f, 2, 2}, "Glass").setLayer(kIgnoreRaycastLayer);
    staticBox(w, {2, 0, 0}, {0.2f, 2, 2}, "Door").setLayer(8);
    staticBox(w, {3, 0, 0}, {0.2f, 2, 2}, "Lock").setLayer(9);
    staticBox(w, {4, 0, 0}, {0.2f, 2, 2}, "Wall");
  });
  steps(1);
  // A miss becomes the word "nothing", so hits and misses compare alike and an empty result is
  // never dereferenced.
  auto first = [&](uint32_t mask) {
    auto hit = physics.raycast({0, 0, 0}, {1, 0, 0}, 10, mask);
    return hit ? hit->object->name() : std::string("nothing");
  };
  EXPECT_EQ(first(kDefaultRaycastMask), "Door") << "Ignore Raycast is left out by default";
  EXPECT_EQ(first(kAllLayers), "Glass");
  EXPECT_EQ(first(world.layerMask({"LockLayer"})), "Lock");
  EXPECT_EQ(first(world.layerMask({"DoorMainLayer", "LockLayer"})), "Door");
  // Inverting the mask turns a list of wanted layers into a list of skipped ones: Glass, Door and
  // Lock drop out and the ray reaches the wall at the back.
  EXPECT_EQ(first(~world.layerMask({"DoorMainLayer", "LockLayer", "Ignore Raycast"})), "Wall");
  EXPECT_EQ(first(1u << 20), "nothing");
  // A layer changed at run time counts from then on.
  world.find("Door")->setLayer(0);
  // No step runs between setLayer and this query; the door must already have left its old layer.
  EXPECT_EQ(first(world.layerMask({"DoorMainLayer"})), "nothing");
}

// A hit names the object that owns the collider, while its body may sit on a parent: the lid is
// hit as "Lid" but reports the crate's Rigidbody.
TEST_F(Queries, RaysHitTheControllerAndBodiesOnChildObjects) {
  GameObject* crate = nullptr;
  load([&](World& w) {
    player(w, {0, 0, 0});
    crate = &w.createObject("Crate");
    crate->transform().setPosition({0, 0.5f, 5});
    crate->addComponent<Rigidbody>(RigidbodyDesc{.useGravity = false});
    GameObject& lid = w.createObject("Lid", &crate->transform());
    lid.transform().setLocalPosition({0, 0.6f, 0});
    lid.addComponent<BoxCollider>(BoxColliderDesc{.size = {1, 0.2f, 1}});
    crate->addComponent<BoxCollider>();
  });
  steps(1);
  auto hit = physics.raycast({0, 1, -5}, {0, 0, 1}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Player");
  EXPECT_EQ(hit->collider, world.find("Player")->getComponent<CharacterController>());
  // At y = 1 the ray meets the straight part of the capsule, one radius in front of its axis: 5 -
  // 0.3 = 4.7.
  EXPECT_NEAR(hit->distance, 5 - 0.3f, 1e-3);

  // Starting at z = 0.5 leaves the player's 0.3 m capsule behind the ray. The lid's centre is at
  // 0.5 + 0.6 = 1.1, the height of this ray.
  auto lid = physics.raycast({0, 1.1f, 0.5f}, {0, 0, 1}, 20);
  ASSERT_TRUE(lid);
  EXPECT_EQ(lid->object->name(), "Lid");
  EXPECT_EQ(lid->body, crate->getComponent<Rigidbody>());
  auto box = physics.raycast({0, 0.5f, 0.5f}, {0, 0, 1}, 20);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->object.get(), crate);
  EXPECT_EQ(box->collider, crate->getComponent<BoxCollider>());
}

TEST_F(Queries, SphereCastFindsTheGroundAndItsSlope) {
  load([&](World& w) {
    floor(w);
    GameObject& ramp = w.createObject("Ramp");
    ramp.transform().setPosition({5, 0, 0});
    ramp.transform().setLocalEulerAngles({0, 0, 30});
    ramp.addComponent<BoxCollider>(BoxColliderDesc{.size = {4, 0.2f, 4}});
  });
  steps(1);
  // The distance is how far the sphere's centre travels, not how far away the surface is: from y =
  // 1 it stops at 0.3, after 0.7. The reported point lies on the surface itself.
  auto flat = physics.sphereCast({0, 1, 0}, 0.3f, {0, -1, 0}, 2, kAllLayers);
  ASSERT_TRUE(flat);
  EXPECT_NEAR(flat->distance, 0.7f, 1e-3);
  EXPECT_NEAR(flat->normal.y, 1.0f, 1e-4);
  EXPECT_NEAR(flat->point.y, 0.0f, 1e-3);
  auto slope = physics.sphereCast({5, 3, 0}, 0.3f, {0, -1, 0}, 5, kAllLayers);
  ASSERT_TRUE(slope);
  EXPECT_NEAR(angleDegrees(slope->normal, kVecUp), 30.0f, 0.5f);
  EXPECT_FALSE(physics.sphereCast({0, 1, 0}, 0.3f, {0, -1, 0}, 0.5f, kAllLayers)) << "too short";
}

// The sphere spans 0.6 around (0.5, 0.5, 0). It reaches the floor 0.5 below and touches Near and
// the volume, while Far begins 4 m away.
TEST_F(Queries, OverlapSphereListsEachColliderOnce) {
  load([&](World& w) {
    floor(w);
    staticBox(w, {1, 0.5f, 0}, {1, 1, 1}, "Near");
    staticBox(w, {5, 0.5f, 0}, {1, 1, 1}, "Far");
    trigger(w, {0, 0.5f, 0}, {1, 1, 1});
  });
  steps(1);
  std::array<scene::Component*, 8> out{};
  int n = physics.overlapSphere({0.5f, 0.5f, 0}, 0.6f, kAllLayers, out);
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) names.push_back(out[size_t(i)]->gameObject().name());
  // Compared without order, since the order in which colliders are written to the buffer is not
  // part of what is tested.
  EXPECT_THAT(names, testing::UnorderedElementsAre("Near", "Floor"));
  n = physics.overlapSphere({0.5f, 0.5f, 0}, 0.6f, kAllLayers, out, QueryTriggers::Collide);
  EXPECT_EQ(n, 3);
  // The result counts what was written, so a full buffer cannot be told from one that was too
  // small.
  EXPECT_EQ(physics.overlapSphere({0.5f, 0.5f, 0}, 0.6f, kAllLayers, std::span(out).first(1)), 1) << "bounded";
}

TEST_F(Queries, HitsInTheHouse) {
  load([&](World& w) { scenes::buildHouse(w); });
  steps(1);
  // Pins the number of colliders in the built house; adding or removing one there means changing
  // it here.
  EXPECT_EQ(physics.colliderCount(), 200);
  auto down = physics.raycast({2.5f, 1, 2.5f}, {0, -1, 0}, 10);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->object->name(), "Floor");
  auto wall = physics.raycast({1.0f, 1, 2.5f}, {0, 0, 1}, 10);
  ASSERT_TRUE(wall);
  EXPECT_NEAR(wall->point.z, 5 - 0.1f, 1e-3);
  auto door = physics.raycast({2.5f, 1, 2.5f}, {1, 0, 0}, 10);
  ASSERT_TRUE(door);
  EXPECT_GT(door->point.x, 9.0f) << "through the doorway into the next room, to the outer wall";
}

// Six malformed queries, one log entry each: zero directions, NaN in an origin, a reach or a
// centre, and a negative radius.
TEST_F(Queries, BadInputLogsAndHitsNothing) {
  load([&](World& w) { floor(w); });
  steps(1);
  ExpectLog guard("physics.query");
  const float nan = std::nanf("");
  EXPECT_FALSE(physics.raycast({0, 1, 0}, {0, 0, 0}, 10));
  EXPECT_FALSE(physics.raycast({nan, 1, 0}, {0, -1, 0}, 10));
  EXPECT_FALSE(physics.raycast({0, 1, 0}, {0, -1, 0}, nan));
  EXPECT_FALSE(physics.sphereCast({0, 1, 0}, -1, {0, -1, 0}, 10));
  EXPECT_FALSE(physics.sphereCast({0, 1, 0}, 0.2f, {0, 0, 0}, 10));
  std::array<scene::Component*, 4> out{};
  EXPECT_EQ(physics.overlapSphere({0, nan, 0}, 1, kAllLayers, out), 0);
  EXPECT_EQ(guard.count(), 6);
  // Not errors: nothing within reach, and an unbounded ray.
  EXPECT_FALSE(physics.raycast({0, 1, 0}, {0, -1, 0}, 0));
  // The direction need not have unit length, and an infinite reach is accepted although a NaN one
  // is not.
  EXPECT_TRUE(physics.raycast({0, 1, 0}, {0, -3, 0}, std::numeric_limits<float>::infinity()));
  EXPECT_EQ(guard.count(), 6);
}

}  // namespace
}  // namespace tiptoe::test
