/*
 * Checks what colliders turn into once created: clamped sizes, world-space triangles, and
 * membership in physics as objects are hidden, shown or destroyed. Most checks build a scene, step
 * it and drop a ray from above, so the first thing hit shows which shape is present and how high
 * its top is. The navigation test instead reads colliders inside the build function, before any
 * step. A Rigidbody decides whether a collider is static geometry or part of a moving body, and
 * that body may be on a parent object.
 */
#include "tests/physics/physics_fixture.h"

namespace tiptoe::test {
namespace {

using Shapes = PhysicsFixture;

// Each object carries at least one unusable value: zero or negative sizes, a NaN radius, or an
// index 2 into a mesh with two vertices. The guard is created before load because the complaints
// are counted before the first step.
TEST_F(Shapes, DegenerateSizesAreLoggedAndClamped) {
  ExpectLog guard("physics.shape");
  load([&](World& w) {
    GameObject& a = w.createObject("Flat");
    a.addComponent<BoxCollider>(BoxColliderDesc{.size = {1, 0, -2}});
    GameObject& b = w.createObject("Dot");
    b.transform().setPosition({3, 0, 0});
    b.addComponent<SphereCollider>(SphereColliderDesc{.radius = -1});
    GameObject& c = w.createObject("Pill");
    c.transform().setPosition({-3, 0, 0});
    c.addComponent<CapsuleCollider>(CapsuleColliderDesc{.radius = std::nanf(""), .height = 1});
    GameObject& m = w.createObject("Mesh");
    m.transform().setPosition({0, 0, 3});
    m.addComponent<MeshCollider>(MeshColliderDesc{.vertices = {{0, 0, 0}, {1, 0, 0}}, .indices = {0, 1, 2}});
    player(w, {6, 0, 0}, CharacterControllerDesc{.radius = 0});
  });
  EXPECT_EQ(guard.count(), 7);
  // A negative size is not mirrored to its absolute value: -2 ends at the minimum just as 0 does,
  // and the valid 1 is kept.
  EXPECT_EQ(world.find("Flat")->getComponent<BoxCollider>()->size(), Vec3(1, kMinShapeSize, kMinShapeSize));
  steps(2);
  auto hit = physics.raycast({0, 5, 0}, {0, -1, 0}, 10);
  ASSERT_TRUE(hit) << "the clamped box is still there";
  EXPECT_EQ(hit->object->name(), "Flat");
}

TEST_F(Shapes, StaticCollidersGiveTheirWorldTrianglesToNavigation) {
  // Navigation reads the level when it is built, before anything woke.
  std::vector<Vec3> tris;
  Bounds bounds;
  // Each flag starts as the opposite of what is expected, so a build function that never ran would
  // fail the checks below.
  bool staticFloor = false, staticCrate = true, walkableWall = true;
  load([&](World& w) {
    GameObject& f = staticBox(w, {1, 0, 2}, {4, 0.2f, 2}, "Floor");
    // A quarter turn about y swaps the 4 and the 2: around (1, 0, 2) the box now covers x from 0
    // to 2 and z from 0 to 4.
    f.transform().setLocalEulerAngles({0, 90, 0});
    GameObject& wall = w.createObject("Wall");
    wall.addComponent<BoxCollider>(BoxColliderDesc{.walkable = false});
    GameObject& crate = looseBox(w, {0, 3, 0}, {1, 1, 1});
    f.getComponent<BoxCollider>()->appendWorldTriangles(tris);
    bounds = f.getComponent<BoxCollider>()->worldBounds();
    staticFloor = f.getComponent<BoxCollider>()->isStaticGeometry();
    staticCrate = crate.getComponent<BoxCollider>()->isStaticGeometry();
    walkableWall = wall.getComponent<BoxCollider>()->walkable();
  });
  // Six faces of two triangles with three corners each, written without shared vertices.
  EXPECT_EQ(tris.size(), 36u);
  EXPECT_NEAR(bounds.min.x, 0.0f, 1e-5);
  EXPECT_NEAR(bounds.max.x, 2.0f, 1e-5);
  EXPECT_NEAR(bounds.min.z, 0.0f, 1e-5);
  EXPECT_NEAR(bounds.max.z, 4.0f, 1e-5);
  EXPECT_NEAR(bounds.max.y, 0.1f, 1e-5);
  // Counter-clockwise from outside: the top faces point up.
  int up = 0;
  for (size_t i = 0; i < tris.size(); i += 3)
    if (glm::normalize(glm::cross(tris[i + 1] - tris[i], tris[i + 2] - tris[i])).y > 0.99f) ++up;
  EXPECT_EQ(up, 2);
  EXPECT_TRUE(staticFloor);
  // The crate has a Rigidbody, so it can move and does not count as part of the level.
  EXPECT_FALSE(staticCrate);
  EXPECT_FALSE(walkableWall);
}

// A flat square of two triangles, wound so that both face up towards the ray. The object is lifted
// by 1, which must show in the hit and in the triangles.
TEST_F(Shapes, MeshCollidersAreHitLikeTheirTriangles) {
  load([&](World& w) {
    GameObject& m = w.createObject("Ground");
    m.transform().setPosition({0, 1, 0});
    m.addComponent<MeshCollider>(
        MeshColliderDesc{.vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, .indices = {0, 2, 1, 0, 3, 2}});
  });
  steps(1);
  auto hit = physics.raycast({1, 5, 1}, {0, -1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 1.0f, 1e-4);
  std::vector<Vec3> tris;
  world.find("Ground")->getComponent<MeshCollider>()->appendWorldTriangles(tris);
  ASSERT_EQ(tris.size(), 6u);
  // Vertex 0 is (-5, 0, -5) and moves to (-5, 1, -5) with the object; the sum spells out the same
  // point.
  EXPECT_EQ(tris[0], Vec3(-4, 1, -5) + Vec3(-1, 0, 0));
}

// Hiding and showing take effect at once: counts and rays are checked after setActive with no step
// in between.
TEST_F(Shapes, PartsJoinAndLeaveAsTheirObjectsShowAndHide) {
  GameObject* crate = nullptr;
  load([&](World& w) {
    floor(w);
    crate = &looseBox(w, {0, 0.5f, 0}, {1, 1, 1});
  });
  steps(1);
  EXPECT_EQ(physics.colliderCount(), 2);
  EXPECT_EQ(physics.bodyCount(), 1);
  crate->setActive(false);
  EXPECT_EQ(physics.colliderCount(), 1);
  EXPECT_EQ(physics.bodyCount(), 0);
  // The floor below still catches this ray, so there is a hit to read while the crate is hidden.
  EXPECT_FALSE(physics.raycast({0, 5, 0}, {0, -1, 0}, 10)->object.get() == crate);
  crate->setActive(true);
  EXPECT_EQ(physics.raycast({0, 5, 0}, {0, -1, 0}, 10)->object.get(), crate);
  // A body switched off leaves its collider behind as static geometry.
  crate->getComponent<Rigidbody>()->setEnabled(false);
  auto hit = physics.raycast({0, 5, 0}, {0, -1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object.get(), crate);
  EXPECT_EQ(hit->body, nullptr);
}

}  // namespace
}  // namespace tiptoe::test

namespace tiptoe::test {
namespace {

// The lid's collider joins the body of its parent. Without gravity the crate stays put, so the ray
// finds the lid's top at 1.1 first and, once the lid is destroyed, the crate's own top at 0.5.
TEST_F(PhysicsFixture, ABodyLosesAChildColliderAndKeepsTheRest) {
  GameObject* crate = nullptr;
  GameObject* lid = nullptr;
  load([&](World& w) {
    crate = &looseBox(w, {0, 0, 0}, {1, 1, 1}, "Crate", {.useGravity = false});
    lid = &w.createObject("Lid", &crate->transform());
    lid->transform().setLocalPosition({0, 1, 0});
    lid->addComponent<BoxCollider>(BoxColliderDesc{.size = {1, 0.2f, 1}});
  });
  steps(1);
  EXPECT_EQ(lid->getComponent<BoxCollider>()->attachedRigidbody(), crate->getComponent<Rigidbody>());
  EXPECT_EQ(physics.raycast({0, 5, 0}, {0, -1, 0}, 10)->object.get(), lid);
  world.destroy(*lid);
  steps(2);
  auto hit = physics.raycast({0, 5, 0}, {0, -1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object.get(), crate);
  EXPECT_NEAR(hit->point.y, 0.5f, 1e-3);
}

}  // namespace
}  // namespace tiptoe::test
