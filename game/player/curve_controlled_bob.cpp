/*
 * Turns walking speed into camera positions by reading one curve at two positions that run round a
 * cycle. Setup has to come before DoHeadBob: it supplies the rest position, the interval and the
 * cycle length at which both positions wrap.
 */
#include "game/player/curve_controlled_bob.h"

#include "engine/scene/transform.h"

namespace game {

float BobCurve::evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The last key lies after time here, so the search stops inside the list.
  size_t i = 1;
  while (keys[i].time < time) ++i;
  const BobKey& a = keys[i - 1];
  const BobKey& b = keys[i];
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  // Cubic Hermite between the two keys.
  const float s = (time - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per time unit, so span rescales them to s. Between (0, 0) and (0.5, 1)
  // with flat tangents, time 0.25 gives 0.5.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

void CurveControlledBob::Setup(const engine::scene::Transform& camera, float bobBaseInterval) {
  m_BobBaseInterval = bobBaseInterval;
  m_OriginalCameraPosition = camera.localPosition();
  m_Time = Bobcurve.lastTime();
}

engine::Vec3 CurveControlledBob::DoHeadBob(float speed, float deltaTime) {
  const float x = m_OriginalCameraPosition.x + Bobcurve.evaluate(m_CyclePositionX) * HorizontalBobRange;
  const float y = m_OriginalCameraPosition.y + Bobcurve.evaluate(m_CyclePositionY) * VerticalBobRange;

  const float step = m_BobBaseInterval != 0 ? speed * deltaTime / m_BobBaseInterval : 0.0f;
  m_CyclePositionX += step;
  m_CyclePositionY += step * VerticaltoHorizontalRatio;
  // Keeps the overshoot: with a cycle of 2, position 2.1 becomes 0.1.
  if (m_CyclePositionX > m_Time) m_CyclePositionX -= m_Time;
  if (m_CyclePositionY > m_Time) m_CyclePositionY -= m_Time;
  return {x, y, 0.0f};
}

}  // namespace game
