#pragma once
// Turns a walker's speed and heading into its animator's "Speed", "AngularSpeed" and
// "Direction", damped by how the locomotion state machine stands: no damping of the
// speed while idle, damped turning while walking, and the heading held while a turn
// plays out (a turn clip must not be steered half-way through).

#include "engine/anim/animator.h"

namespace game {

class LocomotionDriver {
 public:
  explicit LocomotionDriver(engine::anim::Animator& animator);

  /// `speed` in metres per second, `heading` in degrees, positive to the right.
  void Drive(float speed, float heading);

  engine::anim::Animator& animator;
  int speedParam;
  int turnRateParam;
  int headingParam;
  float speedSmoothTime = 0.1f;
  float turnRateSmoothTime = 0.25f;
  float headingResponseTime = 0.2f;
};

}  // namespace game
