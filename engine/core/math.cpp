/*
 * Converts between Euler angles and quaternions and supplies small scalar and vector helpers. The
 * two conversions must keep the same Y * X * Z order to stay inverses.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quat quatFromEulerDegrees(Vec3 degrees) {
  Vec3 r = degrees * kDegToRad;
  Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  return qy * qx * qz;
}

namespace {
float wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
  if (a >= 360.0f) a -= 360.0f;
  return a;
}
}  // namespace

Vec3 eulerDegreesFromQuat(Quat q) {
  // Inverse of Y * X * Z.
  Mat3 m = glm::mat3_cast(glm::normalize(q));
  // GLM indexes the column first; in Y * X * Z this element is minus the sine of the pitch.
  float sx = -m[2][1];
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near 90 degrees of pitch up or down, yaw and roll turn about the same axis, so the whole
    // turn goes into yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {wrap360(x * kRadToDeg), wrap360(y * kRadToDeg), wrap360(z * kRadToDeg)};
}

float angleDegrees(Vec3 a, Vec3 b) {
  float la = glm::length(a), lb = glm::length(b);
  if (la <= 1e-12f || lb <= 1e-12f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos gives NaN.
  float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
  return std::acos(c) * kRadToDeg;
}

float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float lerpf(float a, float b, float t) { return a + (b - a) * clampf(t, 0, 1); }

float moveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 d = target - current;
  float len = glm::length(d);
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}

}  // namespace engine
