#pragma once
// A camera that trails one of several targets from behind and above, turning and
// rising after it smoothly; the space bar moves on to the next target.

#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

namespace game {

class CameraFollow : public engine::scene::Behaviour {
 public:
  engine::scene::ObjectRef followTarget;
  std::vector<engine::scene::ObjectRef> followTargets;  ///< editor
  float followDistance = 10;   ///< editor: metres behind the target
  float followHeight = 5;      ///< editor: metres above it
  float heightSmoothing = 2;   ///< editor: per second
  float turnSmoothing = 3;     ///< editor: per second
  int targetIndex = 0;

  /// The turn from `current` to `wanted` yaw the short way, degrees in (-180, 180].
  static float YawDelta(float current, float wanted);
  /// Yaw of a forward direction, degrees about +Y (0 faces -Z).
  static float YawOf(engine::Vec3 forward);

 protected:
  void awake() override;
  void update() override;
  void lateUpdate() override;
};

}  // namespace game
