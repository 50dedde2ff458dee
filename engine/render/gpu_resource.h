#pragma once
// Internal: GL object names owned by CPU-side resources (meshes, textures, render
// targets). Each remembers the render device that made its objects; when that device
// is gone (the renderer was shut down with its context) the names are left alone.

#include <cstdint>
#include <memory>

namespace engine::render::detail {

/// Lives as long as the GL device; resources hold a weak reference to it.
struct DeviceToken {
  int unused = 0;
};

struct GpuMesh {
  GpuMesh() = default;
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;
  ~GpuMesh();
  void release();
  std::weak_ptr<DeviceToken> device;
  uint32_t vao = 0, vbo = 0, ibo = 0;
  uint32_t indexCount = 0;
  bool uploaded = false;
};

struct GpuTexture {
  GpuTexture() = default;
  GpuTexture(const GpuTexture&) = delete;
  GpuTexture& operator=(const GpuTexture&) = delete;
  ~GpuTexture();
  void release();
  std::weak_ptr<DeviceToken> device;
  uint32_t texture = 0;
  bool uploaded = false;
};

}  // namespace engine::render::detail
