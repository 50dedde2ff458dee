#pragma once
// A hiding place: sits on a trigger volume named "Bed" whose first child is the
// hiding view, a camera object shown while the player hides there. The view turns
// left and right with the horizontal look input, without limit and without pitch.

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

namespace game {

class HideCamera : public engine::scene::Behaviour {
 public:
  /// The hiding view: the hiding place's first child; set at start.
  engine::scene::ObjectRef m_ViewObject;
  /// Accumulated local rotation of the view.
  engine::Quat m_ViewRotation{1, 0, 0, 0};
  /// Degrees of yaw per frame per unit of horizontal look input; 0 until the first
  /// hide, then the stored "Sensitivity" of that moment.
  float m_Sensitivity = 0;

  /// Shows the view and reads the stored "Sensitivity".
  void ActivateHideCamera();
  /// Hides the view.
  void DisActivateHideCamera();

 protected:
  void start() override;
  /// Turns the view every frame, whether it is shown or not.
  void update() override;
};

}  // namespace game
