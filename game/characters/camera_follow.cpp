/*
 * Swings the camera round behind followTarget a fraction of the way each frame. awake picks the
 * first target, update cycles through the list on a key press, and lateUpdate reads yaw and height
 * back from the camera's own transform, so the smoothing needs no stored state.
 */
#include "game/characters/camera_follow.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace game {

using engine::Vec3;

float CameraFollow::YawDelta(float current, float wanted) {
  const float x = wanted - current;
  // Wraps the difference into 0 to 360 first: from 350 to 10, x is -340 and d becomes 20; from 10
  // to 350, d is 340 and the next line makes it -20.
  float d = std::clamp(x - std::floor(x / 360.0f) * 360.0f, 0.0f, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float CameraFollow::YawOf(Vec3 f) { return std::atan2(-f.x, -f.z) * engine::kRadToDeg; }

void CameraFollow::awake() {
  if (!followTargets.empty()) followTarget = followTargets.front();
}

void CameraFollow::update() {
  const engine::input::Input* input = world().service<engine::input::Input>();
  if (!input || !input->keyDown(engine::input::Key::Space) || followTargets.empty()) return;
  if (++targetIndex >= int(followTargets.size())) targetIndex = 0;
  followTarget = followTargets[size_t(targetIndex)];
}

void CameraFollow::lateUpdate() {
  if (!followTarget) return;
  const engine::scene::Transform& target = followTarget->transform();
  engine::scene::Transform& self = transform();
  const float dt = world().clock().deltaTime();

  const float wantedYaw = YawOf(target.forward());
  const float wantedHeight = target.position().y + followHeight;
  const float currentYaw = YawOf(self.forward());
  const float currentHeight = self.position().y;

  // With turnSmoothing 3 and a 0.02 s frame, 6% of the remaining turn is made; the clamp keeps a
  // long frame from overshooting.
  const float yaw = currentYaw + YawDelta(currentYaw, wantedYaw) * std::clamp(turnSmoothing * dt, 0.0f, 1.0f);
  const float height = currentHeight + (wantedHeight - currentHeight) * std::clamp(heightSmoothing * dt, 0.0f, 1.0f);

  // Behind a target that faces -Z is +Z, turned by the yaw.
  const Vec3 back = glm::angleAxis(yaw * engine::kDegToRad, engine::kVecUp) * Vec3(0, 0, 1);
  Vec3 at = target.position() + back * followDistance;
  at.y = height;
  self.setPosition(at);
  self.lookAt(target.position());
}

}  // namespace game
