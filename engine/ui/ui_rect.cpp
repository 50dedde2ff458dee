/*
 * Resolves a rectangle from its anchors by walking up the parents to the root canvas, then placing
 * each level inside the one above on the way back. Setters and widget links report changes to the
 * UI system, which redraws only when something changed. The system pointer is set in awake and
 * cleared in onDestroy; outside that span changes go unreported and root canvas lookups that need
 * it fail.
 */
#include "engine/ui/ui_rect.h"

#include "engine/core/check.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {

// A canvas below another canvas is laid out like an ordinary object, so only the topmost one takes
// its size from the screen.
bool isRootCanvas(const scene::GameObject& object) {
  if (!object.getComponent<Canvas>()) return false;
  for (const scene::Transform* t = object.transform().parent(); t; t = t->parent())
    if (t->gameObject().getComponent<Canvas>()) return false;
  return true;
}

}  // namespace

// The pivot is placed first and the corner follows from it. In a 200 by 100 parent at the origin,
// anchors (0, 0) to (1, 1), a centred pivot, no offset and sizeDelta (-20, -10) give size (180,
// 90), pivot (100, 50) and corner (10, 5).
Rect UiRect::placeIn(const Rect& parent) const {
  const Vec2 origin{parent.x, parent.y};
  const Vec2 size{parent.width, parent.height};
  const Vec2 a0 = origin + size * m_desc.anchorMin;
  const Vec2 a1 = origin + size * m_desc.anchorMax;
  const Vec2 mySize = (a1 - a0) + m_desc.sizeDelta;
  const Vec2 pivotAt = a0 + (a1 - a0) * m_desc.pivot + m_desc.anchoredPosition;
  const Vec2 min = pivotAt - mySize * m_desc.pivot;
  return {min.x, min.y, mySize.x, mySize.y};
}

bool UiRect::computeUnits(Rect& out, float& scale, float& screenHeight) const {
  const scene::GameObject& self = gameObject();
  // The root canvas covers the screen, so this rectangle's own anchors and size are ignored.
  if (isRootCanvas(self)) {
    if (!m_system) return false;
    const Vec2 screen = m_system->input().screenSize();
    const Canvas& canvas = *self.getComponent<Canvas>();
    out = canvas.unitsRectFor(screen);
    scale = canvas.scaleFor(screen);
    screenHeight = screen.y;
    return true;
  }
  // The nearest parent with a rectangle (or the root canvas) gives the frame.
  for (const scene::Transform* t = self.transform().parent(); t; t = t->parent()) {
    const scene::GameObject& p = t->gameObject();
    const UiRect* pr = p.getComponent<UiRect>();
    Rect parentUnits;
    if (pr) {
      // The recursion also fills scale and screenHeight, which come from the root canvas and pass
      // down unchanged.
      if (!pr->computeUnits(parentUnits, scale, screenHeight)) return false;
    } else if (isRootCanvas(p)) {
      if (!m_system) return false;
      const Vec2 screen = m_system->input().screenSize();
      const Canvas& canvas = *p.getComponent<Canvas>();
      parentUnits = canvas.unitsRectFor(screen);
      scale = canvas.scaleFor(screen);
      screenHeight = screen.y;
    } else {
      continue;
    }
    out = placeIn(parentUnits);
    return true;
  }
  return false;
}

// Works on local values and leaves the stored layout untouched, so screenRect() still reports the
// last pass.
Rect UiRect::computeScreenRect() const {
  Rect units;
  float scale = 1, screenHeight = 0;
  if (!computeUnits(units, scale, screenHeight)) return {};
  return toScreen(units, scale, screenHeight);
}

void UiRect::setDesc(const UiRectDesc& desc) {
  m_desc = desc;
  changed();
}

void UiRect::changed() const {
  if (m_system) m_system->noteChange();
}

void UiRect::awake() {
  m_system = world().service<UiSystem>();
  if (m_system) m_system->registerRect(*this);
}

void UiRect::onDestroy() {
  if (m_system) m_system->unregisterRect(*this);
  m_system = nullptr;
}

void UiRect::linkWidget(Widget* w) {
  changed();
  for (int i = 0; i < m_widgetCount; ++i)
    if (m_widgets[i] == w) return;
  // The table is fixed at kMaxWidgets; a further widget is not linked, so the layout pass neither
  // draws it nor offers it pointers.
  if (!ENGINE_CHECK(m_widgetCount < kMaxWidgets)) return;
  m_widgets[m_widgetCount++] = w;
}

void UiRect::unlinkWidget(Widget* w) {
  changed();
  for (int i = 0; i < m_widgetCount; ++i) {
    if (m_widgets[i] != w) continue;
    // Shifting down keeps the waking order, which decides what draws first and which widget takes
    // the pointer.
    for (int j = i + 1; j < m_widgetCount; ++j) m_widgets[j - 1] = m_widgets[j];
    m_widgets[--m_widgetCount] = nullptr;
    return;
  }
}

}  // namespace engine::ui
