/*
 * Checks the transform tree: world poses under parents, reparenting, child order, the signs by
 * which other systems notice a change, and world rotations kept between reads. The fixtures load a
 * small scene of nested objects, and each test changes one and reads the result on another, often
 * a child that was not touched itself. The two table-driven tests take the change as a function,
 * note the state before it, run it and compare afterwards. Nearly all of it works without running
 * a frame, so a change has to show at the very next read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/scene/scene.h"

using namespace engine;
using namespace engine::scene;

namespace {

// Compares each axis on its own with an absolute tolerance, since poses that pass through
// rotations pick up rounding errors.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Child hangs under Parent, and neither has been moved when a test begins.
struct TransformTest : testing::Test {
  World world;
  GameObject* parent = nullptr;
  GameObject* child = nullptr;
  void SetUp() override {
    world.addScene("S", [this](World& w) {
      parent = &w.createObject("Parent");
      child = &w.createObject("Child", &parent->transform());
    });
    world.loadSceneNow("S");
  }
};

TEST_F(TransformTest, WorldPoseFollowsParents) {
  parent->transform().setPosition({1, 2, 3});
  // A quarter turn about y takes the child's offset (0, 0, -1) to (-1, 0, 0), so from (1, 2, 3) it
  // lands at (0, 2, 3), and its forward turns from -z to -x in the same way.
  parent->transform().setEulerAngles({0, 90, 0});
  child->transform().setLocalPosition({0, 0, -1});  // one unit ahead of the parent
  expectNear(child->transform().position(), {0, 2, 3});
  expectNear(child->transform().forward(), {-1, 0, 0});
  // Only the position is reset, the quarter turn stays. The child's pose was read just above, so
  // an old kept value would show here as (0, 2, 3).
  parent->transform().setPosition({0, 0, 0});
  expectNear(child->transform().position(), {-1, 0, 0});  // the cached pose follows the parent
}

TEST_F(TransformTest, ReparentKeepsOrDropsWorldPose) {
  parent->transform().setPosition({5, 0, 0});
  GameObject& held = world.createObject("Held");
  held.transform().setPosition({6, 1, 0});
  // With true the world pose stays and the local one is worked out: (6, 1, 0) - (5, 0, 0) = (1, 1,
  // 0).
  held.transform().setParent(&parent->transform(), true);
  expectNear(held.transform().position(), {6, 1, 0});
  expectNear(held.transform().localPosition(), {1, 1, 0});
  // With false the local pose stays and is read against the new parent; with none, (1, 1, 0)
  // becomes the world position.
  held.transform().setParent(nullptr, false);
  expectNear(held.transform().position(), {1, 1, 0});
  // Held has left the list again, so only the fixture's own child remains.
  EXPECT_EQ(parent->transform().childCount(), 1);
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndCyclesAreRefused) {
  // A new child goes to the end of its parent's list, after the one made in SetUp.
  GameObject& second = world.createObject("Second", &parent->transform());
  EXPECT_EQ(parent->transform().child(0), &child->transform());
  EXPECT_EQ(parent->transform().child(1), &second.transform());
  EXPECT_EQ(second.transform().siblingIndex(), 1);
  // This would put the parent under its own child and close a loop, which any walk up the tree
  // would never leave. The call changes nothing: the parent stays a root and keeps its children.
  parent->transform().setParent(&child->transform());
  EXPECT_EQ(parent->transform().parent(), nullptr);
  EXPECT_EQ(parent->transform().find("Second"), &second.transform());
}

TEST_F(TransformTest, PoseVersionChangesWhenAParentMoves) {
  // The child is not touched itself, yet its version has to move, because code that compares
  // versions looks at the child alone and not at its parents.
  uint64_t before = child->transform().poseVersion();
  parent->transform().translate({0, 1, 0});
  EXPECT_NE(child->transform().poseVersion(), before);
}

// The world's pose-change count moves whenever any transform's pose version or any
// object's layer does, and stands still for everything else: physics skips its pass
// over every object while it stands still, so a change it missed would be a move
// that queries never see.
struct PoseChangeCase {
  const char* name;
  // Runs twice on the same objects, so it has to be valid a second time, even where the repeat
  // changes nothing.
  std::function<void(GameObject& parent, GameObject& child)> change;
  // Whether the world's pose-change count is expected to move.
  bool counts;
};

// TransformTest is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class PoseChanges : public TransformTest, public testing::WithParamInterface<PoseChangeCase> {};

TEST_P(PoseChanges, TheWorldCountMovesExactlyWhenAPoseOrLayerDoes) {
  const uint64_t before = world.poseChanges();
  const uint64_t parentVersion = parent->transform().poseVersion();
  const uint64_t childVersion = child->transform().poseVersion();
  const int parentLayer = parent->layer(), childLayer = child->layer();
  // Empties the list first, so that what it holds later comes from the case alone. Only the child
  // is watched from here on.
  world.clearWatchedChanges();
  child->transform().setChangeWatched(true);
  GetParam().change(*parent, *child);
  GetParam().change(*parent, *child);  // a second change lists nothing more
  std::vector<GameObject*> watched;
  for (const ObjectRef& r : world.watchedChanges()) watched.push_back(r.get());
  // Gathers any change on either object, by version or by layer, without regard to what the table
  // expects.
  const bool versionMoved = parent->transform().poseVersion() != parentVersion ||
                            child->transform().poseVersion() != childVersion ||
                            parent->layer() != parentLayer || child->layer() != childLayer;
  EXPECT_EQ(world.poseChanges() != before, GetParam().counts);
  // The watched child is listed once exactly when its own pose version or layer moved.
  const bool childMoved = child->transform().poseVersion() != childVersion || child->layer() != childLayer;
  // Moving the parent changes the child's version too, so a case such as ParentPosition lists the
  // child once though only the parent was set.
  EXPECT_EQ(std::count(watched.begin(), watched.end(), child), childMoved ? 1 : 0);
  EXPECT_EQ(std::count(watched.begin(), watched.end(), parent), 0) << "not watched";
  // Never a pose or layer change without the count: the count is what physics trusts.
  if (versionMoved) {
    // Holds whatever the table says: a case marked as not counting would still fail here if it
    // moved a version or a layer.
    EXPECT_NE(world.poseChanges(), before);
  }
}

// The cases at the end that expect no change matter as much as the others: reading a pose may fill
// in kept values, and setting the same layer again is a call without an effect. If these moved the
// count, physics would go over every object for nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, PoseChanges,
    testing::Values(
        PoseChangeCase{"ParentPosition", [](GameObject& p, GameObject&) { p.transform().setPosition({1, 0, 0}); }, true},
        PoseChangeCase{"ChildLocalPosition", [](GameObject&, GameObject& c) { c.transform().setLocalPosition({0, 1, 0}); }, true},
        PoseChangeCase{"Rotation", [](GameObject& p, GameObject&) { p.transform().setLocalRotation(Quat(0, 0, 1, 0)); }, true},
        PoseChangeCase{"Scale", [](GameObject&, GameObject& c) { c.transform().setLocalScale({2, 2, 2}); }, true},
        PoseChangeCase{"Reparent", [](GameObject&, GameObject& c) { c.transform().setParent(nullptr); }, true},
        PoseChangeCase{"DeferredPose",
                       [](GameObject& p, GameObject&) { p.transform().setLocalPoseDeferred({0, 0, 1}, Quat(1, 0, 0, 0), Vec3(1)); },
                       true},
        PoseChangeCase{"ChildrenMarkedChanged", [](GameObject& p, GameObject&) { p.transform().markChildrenChanged(); }, true},
        PoseChangeCase{"OtherLayer", [](GameObject&, GameObject& c) { c.setLayer(9); }, true},
        PoseChangeCase{"SameLayer", [](GameObject&, GameObject& c) { c.setLayer(c.layer()); }, false},
        PoseChangeCase{"ReadingPoses",
                       [](GameObject& p, GameObject& c) {
                         (void)p.transform().position();
                         (void)c.transform().localToWorld();
                       },
                       false},
        PoseChangeCase{"RenamingAndTagging",
                       [](GameObject&, GameObject& c) {
                         // Neither a name nor a tag is part of a pose or a layer, so both calls
                         // must leave the count alone.
                         c.setName("Other");
                         c.setTag("Player");
                       },
                       false}),
    [](const testing::TestParamInfo<PoseChangeCase>& i) { return std::string(i.param.name); });

// Physics finds the still pieces that moved through this list: a piece listed once,
// listed again after the list was taken, never after its object is gone.
TEST_F(TransformTest, AWatchedTransformIsListedOnceUntilTheListIsCleared) {
  world.clearWatchedChanges();
  child->transform().setChangeWatched(true);
  // Moving the parent lists the watched child, and the child's own move on the next line must not
  // add a second entry. The parent is not watched, so the size stays 1.
  parent->transform().translate({1, 0, 0});
  child->transform().translate({0, 1, 0});
  ASSERT_EQ(world.watchedChanges().size(), 1u);
  EXPECT_EQ(world.watchedChanges()[0].get(), child);
  world.clearWatchedChanges();
  EXPECT_TRUE(world.watchedChanges().empty());
  // A layer change lists the object just as a move does. The clear emptied the list but left the
  // watch on, so there is no need to ask for it again.
  child->setLayer(3);
  ASSERT_EQ(world.watchedChanges().size(), 1u) << "listed again after the clear";
  world.destroy(*child);
  world.frame(0.02f);  // destruction waits for the end of the frame
  // The entry outlives its object and its reference gives null, so whoever reads the list has to
  // check each one before use.
  EXPECT_EQ(world.watchedChanges()[0].get(), nullptr);
  world.clearWatchedChanges();  // and clearing steps over the gone object
  EXPECT_TRUE(world.watchedChanges().empty());
}

TEST(Math, EulerRoundTrip) {
  for (Vec3 e : {Vec3{10, 20, 30}, Vec3{350, 90.5f, 0}, Vec3{0, 270, 0}, Vec3{80, 0, 5}}) {
    // Different angles can mean the same rotation, such as 350 and -10 degrees, so the angles that
    // come back are not compared directly but turned into a quaternion again.
    Vec3 back = eulerDegreesFromQuat(quatFromEulerDegrees(e));
    Quat a = quatFromEulerDegrees(e), b = quatFromEulerDegrees(back);
    // A quaternion and its negative are the same rotation, and their dot product is -1, hence the
    // absolute value.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
  }
}

}  // namespace

namespace {

// The world rotation is kept between reads; every change up the chain must drop it.
// Each case reads the child's rotation (so it is kept), changes something above or at
// it, and compares the next read, bit for bit, with the product worked out afresh.
struct RotationChangeCase {
  const char* name;
  // Every case has to turn the child in world space, since the test also demands that the rotation
  // differs from the one before.
  std::function<void(GameObject& top, GameObject& middle, GameObject& child, GameObject& other)> change;
};

// Works its way up to the root without using any kept world rotation. For the fixture's chain that
// gives normalize(normalize(top * middle) * child). The test compares exactly, so the order of the
// products and the normalizing at each level below the root have to match what rotation() does; a
// root's local rotation is returned as it is.
Quat freshRotation(const Transform& t) {
  return t.parent() ? glm::normalize(freshRotation(*t.parent()) * t.localRotation()) : t.localRotation();
}

// A chain of three, so that a change at the top has to pass through a level in between. Other is a
// separate root, there as a new parent for the reparenting case.
struct KeptRotations : testing::TestWithParam<RotationChangeCase> {
  World world;
  GameObject* top = nullptr;
  GameObject* middle = nullptr;
  GameObject* child = nullptr;
  GameObject* other = nullptr;
  void SetUp() override {
    world.addScene("S", [this](World& w) {
      top = &w.createObject("Top");
      middle = &w.createObject("Middle", &top->transform());
      child = &w.createObject("Child", &middle->transform());
      other = &w.createObject("Other");
    });
    world.loadSceneNow("S");
    // The turns are about different axes, so the order of the products matters and a level left
    // out or out of date changes the result.
    top->transform().setLocalEulerAngles({0, 30, 0});
    middle->transform().setLocalEulerAngles({20, 0, 0});
    child->transform().setLocalEulerAngles({0, 0, 45});
    other->transform().setLocalEulerAngles({0, -70, 10});
  }
};

TEST_P(KeptRotations, AChangeAboveOrAtAnObjectIsSeenAtOnce) {
  // This read makes the child keep its rotation; without it the later read would be worked out
  // afresh and could not show a value that was wrongly kept.
  const Quat before = child->transform().rotation();
  EXPECT_EQ(before, freshRotation(child->transform()));
  (void)middle->transform().rotation();  // kept at every level
  GetParam().change(*top, *middle, *child, *other);
  // No frame runs between the change and this read, so the kept value must be dropped by the
  // change itself.
  const Quat after = child->transform().rotation();
  EXPECT_EQ(after, freshRotation(child->transform()));
  EXPECT_NE(after, before);  // every case turns the child
  // Forward must come from the new rotation as well, equal to the last bit, and not from a
  // direction kept earlier.
  EXPECT_EQ(child->transform().forward(), after * kVecForward);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptRotations,
    testing::Values(
        RotationChangeCase{"TopLocalRotation",
                           [](GameObject& t, GameObject&, GameObject&, GameObject&) { t.transform().setLocalEulerAngles({0, 80, 0}); }},
        RotationChangeCase{"MiddleWorldRotation",
                           [](GameObject&, GameObject& m, GameObject&, GameObject&) { m.transform().setRotation(Quat(0, 1, 0, 0)); }},
        RotationChangeCase{"TopPositionAndRotation",
                           [](GameObject& t, GameObject&, GameObject&, GameObject&) {
                             // One call sets both parts, and the rotation must still reach two
                             // levels down. The angle is in radians, unlike the Euler setters,
                             // which take degrees.
                             t.transform().setPositionAndRotation({1, 2, 3}, glm::angleAxis(1.0f, kVecUp));
                           }},
        RotationChangeCase{"ChildRotated", [](GameObject&, GameObject&, GameObject& c, GameObject&) { c.transform().rotate({0, 15, 0}); }},
        RotationChangeCase{"ChildLooksAt",
                           [](GameObject&, GameObject&, GameObject& c, GameObject&) { c.transform().lookAt({5, 1, -2}); }},
        RotationChangeCase{"MiddleReparentedKeepingNothing",
                           [](GameObject&, GameObject& m, GameObject&, GameObject& o) { m.transform().setParent(&o.transform(), false); }},
        RotationChangeCase{"ChildToARoot", [](GameObject&, GameObject&, GameObject& c, GameObject&) { c.transform().setParent(nullptr, false); }},
        RotationChangeCase{"DeferredPoseAbove",
                           [](GameObject&, GameObject& m, GameObject&, GameObject&) {
                             // The deferred setter is paired with markChildrenChanged, so that the
                             // child below learns of the new pose and drops its rotation.
                             m.transform().setLocalPoseDeferred({0, 1, 0}, glm::angleAxis(0.5f, kVecRight), Vec3(1));
                             m.transform().markChildrenChanged();
                           }},
        RotationChangeCase{"DeferredPoseOfTheChild",
                           [](GameObject&, GameObject&, GameObject& c, GameObject&) {
                             // Here the child's own pose is deferred. It has no children to mark,
                             // and its next read must show the new rotation without any further
                             // call.
                             c.transform().setLocalPoseDeferred({0, 1, 0}, glm::angleAxis(0.5f, kVecRight), Vec3(1));
                           }}),
    [](const testing::TestParamInfo<RotationChangeCase>& i) { return std::string(i.param.name); });

}  // namespace
