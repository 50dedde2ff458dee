/*
 * Turns look input into body yaw and camera pitch. The two are kept as target rotations that
 * gather each frame's input, and ApplyLook writes them to the transforms directly or eased.
 * InitLook has to run first, or the targets start from identity and the first frame discards the
 * way the player was facing.
 */
#include "game/player/mouse_look.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/scene/transform.h"

namespace game {

using engine::Quat;
using engine::Vec3;

void MouseLook::InitLook(const engine::scene::Transform& character, const engine::scene::Transform& camera) {
  m_CharacterTargetRot = character.localRotation();
  m_CameraTargetRot = camera.localRotation();
}

void MouseLook::ApplyLook(engine::scene::Transform& character, engine::scene::Transform& camera,
                          const engine::input::Input* input, int controlType, float deltaTime) {
  float yaw = 0;
  float pitch = 0;
  if (input) {
    const engine::input::VirtualInput& source = controlType != 0 ? input->standard() : input->touchPad();
    yaw = source.axis("Horizontal1") * XSensitivity;
    pitch = source.axis("Vertical1") * YSensitivity;
    if (controlType == 0) {
      yaw /= kSwipeDivisor;
      pitch /= kSwipeDivisor;
    }
  }

  // Our axes are right-handed with +Y up: turning right is a negative turn about +Y,
  // looking up a positive turn about +X.
  m_CharacterTargetRot = m_CharacterTargetRot * glm::angleAxis(-yaw * engine::kDegToRad, Vec3(0, 1, 0));
  m_CameraTargetRot = m_CameraTargetRot * glm::angleAxis(pitch * engine::kDegToRad, Vec3(1, 0, 0));
  // Clamped on the target, not the camera, so input past the limit is not stored up and looking
  // back responds at once.
  if (clampVerticalRotation) m_CameraTargetRot = ClampPitch(m_CameraTargetRot);

  if (smooth) {
    // At a smoothTime of 5 and 60 frames a second, each frame covers about 0.083 of the remaining
    // turn.
    const float t = smoothTime * deltaTime;
    character.setLocalRotation(glm::slerp(character.localRotation(), m_CharacterTargetRot, t));
    camera.setLocalRotation(glm::slerp(camera.localRotation(), m_CameraTargetRot, t));
  } else {
    character.setLocalRotation(m_CharacterTargetRot);
    camera.setLocalRotation(m_CameraTargetRot);
  }
}

Quat MouseLook::ClampPitch(Quat q) const {
  // Dividing by w leaves x as the tangent of half the pitch. For 100 degrees x is about 1.19; the
  // angle is clamped to 90 and x becomes tan(45) = 1.
  q.x /= q.w;
  q.y /= q.w;
  q.z /= q.w;
  q.w = 1.0f;
  float angle = 2.0f * engine::kRadToDeg * std::atan(q.x);
  angle = engine::clampf(angle, MinimumX, MaximumX);
  q.x = std::tan(0.5f * engine::kDegToRad * angle);
  return q;
}

}  // namespace game
