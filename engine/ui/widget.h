#pragma once
// The base of every widget component (image, label, button, slider, toggle, stick,
// look area). A widget lives on an object with a UiRect (one is added when missing)
// and is drawn and reached by pointers while it is live: enabled, on an object that
// is active in the hierarchy, below a live canvas.

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/draw_list.h"

namespace engine::input {
class Input;
}

namespace engine::ui {

class UiRect;
class UiSystem;

/// What a widget is told about a pointer (a finger, or the mouse as pointer 0).
struct PointerEvent {
  int id = 0;
  Vec2 position{0};  ///< screen pixels, origin top-left
  Vec2 delta{0};     ///< movement in this frame, pixels
  /// On release: the pointer came up over the widget that took it (nothing else in
  /// front of it), which makes a press and release a click.
  bool inside = false;
};

/// Everything a widget needs to add itself to the frame's draw list.
struct DrawContext {
  DrawList& list;
  const TextMetrics& metrics;
  Rect rect;        ///< the widget's rectangle, screen pixels
  float scale = 1;  ///< pixels per canvas unit
};

class Widget : public scene::Component {
 public:
  /// The rectangle on this widget's object (null only before it woke).
  UiRect* uiRect() const { return m_rect; }
  /// Screen pixels as of the last layout pass.
  Rect screenRect() const;
  /// The UI system of the world (null when the app installed none).
  UiSystem* system() const { return m_system; }

  // Called by the UI system.
  virtual void draw(DrawContext& ctx) const { (void)ctx; }
  /// Blocks pointers and makes them reach the nearest pointer handler above it.
  virtual bool isRaycastTarget() const { return handlesPointer(); }
  /// Blocks pointers anywhere on the screen for everything drawn before it (a modal).
  virtual bool blocksEverythingBehind() const { return false; }
  /// Takes pointers that went down on it or on raycast targets below it.
  virtual bool handlesPointer() const { return false; }
  virtual void pointerDown(const PointerEvent& e) { (void)e; }
  /// Every frame while the pointer is held, moved or not.
  virtual void pointerMove(const PointerEvent& e) { (void)e; }
  /// The pointer came up (or was lost: inside is then false).
  virtual void pointerUp(const PointerEvent& e) { (void)e; }

 protected:
  Widget() = default;
  /// Subclasses that override these call the base first.
  void awake() override;
  void onDestroy() override;
  input::Input* input() const;
  /// Tells the UI system its last drawing is out of date (a setter of what draw reads).
  void changed() const;
  template <class T>
  void setDrawn(T& field, const T& value) {
    if (!(field == value)) changed();
    field = value;
  }

 private:
  UiRect* m_rect = nullptr;
  UiSystem* m_system = nullptr;
};

}  // namespace engine::ui
