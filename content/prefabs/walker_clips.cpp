#include "content/prefabs/walker_clips.h"

#include <algorithm>
#include <cmath>

namespace content::walker_clips {

using namespace engine;
using namespace engine::anim;

namespace {

constexpr const char* kHips = "Hips";
constexpr const char* kSpine = "Hips/Spine";
constexpr const char* kChest = "Hips/Spine/Chest";
constexpr const char* kNeck = "Hips/Spine/Chest/Neck";
constexpr const char* kUpperLeg[2] = {"Hips/LeftUpperLeg", "Hips/RightUpperLeg"};
constexpr const char* kLowerLeg[2] = {"Hips/LeftUpperLeg/LeftLowerLeg", "Hips/RightUpperLeg/RightLowerLeg"};
constexpr const char* kFoot[2] = {"Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot", "Hips/RightUpperLeg/RightLowerLeg/RightFoot"};
constexpr const char* kUpperArm[2] = {"Hips/Spine/Chest/LeftUpperArm", "Hips/Spine/Chest/RightUpperArm"};
constexpr const char* kLowerArm[2] = {"Hips/Spine/Chest/LeftUpperArm/LeftLowerArm",
                                      "Hips/Spine/Chest/RightUpperArm/RightLowerArm"};
constexpr const char* kRightHand = "Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand";

/// Keys a cycle: enough that a planted foot drifts by millimetres between them.
constexpr int kKeys = 24;
/// The leg never quite straightens: a fully stretched knee has no direction to bend.
constexpr float kReach = (kThigh + kShin) * 0.998f;

Quat rotX(float degrees) { return glm::angleAxis(degrees * kDegToRad, kVecRight); }
Quat rotY(float degrees) { return glm::angleAxis(degrees * kDegToRad, kVecUp); }
Quat rotZ(float degrees) { return glm::angleAxis(degrees * kDegToRad, Vec3(0, 0, 1)); }

/// Hip and knee angles (degrees about X) that put the ankle `forward` ahead of the
/// hip joint and `drop` below it; the knee bends forward, the shin back (negative).
struct LegPose {
  float hip = 0;
  float knee = 0;
};

LegPose solveLeg(float forward, float drop) {
  const float reach = std::clamp(std::hypot(forward, drop), 0.05f, kReach);
  const float line = std::atan2(forward, drop);  // hip-to-ankle line from straight down
  const float atHip = std::acos(std::clamp((kThigh * kThigh + reach * reach - kShin * kShin) / (2 * kThigh * reach), -1.0f, 1.0f));
  const float atKnee = std::acos(std::clamp((kThigh * kThigh + kShin * kShin - reach * reach) / (2 * kThigh * kShin), -1.0f, 1.0f));
  return {(line + atHip) * kRadToDeg, -(kPi - atKnee) * kRadToDeg};
}

/// Where the root is after `t` seconds going `speed` forward while turning
/// `turnRate` degrees a second to the left, in its frame at the start.
Vec3 arc(float speed, float turnRate, float t) {
  const float w = turnRate * kDegToRad;
  if (std::abs(w) < 1e-4f) return {0, 0, -speed * t};
  return {speed / w * (std::cos(w * t) - 1), 0, -speed / w * std::sin(w * t)};
}

void rootMotion(AnimationClipDesc& d, float speed, float turnRate, float seconds) {
  for (int k = 0; k <= kKeys; ++k) {
    const float t = seconds * float(k) / kKeys;
    d.rootPosition.push_back({t, arc(speed, turnRate, t)});
    d.rootRotation.push_back({t, rotY(turnRate * t)});
  }
}

/// A foot of a gait at phase `u` of its own cycle (0: set down ahead).
struct FootAt {
  float forward = 0;  ///< ahead of the hip joint, metres
  float lift = 0;     ///< ankle above its standing height
  float swing = -1;   ///< progress through the swing 0..1, or -1 while planted
};

FootAt footAt(const Gait& g, float u, float stride) {
  if (u < g.stance) return {stride / 2 - stride * (u / g.stance), 0, -1};
  const float p = (u - g.stance) / (1 - g.stance);
  // A cubic from the back of the stride to the front whose ends go back under the
  // hips as fast as in stance: the foot leaves the ground and lands at rest, not with
  // a jerk to the body's speed.
  const float slope = -g.speed * g.cycle * (1 - g.stance);  // metres per unit of p
  const float p2 = p * p, p3 = p2 * p;
  const float forward = (2 * p3 - 3 * p2 + 1) * (-stride / 2) + (p3 - 2 * p2 + p) * slope +
                        (-2 * p3 + 3 * p2) * (stride / 2) + (p3 - p2) * slope;
  return {forward, g.lift * std::sin(kPi * p), p};
}

/// One rotation curve per path, filled key by key.
/// (Reserved up front: the references it hands out must stay valid.)
struct Curves {
  explicit Curves(AnimationClipDesc& desc) : d(desc) { d.curves.reserve(16); }
  AnimationClipDesc& d;
  TransformCurveDesc& add(const char* path) { return d.curves.emplace_back(TransformCurveDesc{.path = path}); }
};

}  // namespace

ClipPtr gaitClip(const Gait& g) {
  AnimationClipDesc d{.name = g.name, .length = g.cycle, .loop = true};
  Curves c{d};
  TransformCurveDesc& hips = c.add(kHips);
  TransformCurveDesc& spine = c.add(kSpine);
  TransformCurveDesc& chest = c.add(kChest);
  TransformCurveDesc& neck = c.add(kNeck);
  TransformCurveDesc* thigh[2] = {&c.add(kUpperLeg[0]), &c.add(kUpperLeg[1])};
  TransformCurveDesc* shin[2] = {&c.add(kLowerLeg[0]), &c.add(kLowerLeg[1])};
  TransformCurveDesc* foot[2] = {&c.add(kFoot[0]), &c.add(kFoot[1])};
  TransformCurveDesc* arm[2] = {&c.add(kUpperArm[0]), &c.add(kUpperArm[1])};
  TransformCurveDesc* forearm[2] = {&c.add(kLowerArm[0]), &c.add(kLowerArm[1])};

  // A planted foot goes back under the hips as fast as the body goes forward.
  const float stride = g.speed * g.cycle * g.stance;
  // Lean into a turn: a turn to the left (positive) tips the body left.
  const float bank = std::clamp(g.turnRate * g.speed * 0.02f, -8.0f, 8.0f);
  for (int k = 0; k <= kKeys; ++k) {
    const float phase = float(k) / kKeys;
    const float t = g.cycle * phase;
    FootAt feet[2];
    for (int s = 0; s < 2; ++s) {
      const float u = phase + 0.5f * float(s);
      feet[s] = footAt(g, u - std::floor(u), stride);
    }
    // Hips: up (a walk) or down (a run) at mid-stance, never higher than a planted
    // foot reaches.
    float hip = g.hipHeight + g.hipBob * std::cos(4 * kPi * (phase - g.stance / 2));
    for (const FootAt& f : feet)
      if (f.swing < 0) hip = std::min(hip, kAnkleHeight + std::sqrt(kReach * kReach - f.forward * f.forward));
    hips.position.push_back({t, {0, hip + kHipJointDrop, 0}});
    // The pelvis turns with the leg that swings forward; the chest against it.
    const float twist = feet[0].forward / std::max(stride / 2, 0.01f);
    const float pelvis = -4 * twist;
    hips.rotation.push_back({t, rotY(pelvis)});
    chest.rotation.push_back({t, rotY(7 * twist)});
    spine.rotation.push_back({t, rotZ(bank) * rotX(-g.lean)});
    neck.rotation.push_back({t, rotX(g.lean * 0.7f)});
    for (int s = 0; s < 2; ++s) {
      const FootAt& f = feet[s];
      // The pelvis turn carries the hip joint a little fore or aft; the thigh turns
      // back by as much, so each leg keeps to the line of travel and a planted foot
      // does not swivel.
      const float jointAhead = (s ? kHipJointSide : -kHipJointSide) * std::sin(pelvis * kDegToRad);
      const LegPose leg = solveLeg(f.forward - jointAhead, hip - (kAnkleHeight + f.lift));
      thigh[s]->rotation.push_back({t, rotY(-pelvis) * rotX(leg.hip)});
      shin[s]->rotation.push_back({t, rotX(leg.knee)});
      // Flat on the ground while planted; off the toes and back to flat in the air.
      const float toe = f.swing < 0 ? 0 : (-25 + 35 * f.swing) * std::sin(kPi * f.swing);
      foot[s]->rotation.push_back({t, rotX(-(leg.hip + leg.knee) + toe)});
      // Each arm swings against its own leg: forward as that leg goes back.
      const float swing = -g.armSwing * f.forward / std::max(stride / 2, 0.01f);
      arm[s]->rotation.push_back({t, rotZ(s ? 4.0f : -4.0f) * rotX(swing)});
      forearm[s]->rotation.push_back({t, rotX(g.elbow + std::max(0.0f, swing) * 0.5f)});
    }
  }
  rootMotion(d, g.speed, g.turnRate, g.cycle);
  return AnimationClip::create(std::move(d));
}

ClipPtr standClip(const char* name, float seconds) {
  AnimationClipDesc d{.name = name, .length = seconds, .loop = true};
  Curves c{d};
  TransformCurveDesc& hips = c.add(kHips);
  TransformCurveDesc& spine = c.add(kSpine);
  TransformCurveDesc* arm[2] = {&c.add(kUpperArm[0]), &c.add(kUpperArm[1])};
  TransformCurveDesc* forearm[2] = {&c.add(kLowerArm[0]), &c.add(kLowerArm[1])};
  for (int k = 0; k <= kKeys; ++k) {
    const float t = seconds * float(k) / kKeys;
    const float breath = std::sin(2 * kPi * float(k) / kKeys);
    hips.position.push_back({t, {0.006f * breath, kHipsHeight - 0.004f * (1 + breath), 0}});
    spine.rotation.push_back({t, rotX(1.5f * breath) * rotZ(0.8f * breath)});
    for (int s = 0; s < 2; ++s) {
      arm[s]->rotation.push_back({t, rotZ(s ? 3.0f : -3.0f) * rotX(2 + 1.5f * breath)});
      forearm[s]->rotation.push_back({t, rotX(8)});
    }
  }
  return AnimationClip::create(std::move(d));
}

ClipPtr stepTurnClip(const char* name, float degrees, float seconds, bool loop, float speed) {
  AnimationClipDesc d{.name = name, .length = seconds, .loop = loop};
  Curves c{d};
  TransformCurveDesc& hips = c.add(kHips);
  TransformCurveDesc& spine = c.add(kSpine);
  TransformCurveDesc* thigh[2] = {&c.add(kUpperLeg[0]), &c.add(kUpperLeg[1])};
  TransformCurveDesc* shin[2] = {&c.add(kLowerLeg[0]), &c.add(kLowerLeg[1])};
  TransformCurveDesc* foot[2] = {&c.add(kFoot[0]), &c.add(kFoot[1])};
  TransformCurveDesc* arm[2] = {&c.add(kUpperArm[0]), &c.add(kUpperArm[1])};
  const float hip = kHipsHeight - kHipJointDrop - 0.02f;
  const float bank = std::clamp(degrees / seconds * 0.03f, -5.0f, 5.0f);
  for (int k = 0; k <= kKeys; ++k) {
    const float phase = float(k) / kKeys;
    const float t = seconds * phase;
    hips.position.push_back({t, {0, hip + kHipJointDrop, 0}});
    spine.rotation.push_back({t, rotZ(bank) * rotX(-2)});
    for (int s = 0; s < 2; ++s) {
      // The right foot steps in the first half, the left in the second: the same
      // halves a walk swings them in, so the two blend without a stumble.
      const float p = s ? phase * 2 : phase * 2 - 1;
      const float lift = p > 0 && p < 1 ? 0.07f * std::sin(kPi * p) : 0.0f;
      const float ahead = p > 0 && p < 1 ? 0.06f * std::sin(kPi * p) : 0.0f;
      const LegPose leg = solveLeg(ahead, hip - (kAnkleHeight + lift));
      thigh[s]->rotation.push_back({t, rotX(leg.hip)});
      shin[s]->rotation.push_back({t, rotX(leg.knee)});
      foot[s]->rotation.push_back({t, rotX(-(leg.hip + leg.knee))});
      arm[s]->rotation.push_back({t, rotZ(s ? 5.0f : -5.0f) * rotX(4)});
    }
  }
  rootMotion(d, speed, degrees / seconds, seconds);
  return AnimationClip::create(std::move(d));
}

namespace {

ClipPtr rightArmClip(const char* name, bool loop, float seconds, float kick) {
  AnimationClipDesc d{.name = name, .length = seconds, .loop = loop};
  Curves c{d};
  TransformCurveDesc& arm = c.add(kUpperArm[1]);
  TransformCurveDesc& forearm = c.add(kLowerArm[1]);
  TransformCurveDesc& hand = c.add(kRightHand);
  // Held level ahead: the upper arm raised 70 degrees and turned in a little, the
  // forearm the rest of the way. A shot kicks the hand up and lets it settle.
  const float keys[][2] = {{0, 0}, {0.15f, 1}, {1, 0}};
  for (const auto& key : keys) {
    const float t = seconds * key[0];
    const float up = kick * key[1];
    arm.rotation.push_back({t, rotY(12) * rotX(70 + up * 0.5f)});
    forearm.rotation.push_back({t, rotX(20 + up * 0.5f)});
    hand.rotation.push_back({t, rotX(up * 0.8f)});
  }
  return AnimationClip::create(std::move(d));
}

}  // namespace

ClipPtr holdClip() { return rightArmClip("Hold", true, 1, 0); }
ClipPtr shootClip() { return rightArmClip("Shoot", false, 0.3f, 24); }

}  // namespace content::walker_clips
