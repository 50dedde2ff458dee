#pragma once
// The look state of the player: body yaw and camera pitch targets, turned each frame
// by the look axes of the current control scheme.

#include "engine/core/math.h"

namespace engine::input {
class Input;
}
namespace engine::scene {
class Transform;
}

namespace game {

class MouseLook {
 public:
  /// The swipe scheme's look pad turns this many times slower than the joystick.
  static constexpr float kSwipeDivisor = 20.0f;

  /// Degrees of yaw per frame per unit of horizontal look input (set from the
  /// sensitivity slider at level start).
  float XSensitivity = 25.0f;
  /// Degrees of pitch per frame per unit of vertical look input.
  float YSensitivity = 16.0f;
  bool clampVerticalRotation = true;
  float MinimumX = -90.0f;  ///< lowest pitch, degrees
  float MaximumX = 90.0f;   ///< highest pitch, degrees
  /// Ease towards the targets at smoothTime per second instead of setting them.
  bool smooth = false;
  float smoothTime = 5.0f;

  engine::Quat m_CharacterTargetRot{1, 0, 0, 0};
  engine::Quat m_CameraTargetRot{1, 0, 0, 0};

  void InitLook(const engine::scene::Transform& character, const engine::scene::Transform& camera);
  /// One frame of look. `controlType` 0 reads the touch pad (divided by
  /// kSwipeDivisor), anything else the cross-platform input. Positive horizontal
  /// input turns right, positive vertical input looks up.
  void ApplyLook(engine::scene::Transform& character, engine::scene::Transform& camera,
                 const engine::input::Input* input, int controlType, float deltaTime);
  /// `q` with its pitch about X clamped to [MinimumX, MaximumX]; not renormalised.
  engine::Quat ClampPitch(engine::Quat q) const;
};

}  // namespace game
