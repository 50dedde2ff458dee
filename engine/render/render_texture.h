#pragma once
// An image the renderer draws into: a camera's target (the minimap) or an image
// effect's source and destination. Made by RenderSystem::createRenderTexture; its
// handle shows it in a UI image.

#include <cstdint>
#include <vector>

#include "engine/ui/draw_list.h"

namespace engine::render {

class RenderSystem;

struct RenderTextureDesc {
  int width = 256;
  int height = 256;
  bool depth = true;  ///< a depth buffer, for cameras drawing into it
};

class RenderTexture {
 public:
  RenderTexture(RenderSystem& owner, const RenderTextureDesc& desc, ui::TextureHandle handle);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int width() const { return m_desc.width; }
  int height() const { return m_desc.height; }
  ui::TextureHandle handle() const { return m_handle; }
  RenderSystem& renderer() const { return m_owner; }

  /// Reads the image back as RGBA8, top row first. @return false without a GL device.
  bool readPixels(std::vector<uint8_t>& rgba) const;

  // GL names (0 with the null renderer).
  uint32_t framebuffer() const { return m_framebuffer; }
  uint32_t colorTexture() const { return m_color; }

 private:
  friend class RenderSystem;
  void createGpu();
  void releaseGpu();

  RenderSystem& m_owner;
  RenderTextureDesc m_desc;
  ui::TextureHandle m_handle;
  uint32_t m_framebuffer = 0, m_color = 0, m_depth = 0;
};

/// Copies `source` into `destination` through `material`'s shader (a plain copy when
/// the material is null or its shader failed to build). Called from
/// ImageEffect::onRenderImage.
void blit(RenderTexture& source, RenderTexture& destination, const class Material* material = nullptr);

}  // namespace engine::render
