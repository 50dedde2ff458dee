// Blend weights: the 1-D line and the 2-D freeform plane, at the clips' own places,
// between them and outside their range; weights stay a partition and move
// continuously; a 2-D state of a controller plays them.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/anim/anim_rigs.h"
#include "tests/support/log_capture.h"

namespace tiptoe::test {
namespace {

// A locomotion plane: x is speed, y is turn rate.
const std::vector<Vec2> kPlane = {{0, 0}, {1, 0}, {2, 0}, {1, -1}, {1, 1}};
enum { Stand, Walk, Run, WalkLeft, WalkRight };

std::vector<float> planeWeights(Vec2 at) {
  std::vector<float> w(kPlane.size());
  freeformBlendWeights(kPlane, at, w);
  return w;
}

struct PlaneCase {
  Vec2 at;
  std::array<float, 5> weights;  // Stand, Walk, Run, WalkLeft, WalkRight
};

class FreeformWeights : public testing::TestWithParam<PlaneCase> {};

TEST_P(FreeformWeights, MatchTheTable) {
  const PlaneCase c = GetParam();
  const std::vector<float> w = planeWeights(c.at);
  for (size_t i = 0; i < w.size(); ++i) EXPECT_NEAR(w[i], c.weights[i], 1e-5f) << "clip " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FreeformWeights,
    testing::Values(
        // Each clip at its own place has the whole weight.
        PlaneCase{{0, 0}, {1, 0, 0, 0, 0}}, PlaneCase{{1, 0}, {0, 1, 0, 0, 0}}, PlaneCase{{2, 0}, {0, 0, 1, 0, 0}},
        PlaneCase{{1, -1}, {0, 0, 0, 1, 0}}, PlaneCase{{1, 1}, {0, 0, 0, 0, 1}},
        // Half-way along an edge: the two ends share it.
        PlaneCase{{0.5f, 0}, {0.5f, 0.5f, 0, 0, 0}}, PlaneCase{{1.5f, 0}, {0, 0.5f, 0.5f, 0, 0}},
        PlaneCase{{1, 0.5f}, {0, 0.5f, 0, 0, 0.5f}}, PlaneCase{{1, -0.25f}, {0, 0.75f, 0, 0.25f, 0}},
        // Inside the triangle of Stand, Walk and WalkRight: a third each at its middle.
        PlaneCase{{0.5f, 0.5f}, {1 / 3.0f, 1 / 3.0f, 0, 0, 1 / 3.0f}},
        // Outside the range the nearest edge holds.
        PlaneCase{{9, 0}, {0, 0, 1, 0, 0}}, PlaneCase{{-3, 0}, {1, 0, 0, 0, 0}}, PlaneCase{{1, 5}, {0, 0, 0, 0, 1}},
        PlaneCase{{1, -40}, {0, 0, 0, 1, 0}}));

TEST(FreeformWeightsEverywhere, AreAPartitionAndMoveContinuously) {
  constexpr float kStep = 0.01f;
  float worstJump = 0;
  std::vector<float> previous;
  for (float y = -3; y <= 3; y += 0.25f) {
    previous.clear();
    for (float x = -2; x <= 4; x += kStep) {
      const std::vector<float> w = planeWeights({x, y});
      float sum = 0;
      for (float v : w) {
        ASSERT_GE(v, 0.0f) << x << ", " << y;
        sum += v;
      }
      ASSERT_NEAR(sum, 1.0f, 1e-5f) << x << ", " << y;
      for (size_t i = 0; i < previous.size(); ++i) worstJump = std::max(worstJump, std::abs(w[i] - previous[i]));
      previous = w;
    }
  }
  // The bands are piecewise linear with slopes of a few units: a step of 0.01 moves
  // a weight by a few hundredths at most, never by a jump.
  EXPECT_LT(worstJump, 0.05f);
}

TEST(FreeformWeightsEverywhere, OneClipOrNone) {
  std::array<float, 1> one{0.3f};
  const std::array<Vec2, 1> point{Vec2(2, 2)};
  freeformBlendWeights(point, {-7, 3}, one);
  EXPECT_FLOAT_EQ(one[0], 1.0f);
  freeformBlendWeights({}, {0, 0}, {});  // nothing to weigh, nothing written
}

struct LineCase {
  float x;
  std::array<float, 3> weights;
};

class LinearWeights : public testing::TestWithParam<LineCase> {};

TEST_P(LinearWeights, MatchTheTable) {
  const LineCase c = GetParam();
  const std::array<float, 3> thresholds{0, 1, 3};
  std::array<float, 3> w{};
  linearBlendWeights(thresholds, c.x, w);
  for (size_t i = 0; i < w.size(); ++i) EXPECT_NEAR(w[i], c.weights[i], 1e-6f) << "clip " << i;
}

INSTANTIATE_TEST_SUITE_P(Table, LinearWeights,
                         testing::Values(LineCase{-1, {1, 0, 0}}, LineCase{0, {1, 0, 0}}, LineCase{0.5f, {0.5f, 0.5f, 0}},
                                         LineCase{1, {0, 1, 0}}, LineCase{2, {0, 0.5f, 0.5f}}, LineCase{3, {0, 0, 1}},
                                         LineCase{7, {0, 0, 1}}));

// --- a 2-D state ------------------------------------------------------------------

ClipPtr pose(const char* name, float hipsYaw, float metresPerSecond) {
  return AnimationClip::create({.name = name,
                                .length = 1,
                                .loop = true,
                                .curves = {{.path = "Hips", .rotation = {{0, yaw(hipsYaw)}}}},
                                .rootPosition = {{0, Vec3(0)}, {1, Vec3(0, 0, -metresPerSecond)}}});
}

AnimatorControllerDesc planeController() {
  AnimatorControllerDesc d{.parameters = {{.name = "Speed"}, {.name = "Turn"}}};
  d.layers = {{.name = "Base",
               .states = {{.name = "Move",
                           .blendParameter = "Speed",
                           .blendParameterY = "Turn",
                           .blend = {{.clip = pose("Stand", 0, 0), .position = kPlane[Stand]},
                                     {.clip = pose("Walk", 10, 1), .position = kPlane[Walk]},
                                     {.clip = pose("Run", 20, 2), .position = kPlane[Run]},
                                     {.clip = pose("WalkLeft", -30, 1), .position = kPlane[WalkLeft]},
                                     {.clip = pose("WalkRight", 30, 1), .position = kPlane[WalkRight]}}}}}};
  return d;
}

TEST(FreeformState, PlaysTheWeightsOfItsTwoParameters) {
  AnimWorld rig;
  GameObject* walker = nullptr;
  rig.build([&](World& w) {
    walker = &buildWalker(w, AnimatorController::create(planeController()), {.applyRootMotion = true});
  });
  Animator& a = *walker->getComponent<Animator>();
  a.setFloat("Speed", 1.5f);
  a.setFloat("Turn", 0);
  rig.run(1.0f);
  EXPECT_NEAR(a.clipWeight(0, "Walk"), 0.5f, 1e-5f);
  EXPECT_NEAR(a.clipWeight(0, "Run"), 0.5f, 1e-5f);
  EXPECT_NEAR(a.clipWeight(0, "Stand"), 0.0f, 1e-6f);
  EXPECT_NEAR(yawOf(walker->transform().find("Hips")->localRotation()), 15, 0.05f);
  EXPECT_NEAR(-walker->transform().position().z, 1.5f, 0.02f) << "root motion mixed by the same weights";

  a.setFloat("Speed", 1);
  a.setFloat("Turn", 0.5f);
  rig.run(0.1f);
  EXPECT_NEAR(a.clipWeight(0, "WalkRight"), 0.5f, 1e-5f);
  EXPECT_NEAR(yawOf(walker->transform().find("Hips")->localRotation()), 20, 0.05f);
  EXPECT_FLOAT_EQ(a.clipWeight(0, "NoSuchClip"), 0.0f);
  ExpectLog log("anim.unknownLayer");
  EXPECT_FLOAT_EQ(a.clipWeight(5, "Walk"), 0.0f) << "no such layer";
  EXPECT_EQ(log.count(), 1);
}

TEST(FreeformState, ClipsAtTheSamePlaceOrWithoutTheSecondParameterAreLogged) {
  {
    AnimatorControllerDesc d = planeController();
    d.layers[0].states[0].blend.push_back({.clip = pose("Again", 50, 0), .position = kPlane[Walk]});
    ExpectLog log("anim.badBlend");
    const ControllerPtr c = AnimatorController::create(d);
    EXPECT_EQ(log.count(), 1);
    EXPECT_EQ(c->layers()[0].states[0].motions.size(), kPlane.size()) << "the later clip is left out";
  }
  {
    AnimatorControllerDesc d = planeController();
    d.layers[0].states[0].blendParameterY = "Missing";
    ExpectLog log("anim.badBlendParameter");
    const ControllerPtr c = AnimatorController::create(d);
    EXPECT_EQ(log.count(), 1);
    EXPECT_EQ(c->layers()[0].states[0].motions.size(), 1u) << "plays its first clip";
  }
}

}  // namespace
}  // namespace tiptoe::test
