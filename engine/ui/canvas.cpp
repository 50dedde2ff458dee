#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/scene/world.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

void Canvas::setDesc(const CanvasDesc& desc) {
  m_desc = desc;
  if (m_system) m_system->noteChange();
}

float Canvas::scaleFor(Vec2 screen) const {
  if (m_desc.scaleMode == CanvasScaleMode::ConstantPixelSize) return m_desc.scaleFactor > 0 ? m_desc.scaleFactor : 1.0f;
  const Vec2 ref = m_desc.referenceResolution;
  if (screen.x <= 0 || screen.y <= 0 || ref.x <= 0 || ref.y <= 0) return 1.0f;
  // Blending on a log scale keeps "half way" meaning the same for wide and tall
  // screens: 2x wider and 2x shorter gives scale 1 at a match of 0.5.
  const float t = clampf(m_desc.matchWidthOrHeight, 0.0f, 1.0f);
  const float logW = std::log2(screen.x / ref.x);
  const float logH = std::log2(screen.y / ref.y);
  return std::exp2(lerpf(logW, logH, t));
}

Rect Canvas::unitsRectFor(Vec2 screen) const {
  const float s = scaleFor(screen);
  return {0, 0, screen.x / s, screen.y / s};
}

void Canvas::onEnable() {
  m_system = world().service<UiSystem>();
  if (m_system) m_system->canvasLive(*this, true);
}

void Canvas::onDisable() {
  if (m_system) m_system->canvasLive(*this, false);
}

}  // namespace engine::ui
