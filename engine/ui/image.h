#pragma once
// A coloured (optionally textured) rectangle; with a fill amount below 1 only part
// of it is drawn (the stamina bar, a gauge).

#include "engine/ui/widget.h"

namespace engine::ui {

struct ImageDesc {
  Vec4 color{1, 1, 1, 1};
  TextureHandle texture = 0;
  Rect uv{0, 0, 1, 1};
  /// 0..1 of the rectangle drawn, from the left (or from the bottom when fillVertical).
  float fillAmount = 1.0f;
  bool fillVertical = false;
  float cornerRadius = 0.0f;  ///< canvas units
  /// Canvas units; above 0 only a border this wide is drawn: for a frame around an
  /// opaque image that covers the rest of it (the minimap's), which then costs no pixels
  /// under the image.
  float border = 0.0f;
  /// Blocks pointers (and passes them to the nearest button, slider... above it).
  bool raycastTarget = true;
};

class Image : public Widget {
 public:
  explicit Image(const ImageDesc& desc = {}) : m_desc(desc) { setFillAmount(desc.fillAmount); }

  Vec4 color() const { return m_desc.color; }
  void setColor(Vec4 c) { setDrawn(m_desc.color, c); }
  TextureHandle texture() const { return m_desc.texture; }
  void setTexture(TextureHandle t) { setDrawn(m_desc.texture, t); }
  float fillAmount() const { return m_desc.fillAmount; }
  /// Clamped into 0..1; a NaN is a caller's bug and leaves the amount as it was.
  void setFillAmount(float amount);
  bool fillVertical() const { return m_desc.fillVertical; }
  void setFillVertical(bool v) { setDrawn(m_desc.fillVertical, v); }
  bool raycastTarget() const { return m_desc.raycastTarget; }
  void setRaycastTarget(bool on) { setDrawn(m_desc.raycastTarget, on); }
  /// The colour a button multiplies in for its state (white when none does).
  Vec4 tint() const { return m_tint; }
  void setTint(Vec4 t) { setDrawn(m_tint, t); }

  void draw(DrawContext& ctx) const override;
  bool isRaycastTarget() const override { return m_desc.raycastTarget; }

 private:
  ImageDesc m_desc;
  Vec4 m_tint{1, 1, 1, 1};
};

}  // namespace engine::ui
