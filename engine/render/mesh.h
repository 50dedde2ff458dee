#pragma once
// Triangle meshes: vertex data on the CPU (positions, normals, uv), uploaded to the
// GPU the first time a renderer draws them. The procedural shapes the house is built
// from are made here.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gpu_resource.h"

namespace engine::render {

struct Vertex {
  Vec3 position{0};
  Vec3 normal{0, 1, 0};
  Vec2 uv{0};
};

/// Axis-aligned box in the mesh's own space.
struct Bounds {
  Vec3 min{0};
  Vec3 max{0};
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 extents() const { return (max - min) * 0.5f; }
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  ///< triangles, counter-clockwise seen from outside
  Bounds bounds() const;
  /// Appends `other` with every vertex moved by `transform` (normals by its inverse
  /// transpose), for merging static parts.
  void append(const MeshData& other, const Mat4& transform);
};

class Mesh {
 public:
  explicit Mesh(MeshData data);
  static std::shared_ptr<Mesh> create(MeshData data) { return std::make_shared<Mesh>(std::move(data)); }

  const MeshData& data() const { return m_data; }
  const Bounds& bounds() const { return m_bounds; }
  /// Texture coordinates per metre of surface, on average over the mesh (0 without area).
  float uvPerMetre() const { return m_uvPerMetre; }
  size_t triangleCount() const { return m_data.indices.size() / 3; }

  /// GPU side, filled by the renderer.
  detail::GpuMesh& gpu() const { return m_gpu; }

 private:
  MeshData m_data;
  Bounds m_bounds;
  float m_uvPerMetre = 0;
  mutable detail::GpuMesh m_gpu;
};

// Procedural shapes, centred on the origin, uv 0..1 per face or around the shape.
MeshData makeBox(Vec3 size = Vec3(1));
/// A plane in XZ facing +Y.
MeshData makePlane(Vec2 size = Vec2(1));
MeshData makeSphere(float radius = 0.5f, int segments = 24, int rings = 16);
/// Along Y, with caps.
MeshData makeCylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
/// Along Y; `height` is the whole length including the two half spheres.
MeshData makeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
/// In the XZ plane around Y.
MeshData makeTorus(float majorRadius = 0.5f, float minorRadius = 0.15f, int majorSegments = 32, int minorSegments = 16);

}  // namespace engine::render
