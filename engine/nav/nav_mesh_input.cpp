#include "engine/nav/nav_mesh_input.h"

#include "engine/core/log.h"

namespace engine::nav {

void NavMeshBuildInput::clear() {
  vertices.clear();
  indices.clear();
  areas.clear();
}

void NavMeshBuildInput::appendBox(Vec3 center, Vec3 halfExtents, Quat rotation, uint8_t area) {
  const Mat4 toWorld = glm::translate(Mat4(1), center) * glm::mat4_cast(rotation);
  appendBox(toWorld, Vec3(0), halfExtents, area);
}

void NavMeshBuildInput::appendBox(const Mat4& toWorld, Vec3 center, Vec3 halfExtents, uint8_t area) {
  // Corner i has x = bit 0, y = bit 1, z = bit 2 set to the + side.
  Vec3 corners[8];
  for (int i = 0; i < 8; ++i) {
    Vec3 s((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
    corners[i] = center + s * halfExtents;
  }
  // Two triangles per face, counter-clockwise seen from outside.
  static constexpr int kFaces[36] = {
      2, 6, 7, 2, 7, 3,  // +y
      0, 1, 5, 0, 5, 4,  // -y
      1, 3, 7, 1, 7, 5,  // +x
      0, 4, 6, 0, 6, 2,  // -x
      4, 5, 7, 4, 7, 6,  // +z
      0, 2, 3, 0, 3, 1,  // -z
  };
  appendMesh(corners, kFaces, toWorld, area);
}

void NavMeshBuildInput::appendMesh(std::span<const Vec3> meshVertices, std::span<const int> meshIndices,
                                   const Mat4& toWorld, uint8_t area) {
  // The build reads areas per triangle; an input that had none so far gets them now.
  if (areas.size() < size_t(triangleCount())) areas.resize(size_t(triangleCount()), kWalkableArea);
  const int base = int(vertices.size());
  for (Vec3 v : meshVertices) vertices.push_back(Vec3(toWorld * Vec4(v, 1.0f)));
  // A mirroring transform turns the winding inside out; swap two corners back.
  const bool mirrored = glm::determinant(Mat3(toWorld)) < 0.0f;
  const size_t whole = meshIndices.size() / 3 * 3;
  if (whole != meshIndices.size())
    core::logWarning("nav.partial_triangle", "%zu indices left over after the last whole triangle",
                     meshIndices.size() - whole);
  for (size_t i = 0; i < whole; i += 3) {
    const int a = meshIndices[i], b = meshIndices[i + 1], c = meshIndices[i + 2];
    // An index outside this mesh stays invalid (-1) instead of reaching another mesh's vertices.
    const int own = int(meshVertices.size());
    auto shifted = [base, own](int index) { return index < 0 || index >= own ? -1 : base + index; };
    indices.push_back(shifted(a));
    indices.push_back(shifted(mirrored ? c : b));
    indices.push_back(shifted(mirrored ? b : c));
    areas.push_back(area);
  }
}

}  // namespace engine::nav
