#pragma once
// Draws a mesh with a material at its object's pose, while live: a hidden object or
// a disabled renderer leaves no pixels. Static renderers (the house's walls and
// floors) are merged by material into a few buffers at the first frame of a scene;
// they must not move afterwards.

#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine::render {

class RenderSystem;
struct StaticBatch;

struct MeshRendererDesc {
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  bool isStatic = false;
};

class MeshRenderer : public scene::Component {
 public:
  explicit MeshRenderer(MeshRendererDesc desc) : m_desc(std::move(desc)) {}
  const std::shared_ptr<Mesh>& mesh() const { return m_desc.mesh; }
  const std::shared_ptr<Material>& material() const { return m_desc.material; }
  /// Changing the mesh or material of a merged static renderer takes it out of its batch.
  void setMesh(std::shared_ptr<Mesh> mesh);
  void setMaterial(std::shared_ptr<Material> material);
  bool isStatic() const { return m_desc.isStatic; }
  bool isBatched() const { return m_batch != nullptr; }

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class RenderSystem;
  void leaveBatch();
  void setBatchLive(bool live);
  MeshRendererDesc m_desc;
  RenderSystem* m_system = nullptr;
  StaticBatch* m_batch = nullptr;
  size_t m_batchEntry = 0;    ///< its first entry; a large one is cut into several
  size_t m_batchEntries = 0;
};

}  // namespace engine::render
