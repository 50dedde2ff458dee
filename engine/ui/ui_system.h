#pragma once
// The UI system: each frame it lays out every live canvas, routes the pointers to
// widgets and, at render time, fills the frame's draw list (canvases in sort order,
// each tree parent first and children in order) and the overlay's list (from the
// behaviours' onGUI). It is also the world's UiSystem service, and the Overlay's
// owner.
//
// Frame stages: pointers are routed in beginFrame, which must run after the
// platform has filled Input for the frame, so the app adds this system after the
// platform's; listeners (clicks, presses, value changes) therefore run before the
// behaviours' physics and frame steps. The lists are filled in render, so add this
// system before the renderer (which reads drawList() and overlay().drawList()).
//
// Pointers: each pointer belongs to the widget it went down on (the nearest
// pointer handler above the front-most raycast target under it) until it comes up,
// so a stick, the look area and a button can each have a finger at once. A pointer
// that goes down on nothing, or on an image that is no handler's, belongs to no one.
//
// Modal panels: a live ModalPanel takes every pointer for what is drawn before it
// (see modal_panel.h); covered() tells whether a widget lies under one.
//
// Buttons that follow a virtual button (ButtonDesc::inputButton) are pressed and
// released right after the pointers, from the standard input's edges of the frame.
//
// The system must outlive the world it is attached to (declare it first): the
// world's destruction still hides and destroys widgets, which talk to it.

#include <string_view>
#include <vector>

#include "engine/scene/object_ref.h"
#include "engine/scene/system.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/estimated_text_metrics.h"
#include "engine/ui/overlay.h"

namespace engine::input {
class Input;
}
namespace engine::scene {
class GameObject;
}

namespace engine::ui {

class Button;
class Canvas;
class UiRect;
class Widget;

class UiSystem : public scene::System {
 public:
  explicit UiSystem(input::Input& input);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  /// Adds the system to the world and registers it and its overlay as services.
  void attach(scene::World& world);

  input::Input& input() const { return m_input; }
  /// Installs the renderer's font measures (null goes back to the estimate). Not owned.
  void setTextMetrics(const TextMetrics* metrics) {
    m_metrics = metrics;
    noteChange();
  }
  const TextMetrics& textMetrics() const { return m_metrics ? *m_metrics : m_estimate; }

  /// The canvases of the last render, in drawing order. A frame in which nothing the
  /// drawing reads changed keeps the last one (see noteChange).
  const DrawList& drawList() const { return m_drawList; }
  /// Called by the setters of everything the drawing reads that is not the world's
  /// hierarchy (rectangles, images, labels, canvases): the next render lays out again.
  void noteChange() { ++m_changes; }
  Overlay& overlay() { return m_overlay; }
  const Overlay& overlay() const { return m_overlay; }

  /// Clicks the first live, interactable button on an object of that name, as
  /// Button::click. @return false, with a log line, when there is none.
  bool clickByName(std::string_view name);
  /// Press and release of a hold button by object name, as Button::press/release.
  bool pressByName(std::string_view name);
  bool releaseByName(std::string_view name);
  /// The first live button on an object of that name, or null.
  Button* findButton(std::string_view name) const;

  /// Lays out every live canvas now (the system does this itself each frame).
  void layout();
  /// The widget that a pointer at `position` (screen pixels) would go to, or null.
  Widget* pointerTarget(Vec2 position);
  /// The widget that owns pointer `id`, or null.
  Widget* pointerOwner(int id) const;
  /// A live modal panel is drawn after `widget`, which is not inside it: the widget
  /// is out of reach of pointers, keys and clicks. False while no modal is live.
  bool covered(const Widget& widget);
  bool anyModal() const { return !m_modals.empty(); }

  // scene::System
  void beginFrame(scene::World& world) override;
  void render(scene::World& world) override;
  void sceneUnloaded(scene::World& world) override;

  // Used by Canvas and UiRect.
  void canvasLive(Canvas& canvas, bool live);
  void registerRect(UiRect& rect);
  void unregisterRect(UiRect& rect);
  /// Used by Button: a live button that follows a virtual button.
  void followInput(Button& button, bool live);
  /// Used by ModalPanel.
  void modalLive(Widget& modal, bool live);

  static constexpr int kMaxPointers = 10;

 private:
  struct HitTarget {
    Rect rect;
    scene::GameObject* object = nullptr;
    Widget* handler = nullptr;  ///< nearest pointer handler at or above the object
  };
  struct PointerSlot {
    int id = 0;
    scene::ComponentRef<Widget> owner;
    bool used = false;
  };

  void layoutAndCollect(bool collectHits, DrawList* draw);
  void visit(scene::GameObject& object, const Rect& parentUnits, float scale, float screenHeight, Widget* handler,
             bool isRoot, bool collectHits, DrawList* draw);
  UiRect* rectOf(const scene::GameObject& object) const;
  void sortCanvases();
  void routePointers();
  void pressFollowers();
  void letGoOfCoveredPointers();
  /// Drawing order: a before b (a tree parent before its children).
  bool drawnBefore(const scene::GameObject& a, const scene::GameObject& b);
  int canvasRank(const scene::GameObject& object);
  PointerSlot* slotFor(int id);
  Widget* hitAt(Vec2 position) const;

  input::Input& m_input;
  scene::World* m_world = nullptr;
  const TextMetrics* m_metrics = nullptr;
  EstimatedTextMetrics m_estimate;
  std::vector<Canvas*> m_canvases;  // live, in the order they went live
  std::vector<Canvas*> m_sorted;    // drawing order of the current pass
  std::vector<UiRect*> m_rects;     // by object slot index
  std::vector<HitTarget> m_hits;    // drawing order; pointers try the last first
  std::vector<Button*> m_followers;  // live buttons with an input button; null gaps while pressing
  int m_pressingFollowers = 0;
  std::vector<Widget*> m_modals;  // live modal panels
  Vec2 m_laidOutFor{-1, -1};  // the screen size of the last layout
  // What the draw list was made from: nothing else changes it.
  struct DrawnFrom {
    const scene::World* world = nullptr;
    uint64_t hierarchy = 0;
    uint64_t changes = 0;
    Vec2 screen{-1, -1};
    bool operator==(const DrawnFrom&) const = default;
  };
  uint64_t m_changes = 0;
  DrawnFrom m_drawnFrom;
  PointerSlot m_pointers[kMaxPointers];
  DrawList m_drawList;
  Overlay m_overlay;
};

}  // namespace engine::ui
