/*
 * Reads the animator's current state on layer 0, picks a damping time for each of three parameters
 * from it, then writes them with this frame's delta time. The state is read afresh on each call,
 * so Drive keeps nothing between frames.
 */
#include "game/characters/locomotion_driver.h"

#include "engine/scene/world.h"

namespace game {

using engine::anim::Animator;

namespace {
constexpr int kIdle = Animator::parameterId("Locomotion.Idle");
constexpr int kTurnOnSpot = Animator::parameterId("Locomotion.TurnOnSpot");
constexpr int kPlantLeft = Animator::parameterId("Locomotion.PlantNTurnLeft");
constexpr int kPlantRight = Animator::parameterId("Locomotion.PlantNTurnRight");
constexpr int kWalkRun = Animator::parameterId("Locomotion.WalkRun");
/// Damping this long holds the value where it is.
constexpr float kHold = 1000000.0f;
}  // namespace

LocomotionDriver::LocomotionDriver(Animator& a)
    : animator(a),
      speedParam(Animator::parameterId("Speed")),
      turnRateParam(Animator::parameterId("AngularSpeed")),
      headingParam(Animator::parameterId("Direction")) {}

void LocomotionDriver::Drive(float speed, float heading) {
  const int state = animator.currentStateNameHash(0);
  const bool inTransition = animator.isInTransition(0);
  const bool idle = state == kIdle;
  const bool turning = state == kTurnOnSpot || state == kPlantLeft || state == kPlantRight;
  const bool walking = state == kWalkRun;

  const float speedDamp = idle ? 0.0f : speedSmoothTime;
  // Outside walking and transitions the turn rate is set undamped, so a turn from standing gets
  // its full value at once.
  const float turnDamp = walking || inTransition ? turnRateSmoothTime : 0.0f;
  const float headingDamp = turning || inTransition ? kHold : 0.0f;

  const float dt = animator.world().clock().deltaTime();
  animator.setFloat(speedParam, speed, speedDamp, dt);
  // Dividing by the response time turns an angle into a rate: a heading of 90 degrees over 0.2 s
  // gives 450 degrees per second.
  animator.setFloat(turnRateParam, heading / headingResponseTime, turnDamp, dt);
  animator.setFloat(headingParam, heading, headingDamp, dt);
}

}  // namespace game
