#pragma once
// A camera: what it sees (culling mask by layer), how (perspective or orthographic),
// where it goes (a part of the screen, or a render texture such as the minimap's),
// and in which order among cameras (depth: lower draws first).

#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/draw_list.h"

namespace engine::render {

class RenderSystem;

enum class ClearFlags : uint8_t {
  SolidColor,  ///< colour and depth
  DepthOnly,   ///< keeps what earlier cameras drew
  Nothing,
};

/// Part of the target, 0..1, origin bottom-left.
struct ViewportRect {
  float x = 0, y = 0, width = 1, height = 1;
};

struct CameraDesc {
  float fieldOfView = 60.0f;  ///< vertical, degrees
  float nearClip = 0.1f;
  float farClip = 200.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  ///< half the view's height in metres
  float depth = 0.0f;
  ViewportRect viewport;
  uint32_t cullingMask = 0xFFFFFFFFu;  ///< bit n draws objects on layer n
  ClearFlags clearFlags = ClearFlags::SolidColor;
  Vec4 clearColor{0.02f, 0.02f, 0.04f, 1.0f};
  /// Distance fog of the environment; off for views from far above (the minimap).
  bool fog = true;
  /// A render texture from RenderSystem::createRenderTexture, or 0 for the screen.
  ui::TextureHandle target = 0;
  /// A camera drawing into a render texture draws at most once in this many seconds of
  /// unscaled time (0: every frame); its texture keeps the last picture in between.
  /// Cameras with the same interval draw in the same frames, so one can draw over
  /// another's picture (the minimap's markers over its map).
  float renderInterval = 0.0f;
};

class Camera : public scene::Component {
 public:
  explicit Camera(const CameraDesc& desc = {}) : m_desc(desc) {}
  CameraDesc& desc() { return m_desc; }
  const CameraDesc& desc() const { return m_desc; }

  Mat4 viewMatrix() const;
  Mat4 projectionMatrix(float aspect) const;

  /// Order among cameras of equal depth: registration order.
  uint64_t order() const { return m_order; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class RenderSystem;
  CameraDesc m_desc;
  RenderSystem* m_system = nullptr;
  uint64_t m_order = 0;
  int64_t m_drawnSlot = -1;  ///< the renderInterval slot it last drew in
};

}  // namespace engine::render
