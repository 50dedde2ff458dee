/*
 * Turns an image's description into one rectangle of the draw list, with the tint multiplied into
 * its colour.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/core/check.h"

namespace engine::ui {

void Image::setFillAmount(float amount) {
  if (!ENGINE_CHECK(!std::isnan(amount))) return;
  setDrawn(m_desc.fillAmount, clampf(amount, 0.0f, 1.0f));
}

void Image::draw(DrawContext& ctx) const {
  const Vec4 color = m_desc.color * m_tint;
  if (color.w <= 0.0f) return;  // invisible hit areas (the look area) draw nothing
  DrawRect& r = ctx.list.addRect();
  r.rect = ctx.rect;
  r.color = color;
  r.texture = m_desc.texture;
  r.uv = m_desc.uv;
  r.fill = m_desc.fillAmount;
  r.fillVertical = m_desc.fillVertical;
  // Radius and border are held in canvas units and drawn in pixels: 8 units at scale 1.5 become
  // 12.
  r.cornerRadius = m_desc.cornerRadius * ctx.scale;
  r.border = m_desc.border * ctx.scale;
}

}  // namespace engine::ui
