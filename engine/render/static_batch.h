#pragma once
// Internal: static renderers merged by material and layer into one world-space mesh.
// Each source keeps its range of indices, its bounds and a live flag, so hiding one
// object of the house still takes its pixels away, and sources lit alike draw together.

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
  };
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  int layer = 0;
  std::vector<Entry> entries;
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
