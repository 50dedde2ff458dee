#pragma once
// Math types of the whole engine and game: GLM underneath, our names on top.
// Conventions: right-handed, +Y up, the camera looks down -Z, angles in degrees at
// the game's interfaces and radians inside GLM calls.

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

inline constexpr Vec3 kVecUp{0, 1, 0};
inline constexpr Vec3 kVecForward{0, 0, -1};
inline constexpr Vec3 kVecRight{1, 0, 0};

/// Rotation from Euler angles in degrees, applied Y (yaw), then X (pitch), then Z (roll).
Quat quatFromEulerDegrees(Vec3 degrees);
/// Euler angles in degrees (x pitch, y yaw, z roll), each in [0, 360).
Vec3 eulerDegreesFromQuat(Quat q);
/// Angle in degrees between two directions, 0 to 180; 0 when either is zero length.
float angleDegrees(Vec3 a, Vec3 b);
float clampf(float v, float lo, float hi);
float lerpf(float a, float b, float t);
/// Moves `current` towards `target` by at most `maxDelta`.
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);

}  // namespace engine
