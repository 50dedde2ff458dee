#pragma once
// What a navigation mesh is built from: a world-space triangle soup with an area per
// triangle. Content and NavSystem fill it from the level's static geometry.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/nav/nav_area.h"

namespace engine::nav {

struct NavMeshBuildInput {
  /// World-space vertices.
  std::vector<Vec3> vertices;
  /// Three indices into `vertices` per triangle. A triangle faces up when its
  /// vertices run counter-clockwise seen from above (the usual outward winding).
  std::vector<int> indices;
  /// One area per triangle, or empty for "all kWalkableArea".
  std::vector<uint8_t> areas;

  int triangleCount() const { return int(indices.size() / 3); }
  bool empty() const { return indices.empty(); }
  void clear();

  /// Appends the twelve triangles of an oriented box given in world space.
  void appendBox(Vec3 center, Vec3 halfExtents, Quat rotation = Quat(1, 0, 0, 0), uint8_t area = kWalkableArea);
  /// Appends a box given in the local space of `toWorld` (scale and mirroring allowed).
  void appendBox(const Mat4& toWorld, Vec3 center, Vec3 halfExtents, uint8_t area = kWalkableArea);
  /// Appends a triangle list given in the local space of `toWorld`. An index outside
  /// `vertices` is kept as an invalid one, so build() rejects the input; indices
  /// after the last whole triangle are dropped with a warning.
  void appendMesh(std::span<const Vec3> vertices, std::span<const int> indices, const Mat4& toWorld = Mat4(1),
                  uint8_t area = kWalkableArea);
};

}  // namespace engine::nav
