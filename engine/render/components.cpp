// Cameras, lights and mesh renderers join the world's RenderSystem while live.

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/static_batch.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine::render {

Mat4 Camera::viewMatrix() const {
  // The inverse turns the camera's pose into a world-to-camera transform: an unrotated camera at
  // (0, 2, 5) puts the world origin at (0, -2, -5).
  const scene::Transform& t = transform();
  // View from the pose alone: a scaled parent must not squash the picture.
  return glm::inverse(glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation()));
}

Mat4 Camera::projectionMatrix(float aspect) const {
  // Zero, negative and NaN aspects all fail the test and become 1, which avoids a degenerate
  // matrix.
  aspect = aspect > 0 ? aspect : 1.0f;
  if (m_desc.orthographic) {
    // Half extents: size 5 at aspect 2 gives h = 5 and w = 10, a view 20 wide and 10 high.
    float h = m_desc.orthographicSize, w = h * aspect;
    return glm::ortho(-w, w, -h, h, m_desc.nearClip, m_desc.farClip);
  }
  return glm::perspective(m_desc.fieldOfView * kDegToRad, aspect, m_desc.nearClip, m_desc.farClip);
}

void Camera::onEnable() {
  // Without a RenderSystem the pointer is null, and both this and onDisable skip registration.
  m_system = world().service<RenderSystem>();
  if (m_system) m_system->addCamera(*this);
}

void Camera::onDisable() {
  if (m_system) m_system->removeCamera(*this);
  m_system = nullptr;
}

void Light::onEnable() {
  m_system = world().service<RenderSystem>();
  if (m_system) m_system->addLight(*this);
}

void Light::onDisable() {
  if (m_system) m_system->removeLight(*this);
  m_system = nullptr;
}

void MeshRenderer::onEnable() {
  // Done before the service lookup, so batch entries follow the enabled state even without a
  // RenderSystem.
  setBatchLive(true);
  m_system = world().service<RenderSystem>();
  if (m_system) m_system->addRenderer(*this);
}

void MeshRenderer::onDisable() {
  setBatchLive(false);
  if (m_system) m_system->removeRenderer(*this);
  m_system = nullptr;
}

void MeshRenderer::setBatchLive(bool live) {
  if (!m_batch) return;
  // This renderer owns a contiguous run: first entry 4 with 3 entries covers 4, 5 and 6.
  for (size_t i = 0; i < m_batchEntries; ++i) m_batch->entries[m_batchEntry + i].live = live;
}

void MeshRenderer::onDestroy() { leaveBatch(); }

// Entries are cleared in place, not erased, so the positions of others in the batch do not shift.
// Dropping m_batch makes a second call do nothing.
void MeshRenderer::leaveBatch() {
  if (!m_batch) return;
  for (size_t i = 0; i < m_batchEntries; ++i) m_batch->entries[m_batchEntry + i].renderer = nullptr;
  m_batch = nullptr;
  m_batchEntries = 0;
}

void MeshRenderer::setMesh(std::shared_ptr<Mesh> mesh) {
  // Leaves before the swap, so no batch entry refers to this renderer once its mesh differs.
  leaveBatch();
  m_desc.mesh = std::move(mesh);
}

void MeshRenderer::setMaterial(std::shared_ptr<Material> material) {
  leaveBatch();
  m_desc.material = std::move(material);
}

}  // namespace engine::render
