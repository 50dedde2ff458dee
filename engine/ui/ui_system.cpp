#include "engine/ui/ui_system.h"

#include <algorithm>
#include <string>

#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widget.h"

namespace engine::ui {

UiSystem::UiSystem(input::Input& input) : m_input(input) {
  m_canvases.reserve(16);
  m_sorted.reserve(16);
  m_rects.reserve(256);
  m_hits.reserve(128);
  m_followers.reserve(32);
  m_modals.reserve(8);
}

UiSystem::~UiSystem() {
  // A world that outlives us must not call back into freed memory.
  for (Canvas* c : m_canvases) c->m_system = nullptr;
  for (UiRect* r : m_rects)
    if (r) r->m_system = nullptr;
}

void UiSystem::attach(scene::World& world) {
  m_world = &world;
  world.addSystem(this);
  world.setService<UiSystem>(this);
  world.setService<Overlay>(&m_overlay);
}

// --- registration --------------------------------------------------------------------

void UiSystem::canvasLive(Canvas& canvas, bool live) {
  noteChange();
  auto it = std::find(m_canvases.begin(), m_canvases.end(), &canvas);
  if (live && it == m_canvases.end()) m_canvases.push_back(&canvas);
  if (!live && it != m_canvases.end()) m_canvases.erase(it);
}

void UiSystem::registerRect(UiRect& rect) {
  noteChange();
  const uint32_t index = rect.gameObject().id().index;
  if (index >= m_rects.size()) m_rects.resize(size_t(index) + 1, nullptr);
  // A second rectangle on one object is a content bug; the first one stays.
  if (!ENGINE_CHECK(m_rects[index] == nullptr || m_rects[index] == &rect)) return;
  m_rects[index] = &rect;
}

void UiSystem::unregisterRect(UiRect& rect) {
  noteChange();
  const uint32_t index = rect.gameObject().id().index;
  if (index < m_rects.size() && m_rects[index] == &rect) m_rects[index] = nullptr;
}

void UiSystem::followInput(Button& button, bool live) {
  auto it = std::find(m_followers.begin(), m_followers.end(), &button);
  if (live && it == m_followers.end()) m_followers.push_back(&button);
  if (live || it == m_followers.end()) return;
  // While the followers are being pressed, a listener may hide one: leave a gap.
  if (m_pressingFollowers > 0) *it = nullptr;
  else m_followers.erase(it);
}

void UiSystem::modalLive(Widget& modal, bool live) {
  auto it = std::find(m_modals.begin(), m_modals.end(), &modal);
  if (live && it == m_modals.end()) m_modals.push_back(&modal);
  if (!live && it != m_modals.end()) m_modals.erase(it);
}

UiRect* UiSystem::rectOf(const scene::GameObject& object) const {
  const uint32_t index = object.id().index;
  return index < m_rects.size() ? m_rects[index] : nullptr;
}

// --- layout --------------------------------------------------------------------------

void UiSystem::sortCanvases() {
  m_sorted.clear();
  for (Canvas* c : m_canvases) {
    bool nested = false;
    for (const scene::Transform* t = c->transform().parent(); t && !nested; t = t->parent())
      nested = t->gameObject().getComponent<Canvas>() != nullptr;
    if (!nested) m_sorted.push_back(c);
  }
  // Insertion sort: stable, in place, and the list is a handful long.
  for (size_t i = 1; i < m_sorted.size(); ++i)
    for (size_t j = i; j > 0 && m_sorted[j - 1]->sortOrder() > m_sorted[j]->sortOrder(); --j)
      std::swap(m_sorted[j - 1], m_sorted[j]);
}

void UiSystem::layoutAndCollect(bool collectHits, DrawList* draw) {
  if (collectHits) m_hits.clear();
  sortCanvases();
  const Vec2 screen = m_input.screenSize();
  m_laidOutFor = screen;
  if (screen.x <= 0 || screen.y <= 0) return;
  for (Canvas* c : m_sorted) {
    const float scale = c->scaleFor(screen);
    const Rect units = c->unitsRectFor(screen);
    visit(c->gameObject(), units, scale, screen.y, nullptr, true, collectHits, draw);
  }
}

void UiSystem::visit(scene::GameObject& object, const Rect& parentUnits, float scale, float screenHeight,
                     Widget* handler, bool isRoot, bool collectHits, DrawList* draw) {
  Rect units = parentUnits;
  if (UiRect* r = rectOf(object)) {
    // The canvas's own rectangle is the whole screen, whatever its settings say.
    if (!isRoot) units = r->placeIn(parentUnits);
    r->m_units = units;
    r->m_screen = toScreen(units, scale, screenHeight);
    r->m_scale = scale;
    bool target = false, ownHandler = false, modal = false;
    for (int i = 0; i < r->m_widgetCount; ++i) {
      Widget* w = r->m_widgets[i];
      if (!w->isActiveAndEnabled()) continue;
      modal = modal || w->blocksEverythingBehind();
      if (!ownHandler && w->handlesPointer()) {
        handler = w;
        ownHandler = true;
      }
      target = target || w->isRaycastTarget();
      if (draw) {
        DrawContext ctx{*draw, textMetrics(), r->m_screen, scale};
        w->draw(ctx);
      }
    }
    // A modal's hit covers the whole screen and belongs to no one: whatever was
    // drawn before it is out of reach; its children, pushed after it, are in front.
    constexpr float kEverywhere = 1e9f;
    if (collectHits && modal) m_hits.push_back({{-kEverywhere, -kEverywhere, 2 * kEverywhere, 2 * kEverywhere}, &object, nullptr});
    else if (collectHits && target) m_hits.push_back({r->m_screen, &object, handler});
  }
  for (scene::Transform* child : object.transform().children()) {
    scene::GameObject& c = child->gameObject();
    if (c.activeSelf()) visit(c, units, scale, screenHeight, handler, false, collectHits, draw);
  }
}

void UiSystem::layout() { layoutAndCollect(false, nullptr); }

// --- pointers ------------------------------------------------------------------------

Widget* UiSystem::hitAt(Vec2 position) const {
  for (size_t i = m_hits.size(); i-- > 0;) {
    const HitTarget& h = m_hits[i];
    if (!h.rect.contains(position)) continue;
    // A listener earlier in this frame may have hidden it.
    if (!h.object->activeInHierarchy()) continue;
    return h.handler && h.handler->isActiveAndEnabled() ? h.handler : nullptr;
  }
  return nullptr;
}

Widget* UiSystem::pointerTarget(Vec2 position) {
  layoutAndCollect(true, nullptr);
  Widget* w = hitAt(position);
  m_hits.clear();
  return w;
}

Widget* UiSystem::pointerOwner(int id) const {
  for (const PointerSlot& s : m_pointers)
    if (s.used && s.id == id) return s.owner.get();
  return nullptr;
}

int UiSystem::canvasRank(const scene::GameObject& object) {
  // The top-most canvas above the object draws it (nested canvases draw with it).
  const scene::GameObject* root = nullptr;
  for (const scene::Transform* t = &object.transform(); t; t = t->parent())
    if (t->gameObject().getComponent<Canvas>()) root = &t->gameObject();
  for (size_t i = 0; i < m_sorted.size(); ++i)
    if (&m_sorted[i]->gameObject() == root) return int(i);
  return -1;
}

bool UiSystem::drawnBefore(const scene::GameObject& a, const scene::GameObject& b) {
  const int ra = canvasRank(a), rb = canvasRank(b);
  if (ra != rb) return ra < rb;
  // One canvas: compare the paths from the root, depth first.
  constexpr int kMaxDepth = 64;
  const scene::Transform* pa[kMaxDepth];
  const scene::Transform* pb[kMaxDepth];
  int na = 0, nb = 0;
  for (const scene::Transform* t = &a.transform(); t && na < kMaxDepth; t = t->parent()) pa[na++] = t;
  for (const scene::Transform* t = &b.transform(); t && nb < kMaxDepth; t = t->parent()) pb[nb++] = t;
  // Walk down from the common root while the paths agree.
  int i = na - 1, j = nb - 1;
  while (i >= 0 && j >= 0 && pa[i] == pb[j]) --i, --j;
  if (i < 0) return true;   // a is b or an ancestor of b
  if (j < 0) return false;  // b is an ancestor of a
  return pa[i]->siblingIndex() < pb[j]->siblingIndex();
}

bool UiSystem::covered(const Widget& widget) {
  if (m_modals.empty()) return false;
  sortCanvases();
  const scene::GameObject& w = widget.gameObject();
  for (Widget* modal : m_modals) {
    const scene::GameObject& m = modal->gameObject();
    bool inside = false;
    for (const scene::Transform* t = &w.transform(); t && !inside; t = t->parent()) inside = t == &m.transform();
    if (!inside && drawnBefore(w, m)) return true;
  }
  return false;
}

void UiSystem::letGoOfCoveredPointers() {
  if (m_modals.empty()) return;
  for (PointerSlot& s : m_pointers) {
    Widget* w = s.used ? s.owner.get() : nullptr;
    if (!w || !covered(*w)) continue;
    // The finger stays down but belongs to no one until it comes up.
    s.owner.reset();
    if (w->isActiveAndEnabled()) {
      PointerEvent e;
      e.id = s.id;
      if (const input::Pointer* p = m_input.pointer(s.id)) e.position = p->position;
      w->pointerUp(e);
    }
  }
}

UiSystem::PointerSlot* UiSystem::slotFor(int id) {
  for (PointerSlot& s : m_pointers)
    if (s.used && s.id == id) return &s;
  return nullptr;
}

void UiSystem::routePointers() {
  // Pointers that vanished without coming up (input reset, focus lost) end outside.
  for (PointerSlot& s : m_pointers) {
    if (!s.used) continue;
    if (const input::Pointer* p = m_input.pointer(s.id)) {
      if (p->phase != input::PointerPhase::Began) continue;
      // Went down again with no release seen: end the old press first.
    }
    if (Widget* w = s.owner.get(); w && w->isActiveAndEnabled()) {
      PointerEvent e;
      e.id = s.id;
      e.position = m_input.pointer(s.id) ? m_input.pointer(s.id)->position : Vec2(0);
      w->pointerUp(e);
    }
    s = {};
  }

  const auto& pointers = m_input.pointers();
  for (size_t i = 0; i < pointers.size(); ++i) {
    const input::Pointer p = pointers[i];
    PointerEvent e{p.id, p.position, p.delta, false};
    PointerSlot* slot = slotFor(p.id);
    if (!slot) {
      // Only a pointer that went down this frame (or went down and up within it)
      // starts a press; one held since before the UI looked belongs to no one.
      if (p.phase != input::PointerPhase::Began && p.phase != input::PointerPhase::Ended) continue;
      for (PointerSlot& s : m_pointers)
        if (!s.used) {
          slot = &s;
          break;
        }
      if (!slot) continue;
      Widget* target = hitAt(p.position);
      slot->used = true;
      slot->id = p.id;
      slot->owner = target;
      if (target) target->pointerDown(e);
      if (p.phase == input::PointerPhase::Began) continue;
    }
    Widget* owner = slot->owner.get();
    const bool live = owner && owner->isActiveAndEnabled();
    if (p.phase == input::PointerPhase::Ended) {
      if (live) {
        e.inside = hitAt(p.position) == owner;
        owner->pointerUp(e);
      }
      *slot = {};
    } else if (live) {
      owner->pointerMove(e);
    }
  }
}

void UiSystem::pressFollowers() {
  const input::VirtualInput& in = m_input.standard();
  ++m_pressingFollowers;
  // Only the buttons live when the pass began: a button that a click shows (the
  // window's close button under the key that opened it) waits for the next edge.
  const size_t count = m_followers.size();
  for (size_t i = 0; i < count; ++i) {
    Button* b = m_followers[i];
    if (b && in.buttonDown(b->inputButton())) b->press();
    b = m_followers[i];  // the press listeners may have hidden it
    if (b && in.buttonUp(b->inputButton())) b->release();
  }
  --m_pressingFollowers;
  std::erase(m_followers, nullptr);
}

// --- frame stages --------------------------------------------------------------------

void UiSystem::beginFrame(scene::World& world) {
  m_world = &world;
  // Hit rectangles are only needed to route pointers. A frame with none down, held or
  // just lifted lays nothing out here: every rectangle keeps the place the last
  // frame's drawing gave it (on the same screen), and the drawing lays it out again.
  bool anyPressed = false;
  for (const PointerSlot& s : m_pointers) anyPressed = anyPressed || s.used;
  if (anyPressed || !m_input.pointers().empty() || m_input.screenSize() != m_laidOutFor) {
    layoutAndCollect(true, nullptr);
    letGoOfCoveredPointers();
    routePointers();
    m_hits.clear();  // points at objects that may be gone by the next frame
  }
  // Keys press their buttons whether or not a finger is down.
  pressFollowers();
}

void UiSystem::render(scene::World& world) {
  // The HUD is the same frame after frame: lay it out only when something it draws
  // changed (every rectangle keeps the place the last layout gave it).
  const DrawnFrom now{&world, world.hierarchyChanges(), m_changes, m_input.screenSize()};
  if (!(now == m_drawnFrom)) {
    m_drawList.clear();
    layoutAndCollect(false, &m_drawList);
    m_drawnFrom = now;
  }
  m_overlay.begin(textMetrics());
  world.drawGUI();
  m_overlay.end();
}

void UiSystem::sceneUnloaded(scene::World&) {
  for (PointerSlot& s : m_pointers) s = {};
  std::erase(m_followers, nullptr);
}

// --- scripts -------------------------------------------------------------------------

Button* UiSystem::findButton(std::string_view name) const {
  if (!m_world) return nullptr;
  for (scene::GameObject* o : m_world->objects()) {
    if (!o || o->name() != name) continue;
    if (Button* b = o->getComponent<Button>(); b && b->isActiveAndEnabled()) return b;
  }
  return nullptr;
}

bool UiSystem::clickByName(std::string_view name) {
  if (!m_world) return false;
  for (scene::GameObject* o : m_world->objects()) {
    if (!o || o->name() != name) continue;
    if (Button* b = o->getComponent<Button>(); b && b->click()) return true;
  }
  core::logWarning("ui.no_button", "no live interactable button named \"%.*s\" to click (or a window covers it)",
                   int(name.size()), name.data());
  return false;
}

bool UiSystem::pressByName(std::string_view name) {
  if (!m_world) return false;
  for (scene::GameObject* o : m_world->objects()) {
    if (!o || o->name() != name) continue;
    if (Button* b = o->getComponent<Button>(); b && b->press()) return true;
  }
  core::logWarning("ui.no_button", "no live interactable button named \"%.*s\" to press (or a window covers it)",
                   int(name.size()), name.data());
  return false;
}

bool UiSystem::releaseByName(std::string_view name) {
  if (!m_world) return false;
  for (scene::GameObject* o : m_world->objects()) {
    if (!o || o->name() != name) continue;
    if (Button* b = o->getComponent<Button>(); b && b->release()) return true;
  }
  core::logWarning("ui.no_button", "no pressed button named \"%.*s\" to release", int(name.size()), name.data());
  return false;
}

}  // namespace engine::ui
