// The walker's ragdoll: R lets it go from the animated pose, it falls and comes to rest
// on the ground still in one piece, R stands it up where it lies, and the push it takes
// comes from the world's seeded random numbers.

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/prefabs/walker_ragdoll.h"
#include "tests/showcase/showcase_fixture.h"

namespace tiptoe::test {
namespace {

using engine::input::Key;
using engine::physics::Joint;
using engine::physics::Rigidbody;

std::vector<Rigidbody*> bodiesOf(GameObject& walker) {
  std::vector<Rigidbody*> out;
  std::vector<engine::scene::Transform*> open{&walker.transform()};
  while (!open.empty()) {
    engine::scene::Transform* t = open.back();
    open.pop_back();
    if (auto* b = t->gameObject().getComponent<Rigidbody>()) out.push_back(b);
    for (engine::scene::Transform* c : t->children()) open.push_back(c);
  }
  return out;
}

std::vector<Joint*> jointsOf(GameObject& walker) {
  std::vector<Joint*> out;
  for (Rigidbody* b : bodiesOf(walker))
    if (auto* j = b->gameObject().getComponent<Joint>()) out.push_back(j);
  return out;
}

float worstSeparation(GameObject& walker) {
  float worst = 0;
  for (Joint* j : jointsOf(walker)) worst = std::max(worst, glm::length(j->worldAnchor() - j->connectedWorldAnchor()));
  return worst;
}

class Ragdoll : public ShowcaseFixture {
 protected:
  GameObject* w = nullptr;
  game::RagdollToggle* toggle = nullptr;

  /// One walker, its switch listening, walking for `walkSeconds`.
  void walkOne(float walkSeconds = 2) {
    ASSERT_NO_FATAL_FAILURE(load(1));
    w = walkers[0];
    toggle = w->getComponent<game::RagdollToggle>();
    toggle->setEnabled(true);
    seconds(walkSeconds);
  }
  Vec3 bone(const char* path) const { return w->transform().find(path)->position(); }
};

TEST_F(Ragdoll, IsElevenJointedBodiesWeighingAPerson) {
  ASSERT_NO_FATAL_FAILURE(load(1));
  const std::vector<Rigidbody*> bodies = bodiesOf(*walkers[0]);
  EXPECT_EQ(bodies.size(), 11u);
  float mass = 0;
  for (Rigidbody* b : bodies) {
    mass += b->mass();
    EXPECT_TRUE(b->isKinematic());
    EXPECT_FALSE(b->detectCollisions()) << "animated, it pushes nothing";
  }
  EXPECT_FLOAT_EQ(mass, content::kWalkerRagdollMass);
  EXPECT_EQ(jointsOf(*walkers[0]).size(), 10u) << "every body but the pelvis hangs from another";
  frame();
  EXPECT_EQ(physics.activeJointCount(), 0) << "an animated walker's joints are idle";
}

TEST_F(Ragdoll, RLetsEachBodyGoFromTheAnimatedPose) {
  ASSERT_NO_FATAL_FAILURE(walkOne());
  ASSERT_GT(glm::length(agentOf(*w).velocity()), 0.3f) << "caught mid-stride";
  press(Key::R);
  ASSERT_TRUE(toggle->isRagdoll);
  // The bones stand where the last animated frame left them; the first step moves each
  // body from there by exactly the speed it leaves with.
  const std::vector<Rigidbody*> bodies = bodiesOf(*w);
  std::vector<Vec3> before;
  for (Rigidbody* b : bodies) before.push_back(b->worldCenterOfMass());
  frame();
  EXPECT_EQ(physics.activeJointCount(), 10);
  for (size_t i = 0; i < bodies.size(); ++i) {
    const Vec3 moved = bodies[i]->worldCenterOfMass() - before[i];
    EXPECT_LT(glm::length(moved - bodies[i]->velocity() * kFrame), 2e-3f) << bodies[i]->gameObject().name();
    EXPECT_GT(glm::length(bodies[i]->velocity()), 0.5f) << bodies[i]->gameObject().name() << " was pushed";
  }
}

TEST_F(Ragdoll, FallsAndComesToRestOnTheGroundInOnePiece) {
  ASSERT_NO_FATAL_FAILURE(walkOne());
  const float headAboveHips = bone("Hips/Spine/Chest/Neck/Head").y - bone("Hips").y;
  press(Key::R);
  // The push each part takes (2000 to 6000 N for a step, at the feet) flings a forearm
  // off at up to 120 m/s and its elbow spins it by radians a step; the joints still
  // hold it within a few centimetres.
  float worstGap = 0, lateGap = 0;
  for (int i = 0; i < int(10 / kFrame); ++i) {
    frame();
    worstGap = std::max(worstGap, worstSeparation(*w));
    if (float(i) * kFrame > 0.5f) lateGap = std::max(lateGap, worstSeparation(*w));
  }
  EXPECT_LT(worstGap, 0.04f) << "the blow does not pull a limb off its joint";
  EXPECT_LT(lateGap, 0.06f) << "held together through the flight and the landing";
  EXPECT_LT(worstSeparation(*w), 0.02f) << "at rest every joint meets";
  for (Rigidbody* b : bodiesOf(*w)) {
    const Vec3 c = b->worldCenterOfMass();
    EXPECT_LT(c.y, 0.45f) << b->gameObject().name() << " lies on the ground";
    EXPECT_GT(c.y, 0.0f) << b->gameObject().name() << " is above the floor";
    EXPECT_LT(glm::length(b->velocity()), 0.1f) << b->gameObject().name() << " is at rest";
  }
  // Still the shape of a person: the head a body's length from the hips, not flung off.
  EXPECT_NEAR(glm::length(bone("Hips/Spine/Chest/Neck/Head") - bone("Hips")), headAboveHips, 0.1f);
}

TEST_F(Ragdoll, RAgainStandsItUpWhereItLiesAndItWalksOn) {
  ASSERT_NO_FATAL_FAILURE(walkOne());
  const Vec3 start = w->transform().position();
  press(Key::R);
  seconds(6);
  const Vec3 hips = bone("Hips");
  ASSERT_GT(std::hypot(hips.x - start.x, hips.z - start.z), 0.3f) << "it fell away from where it stood";

  press(Key::R);
  EXPECT_FALSE(toggle->isRagdoll);
  EXPECT_NEAR(w->transform().position().x, hips.x, 1e-3f);
  EXPECT_NEAR(w->transform().position().z, hips.z, 1e-3f);
  EXPECT_NEAR(w->transform().position().y, start.y, 0.01f) << "on its feet on the ground";
  for (Rigidbody* b : bodiesOf(*w)) {
    EXPECT_TRUE(b->isKinematic());
    EXPECT_FALSE(b->detectCollisions());
  }
  EXPECT_EQ(physics.activeJointCount(), 0);
  frames(3);
  EXPECT_TRUE(animatorOf(*w).enabled());
  EXPECT_TRUE(agentOf(*w).isOnNavMesh());
  // Standing: the hips at their height above the feet, the head upright above them.
  EXPECT_NEAR(bone("Hips").y - w->transform().position().y, 0.95f, 0.05f);
  const Vec3 up = w->transform().find("Hips/Spine/Chest/Neck/Head")->up();
  EXPECT_GT(up.y, 0.95f) << "the head is not left lying crooked";
  const Vec3 stood = w->transform().position();
  seconds(12);
  EXPECT_GT(glm::length(w->transform().position() - stood), 1.0f) << "the animator and agent take over again";
}

/// A yard of its own with a given seed, run through a fall.
struct SeededYard {
  engine::input::Input input;
  engine::physics::PhysicsWorld physics;
  engine::nav::NavSystem nav;
  engine::anim::AnimationSystem animation;
  World world;
  content::Palette palette;
  GameObject* walker = nullptr;

  explicit SeededYard(uint64_t seed) : world(seed) {
    wireShowcaseSystems(world, input, physics, nav, animation);
    world.addScene("Yard", [this](World& w) {
      content::nameGameLayers(w);
      content::buildStaticBox(w, {.name = "Floor", .center = {0, -0.1f, 0}, .size = {40, 0.2f, 40}, .material = "concrete"},
                              palette);
      walker = &content::buildWalker(w, palette, {.position = {0, 0, 0}});
    });
    world.loadSceneNow("Yard");
    walker->getComponent<game::RagdollToggle>()->setEnabled(true);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      world.frame(0.02f);
      input.newFrame();
    }
  }
  /// Every bone's world position after walking a second and lying for five.
  std::vector<Vec3> restingPose() {
    frames(50);
    input.setKey(Key::R, true);
    frames(1);
    input.setKey(Key::R, false);
    frames(250);
    std::vector<Vec3> out;
    for (Rigidbody* b : bodiesOf(*walker)) out.push_back(b->transform().position());
    return out;
  }
};

float largestDifference(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
  float d = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) d = std::max(d, glm::length(a[i] - b[i]));
  return d;
}

TEST(RagdollSeed, SameSeedSameRestingPoseAnotherSeedAnother) {
  const std::vector<Vec3> first = SeededYard(5).restingPose();
  const std::vector<Vec3> again = SeededYard(5).restingPose();
  const std::vector<Vec3> other = SeededYard(6).restingPose();
  ASSERT_EQ(first.size(), 11u);
  EXPECT_LT(largestDifference(first, again), 1e-5f) << "the push comes from the world's seeded random";
  EXPECT_GT(largestDifference(first, other), 0.05f);
}

}  // namespace
}  // namespace tiptoe::test
