#pragma once
// Inside engine/physics only: world-space triangles of the primitive shapes, for
// navigation and bounds.

#include <vector>

#include "engine/core/math.h"

namespace engine::physics {

/// A box of half extents `half` about `center`, both in the local space of `toWorld`.
inline void appendBoxTriangles(const Mat4& toWorld, Vec3 center, Vec3 half, std::vector<Vec3>& out) {
  Vec3 c[8];
  for (int i = 0; i < 8; ++i) {
    Vec3 local = center + Vec3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
    c[i] = Vec3(toWorld * Vec4(local, 1));
  }
  // Two triangles per face, counter-clockwise seen from outside.
  static constexpr int kFaces[12][3] = {{0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5},   // -x, +x
                                        {0, 1, 5}, {0, 5, 4}, {2, 6, 7}, {2, 7, 3},   // -y, +y
                                        {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}};  // -z, +z
  for (const auto& f : kFaces)
    for (int k : f) out.push_back(c[k]);
}

/// An upright capsule (a sphere when halfSegment is 0) as a coarse hull: 8 sides,
/// two rings per cap.
inline void appendCapsuleTriangles(Vec3 center, Quat rotation, float radius, float halfSegment,
                                   std::vector<Vec3>& out) {
  constexpr int kSides = 8;
  // Rings from bottom to top: (height, ring radius).
  const float s = 0.70710678f;
  const Vec2 rings[] = {{-halfSegment - radius, 0}, {-halfSegment - radius * s, radius * s}, {-halfSegment, radius},
                        {halfSegment, radius},      {halfSegment + radius * s, radius * s},  {halfSegment + radius, 0}};
  auto point = [&](int ring, int side) {
    float a = 2 * kPi * float(side) / kSides;
    Vec3 local(std::cos(a) * rings[ring].y, rings[ring].x, -std::sin(a) * rings[ring].y);
    return center + rotation * local;
  };
  for (int r = 0; r + 1 < 6; ++r) {
    for (int k = 0; k < kSides; ++k) {
      Vec3 a = point(r, k), b = point(r, k + 1), c = point(r + 1, k + 1), d = point(r + 1, k);
      if (rings[r].y > 0) out.insert(out.end(), {a, b, c});
      if (rings[r + 1].y > 0) out.insert(out.end(), {a, c, d});
    }
  }
}

}  // namespace engine::physics
