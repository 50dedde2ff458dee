#pragma once
// The walking bob of the camera: a curve read at two cycle positions (sideways and up)
// that advance with the speed.

#include <vector>

#include "engine/core/math.h"

namespace engine::scene {
class Transform;
}

namespace game {

/// One key of a bob curve; tangents are slopes (value per time unit).
struct BobKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

/// A curve through its keys, cubic between neighbours (flat tangents by default).
/// Clamped to the first and last value outside the keys.
struct BobCurve {
  std::vector<BobKey> keys;
  float evaluate(float time) const;
  /// Time of the last key, 0 when there is none.
  float lastTime() const { return keys.empty() ? 0.0f : keys.back().time; }
};

class CurveControlledBob {
 public:
  float HorizontalBobRange = 0.33f;
  float VerticalBobRange = 0.33f;
  /// One full cycle: up, down, back up (0, 0), (0.5, 1), (1, 0), (1.5, -1), (2, 0).
  BobCurve Bobcurve{{{0, 0}, {0.5f, 1}, {1, 0}, {1.5f, -1}, {2, 0}}};
  float VerticaltoHorizontalRatio = 1.0f;

  /// Keeps the base interval, the camera's local position as rest and the cycle length.
  void Setup(const engine::scene::Transform& camera, float bobBaseInterval);
  /// The bobbed camera local position (z is 0), then advances the cycle by
  /// speed × deltaTime / base interval.
  engine::Vec3 DoHeadBob(float speed, float deltaTime);

  float cyclePositionX() const { return m_CyclePositionX; }
  float cyclePositionY() const { return m_CyclePositionY; }

 private:
  float m_CyclePositionX = 0;
  float m_CyclePositionY = 0;
  float m_BobBaseInterval = 1;
  engine::Vec3 m_OriginalCameraPosition{0};
  float m_Time = 0;  ///< cycle length: the time of the curve's last key
};

}  // namespace game
