// Queries between steps see where game code last put things, also when they run one
// after another with nothing moved in between (physics then skips its pass over every
// object). Each case makes one change after a first query has brought physics up to
// date; the next query must see it.
#include "tests/physics/physics_fixture.h"

namespace tiptoe::test {
namespace {

/// What a case may do besides changing its object: a physics step, a query.
struct Ops {
  std::function<void()> step, query;
};

struct PoseSyncCase {
  const char* name;
  /// Builds the thing that changes; the wall behind it stands 5 m along +x.
  std::function<GameObject&(World&)> build;
  std::function<void(GameObject& changed, const Ops& ops)> change;
  const char* expectedHit;
  float expectedDistance;
};

class PoseSync : public PhysicsFixture, public testing::WithParamInterface<PoseSyncCase> {};

TEST_P(PoseSync, TheNextQuerySeesTheChange) {
  const PoseSyncCase& c = GetParam();
  GameObject* changed = nullptr;
  load([&](World& w) {
    staticBox(w, {5.1f, 0, 0}, {0.2f, 4, 4}, "Wall");
    changed = &c.build(w);
  });
  steps(2);
  // Twice: the second finds physics up to date and nothing moved.
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(physics.raycast({0, 0, 0}, {1, 0, 0}, 20));
  c.change(*changed, Ops{[&] { steps(1); }, [&] { physics.raycast({0, 0, 0}, {1, 0, 0}, 20); }});
  auto hit = physics.raycast({0, 0, 0}, {1, 0, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), c.expectedHit);
  EXPECT_NEAR(hit->distance, c.expectedDistance, 1e-3);
  // And again with nothing moved since.
  auto again = physics.raycast({0, 0, 0}, {1, 0, 0}, 20);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->object->name(), c.expectedHit);
}

GameObject& aside(World& w, const char* name, RigidbodyDesc* body = nullptr) {
  GameObject& o = w.createObject(name);
  o.transform().setPosition({3, 0, 9});
  if (body) o.addComponent<Rigidbody>(*body);
  o.addComponent<BoxCollider>(BoxColliderDesc{.size = {0.2f, 2, 2}});
  return o;
}

RigidbodyDesc kinematic{.useGravity = false, .isKinematic = true};

INSTANTIATE_TEST_SUITE_P(
    Cases, PoseSync,
    testing::Values(
        PoseSyncCase{"KinematicBodyMovedIntoTheRay", [](World& w) -> GameObject& { return aside(w, "Mover", &kinematic); },
                     [](GameObject& o, const Ops&) { o.transform().setPosition({3, 0, 0}); }, "Mover", 2.9f},
        PoseSyncCase{"ColliderSeenMovingBeforeMovedAgain",
                     [](World& w) -> GameObject& { return aside(w, "Mover"); },
                     [](GameObject& o, const Ops& f) {
                       o.transform().setPosition({3, 0, 8});
                       f.step();
                       f.query();
                       o.transform().setPosition({2, 0, 0});
                     },
                     "Mover", 1.9f},
        PoseSyncCase{"StaticColliderMovedFirstTimeSeenAfterAStep",
                     [](World& w) -> GameObject& { return aside(w, "Mover"); },
                     [](GameObject& o, const Ops& f) {
                       o.transform().setPosition({3, 0, 0});
                       // A query in between brings the moving parts up to date only.
                       f.query();
                       f.step();
                     },
                     "Mover", 2.9f},
        // Still pieces are found through the scene's list of watched changes: a piece
        // under a moved parent, a piece whose layer changed, two moved in one frame.
        PoseSyncCase{"ParentOfAStaticColliderMovedSeenAfterAStep",
                     [](World& w) -> GameObject& {
                       GameObject& parent = w.createObject("Shelf");
                       GameObject& child = aside(w, "Board");
                       child.transform().setParent(&parent.transform());
                       return parent;
                     },
                     [](GameObject& o, const Ops& f) {
                       o.transform().setPosition({-1, 0, -9});
                       f.step();
                     },
                     "Board", 1.9f},
        PoseSyncCase{"StaticColliderLayerChangedSeenAfterAStep",
                     [](World& w) -> GameObject& {
                       GameObject& o = aside(w, "Mover");
                       o.transform().setPosition({3, 0, 0});
                       return o;
                     },
                     [](GameObject& o, const Ops& f) {
                       o.setLayer(kIgnoreRaycastLayer);
                       f.step();
                     },
                     "Wall", 5.0f},
        PoseSyncCase{"TwoStaticCollidersMovedInOneFrame",
                     [](World& w) -> GameObject& {
                       aside(w, "Far");
                       return aside(w, "Near");
                     },
                     [](GameObject& o, const Ops& f) {
                       o.world().find("Far")->transform().setPosition({4, 0, 0});
                       o.transform().setPosition({2, 0, 0});
                       f.step();
                     },
                     "Near", 1.9f},
        PoseSyncCase{"ParentOfABodyMoved",
                     [](World& w) -> GameObject& {
                       GameObject& parent = w.createObject("Carrier");
                       GameObject& child = aside(w, "Carried", &kinematic);
                       child.transform().setParent(&parent.transform());
                       return parent;
                     },
                     [](GameObject& o, const Ops&) { o.transform().setPosition({1, 0, -9}); }, "Carried", 3.9f},
        PoseSyncCase{"LayerChangedToIgnoreRaycast",
                     [](World& w) -> GameObject& {
                       GameObject& o = aside(w, "Mover", &kinematic);
                       o.transform().setPosition({3, 0, 0});
                       return o;
                     },
                     [](GameObject& o, const Ops&) { o.setLayer(kIgnoreRaycastLayer); }, "Wall", 5.0f},
        PoseSyncCase{"MovedWhileHiddenThenShown",
                     [](World& w) -> GameObject& { return aside(w, "Mover", &kinematic); },
                     [](GameObject& o, const Ops& f) {
                       o.setActive(false);
                       f.query();
                       o.transform().setPosition({3, 0, 0});
                       f.query();
                       o.setActive(true);
                     },
                     "Mover", 2.9f},
        PoseSyncCase{"NothingChanged", [](World& w) -> GameObject& { return aside(w, "Mover", &kinematic); },
                     [](GameObject&, const Ops&) {}, "Wall", 5.0f}),
    [](const testing::TestParamInfo<PoseSyncCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace tiptoe::test
