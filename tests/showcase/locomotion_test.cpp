// The walker's locomotion as content makes it: the driver's parameters pick the
// clips of the 2-D blend, the strides' root motion matches their feet, the run
// covers more ground than the walk, and the armed walkers hold the gun ahead and
// shoot.

#include <cmath>
#include <string>
#include <vector>

#include "game/characters/locomotion_driver.h"
#include "tests/showcase/showcase_fixture.h"

namespace tiptoe::test {
namespace {

using engine::anim::Animator;
using engine::scene::Transform;

/// The walker's own behaviour and agent stand aside: the test drives its animator.
Animator& standAside(GameObject& w) {
  w.getComponent<game::Agent>()->setEnabled(false);
  w.getComponent<engine::nav::NavAgent>()->setEnabled(false);
  return *w.getComponent<Animator>();
}

float runShare(const Animator& a) {
  return a.clipWeight(0, "Run") + a.clipWeight(0, "RunLeft") + a.clipWeight(0, "RunRight");
}

// --- the driver's parameters choose the clips ----------------------------------------

struct DriveCase {
  float speed;
  float heading;  // degrees, right positive
  const char* clip;
  float weight;
};

class DriverChooses : public ShowcaseFixture, public testing::WithParamInterface<DriveCase> {};

TEST_P(DriverChooses, TheClipsOfTheBlend) {
  const DriveCase c = GetParam();
  ASSERT_NO_FATAL_FAILURE(load(1));
  Animator& a = standAside(*walkers[0]);
  game::LocomotionDriver driver(a);
  frame();
  for (int i = 0; i < int(2.0f / kFrame); ++i) {
    driver.Drive(c.speed, c.heading);
    frame();
  }
  ASSERT_TRUE(a.currentStateIs(0, "Locomotion.WalkRun"));
  ASSERT_FALSE(a.isInTransition(0));
  EXPECT_NEAR(a.clipWeight(0, c.clip), c.weight, 0.02f) << a.getFloat("Speed") << ", " << a.getFloat("AngularSpeed");
}

// Walk at 1.2 m/s, run at 3; the curving clips at a turn rate of 180, which a heading
// of 36 degrees asks for (36 / 0.2 s).
INSTANTIATE_TEST_SUITE_P(Table, DriverChooses,
                         testing::Values(DriveCase{1.2f, 0, "Walk", 1}, DriveCase{3.0f, 0, "Run", 1},
                                         DriveCase{3.0f, 0, "Walk", 0}, DriveCase{2.1f, 0, "Run", 0.5f},
                                         DriveCase{2.1f, 0, "Walk", 0.5f}, DriveCase{6.0f, 0, "Run", 1},
                                         DriveCase{1.2f, 18, "WalkRight", 0.5f}, DriveCase{1.2f, 18, "Walk", 0.5f},
                                         DriveCase{3.0f, -36, "RunLeft", 1}, DriveCase{0.6f, 0, "Stand", 0.5f}));

// --- strides ---------------------------------------------------------------------------

struct StrideCase {
  const char* name;
  float speed;
  float lean;     ///< at least this many degrees forward
  float stride;   ///< a foot's reach fore and aft of its hip, at least, metres
};

class Stride : public ShowcaseFixture, public testing::WithParamInterface<StrideCase> {};

/// How far `to` lies ahead of `from` along the walker's facing.
float ahead(const GameObject& w, const Transform& from, const Transform& to) {
  return glm::dot(to.position() - from.position(), w.transform().rotation() * Vec3(0, 0, -1));
}

float correlation(const std::vector<float>& a, const std::vector<float>& b) {
  double ma = 0, mb = 0;
  for (size_t i = 0; i < a.size(); ++i) ma += a[i], mb += b[i];
  ma /= double(a.size());
  mb /= double(b.size());
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    ab += (a[i] - ma) * (b[i] - mb);
    aa += (a[i] - ma) * (a[i] - ma);
    bb += (b[i] - mb) * (b[i] - mb);
  }
  return float(ab / std::sqrt(aa * bb));
}

TEST_P(Stride, RootMotionMatchesTheFeetAndTheArmsSwingAgainstTheLegs) {
  const StrideCase c = GetParam();
  ASSERT_NO_FATAL_FAILURE(load(1));
  GameObject& w = *walkers[0];
  Animator& a = standAside(w);
  a.setApplyRootMotion(true);  // nobody takes it over: the animator moves the walker
  game::LocomotionDriver driver(a);
  const Transform& hip = *w.transform().find("Hips/LeftUpperLeg");
  const Transform& foot = *w.transform().find("Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot");
  const Transform& shoulder = *w.transform().find("Hips/Spine/Chest/LeftUpperArm");
  const Transform& hand = *w.transform().find("Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand");
  const Transform& spine = *w.transform().find("Hips/Spine");
  for (int i = 0; i < int(2.0f / kFrame); ++i) {
    driver.Drive(c.speed, 0);
    frame();
  }
  ASSERT_GT(a.clipWeight(0, c.name), 0.98f);

  const Vec3 start = w.transform().position();
  std::vector<float> legs, arms, ankle;
  std::vector<Vec3> feet;
  // The stride is sampled over a count of fixed simulation steps of kFrame; no clock is read.
  constexpr int kStrideSteps = 105;
  const float span = float(kStrideSteps) * kFrame;  // simulated time the steps cover
  for (int i = 0; i < kStrideSteps; ++i) {
    driver.Drive(c.speed, 0);
    frame();
    legs.push_back(ahead(w, hip, foot));
    arms.push_back(ahead(w, shoulder, hand));
    feet.push_back(foot.position());
  }
  const float travelled = std::hypot(w.transform().position().x - start.x, w.transform().position().z - start.z);
  EXPECT_NEAR(travelled / span, c.speed, c.speed * 0.06f) << "the root goes at the clip's speed";

  // A planted foot (within a centimetre of its lowest) stays where it was set down.
  float lowest = 1e9f;
  for (const Vec3& p : feet) lowest = std::min(lowest, p.y);
  float slip = 0;
  int planted = 0;
  for (size_t i = 1; i < feet.size(); ++i) {
    if (feet[i].y > lowest + 0.01f || feet[i - 1].y > lowest + 0.01f) continue;
    slip += std::hypot(feet[i].x - feet[i - 1].x, feet[i].z - feet[i - 1].z) / kFrame;
    ++planted;
  }
  ASSERT_GT(planted, 5) << "the foot is planted for a while each step";
  EXPECT_LT(slip / float(planted), 0.03f * c.speed) << "mean sliding speed of the planted foot, m/s";

  const auto [back, front] = std::minmax_element(legs.begin(), legs.end());
  EXPECT_GT(*front, c.stride);
  EXPECT_LT(*back, -c.stride);
  EXPECT_LT(correlation(legs, arms), -0.8f) << "the left arm goes back as the left leg goes forward";
  const float pitch = 2 * std::atan2(spine.localRotation().x, spine.localRotation().w) * engine::kRadToDeg;
  EXPECT_LT(pitch, -c.lean) << "leaning forward (negative about X)";
}

INSTANTIATE_TEST_SUITE_P(Table, Stride,
                         testing::Values(StrideCase{"Walk", 1.2f, 2, 0.15f}, StrideCase{"Run", 3.0f, 10, 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShowcaseFixture, RunnersGoFartherEachSecondThanWalkersOnTheirOwnRootMotion) {
  GameObject* runner = nullptr;
  ASSERT_NO_FATAL_FAILURE(load(1, [&](World& w) {
    runner = &content::buildWalker(w, palette, {.position = {4, 0, 4}, .runs = true});
  }));
  GameObject* walker = walkers[0];
  struct Tally {
    double metres = 0, gameSeconds = 0, runShare = 0;
    Vec3 last{0};
  } tally[2];
  GameObject* who[2] = {walker, runner};
  for (int k = 0; k < 2; ++k) tally[k].last = who[k]->transform().position();
  for (int i = 0; i < int(12 / kFrame); ++i) {
    frame();
    for (int k = 0; k < 2; ++k) {
      const Vec3 at = who[k]->transform().position();
      const engine::nav::NavAgent& nav = agentOf(*who[k]);
      // Under way: not resting and well short of the destination.
      if (!walkerOf(*who[k]).resting() && !nav.pathPending() && nav.remainingDistance() > 2.0f &&
          animatorOf(*who[k]).currentStateIs(0, "Locomotion.WalkRun") && !animatorOf(*who[k]).isInTransition(0)) {
        tally[k].metres += std::hypot(at.x - tally[k].last.x, at.z - tally[k].last.z);
        tally[k].gameSeconds += kFrame;
        tally[k].runShare += runShare(animatorOf(*who[k])) * kFrame;
      }
      tally[k].last = at;
    }
  }
  ASSERT_GT(tally[0].gameSeconds, 1.0) << "the walker was under way for a while";
  ASSERT_GT(tally[1].gameSeconds, 1.0) << "the runner was under way for a while";
  const double walkSpeed = tally[0].metres / tally[0].gameSeconds, runSpeed = tally[1].metres / tally[1].gameSeconds;
  EXPECT_GT(walkSpeed, 0.8);
  EXPECT_LT(walkSpeed, 1.5);
  EXPECT_GT(runSpeed, 1.8 * walkSpeed);
  EXPECT_LT(tally[0].runShare / tally[0].gameSeconds, 0.1) << "a walker walks";
  EXPECT_GT(tally[1].runShare / tally[1].gameSeconds, 0.6) << "a runner's speed blends the run";
}

// --- the carried item and "shoot" -------------------------------------------------------

TEST_F(ShowcaseFixture, ArmedWalkersHoldTheGunAheadAndShootTheOthersNever) {
  ASSERT_NO_FATAL_FAILURE(load(12));
  std::vector<bool> shot(walkers.size(), false);
  int armed = 0;
  for (int i = 0; i < int(3 / kFrame); ++i) {
    frame();
    for (size_t k = 0; k < walkers.size(); ++k) {
      GameObject& w = *walkers[k];
      if (animatorOf(w).currentStateIs(1, "Shoot")) shot[k] = true;
      const Transform* item = w.transform().find("Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand/HeldItem");
      if (!item || i < 10) continue;
      // The barrel runs along the item's -Y: level ahead of the walker, give or take
      // the kick of a shot.
      const Vec3 barrel = item->rotation() * Vec3(0, -1, 0);
      const Vec3 facing = w.transform().rotation() * Vec3(0, 0, -1);
      EXPECT_GT(glm::dot(barrel, facing), 0.7f) << "walker " << k << " frame " << i;
    }
  }
  for (size_t k = 0; k < walkers.size(); ++k) {
    const bool isArmed = walkerOf(*walkers[k]).armed();
    armed += isArmed;
    EXPECT_EQ(shot[k], isArmed) << "walker " << k << (isArmed ? " carries the gun and shoots" : " never shoots");
  }
  EXPECT_GT(armed, 0);
  EXPECT_LT(armed, int(walkers.size()));
}

}  // namespace
}  // namespace tiptoe::test
