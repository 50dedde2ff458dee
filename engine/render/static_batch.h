#pragma once
// Internal: static renderers merged by material and layer into one world-space mesh.
// Each source keeps its range of indices, its bounds and a live flag, so hiding one
// object of the house still takes its pixels away, and sources lit alike draw together.
// The big opaque sources (walls, floors, large furniture) are also kept as occluders:
// their own few triangles, before the cutting into pieces, for the occlusion buffer.

#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine::render {

class MeshRenderer;

struct StaticBatch {
  struct Entry {
    MeshRenderer* renderer = nullptr;  ///< null once it left the batch or was destroyed
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool live = true;
    Vec3 center{0};  ///< world-space bounding sphere, for culling and lights
    float radius = 0;
    float cellRadius = 0;  ///< its triangles' size where finer (see assignLights); 0: radius
    uint8_t normals = 0x3F;  ///< the ways its faces turn (see light_assignment.h)
    Bounds box;  ///< world-space box, for the occlusion test
  };
  /// A source that hides what is behind it: polygons [firstIndex, firstIndex +
  /// indexCount) of occluderIndices (see OcclusionBuffer::addOccluder) into
  /// occluderVertices (world space). It occludes while its first entry is live.
  struct Occluder {
    uint32_t entry = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    Bounds box;  ///< world space
  };
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  int layer = 0;
  std::vector<Entry> entries;
  std::vector<Occluder> occluders;  ///< none for a transparent material
  std::vector<Vec3> occluderVertices;
  std::vector<uint32_t> occluderIndices;
  Vec3 center{0};
  float radius = 0;
  bool anyLive() const {
    for (const Entry& e : entries)
      if (e.renderer && e.live) return true;
    return false;
  }
  bool anyRenderer() const {
    for (const Entry& e : entries)
      if (e.renderer) return true;
    return false;
  }
};

}  // namespace engine::render
