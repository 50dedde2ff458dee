#pragma once
// Building blocks of the screens outside a level (splash, menu, loading, extras):
// panels, labels that take their ten texts from the text table, buttons with a
// caption, sliders and switches, all on objects below a parent, laid out on a
// 1920 x 1080 landscape canvas.

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/ui/ui.h"

namespace engine::scene {
class GameObject;
class World;
}  // namespace engine::scene

namespace content::menu {

using engine::Vec2;
using engine::Vec4;

// The look of the menus: deep blue-black panels, warm light text, an amber accent.
inline constexpr Vec4 kBackdrop{0.01f, 0.01f, 0.03f, 0.62f};
inline constexpr Vec4 kPanel{0.07f, 0.08f, 0.11f, 0.97f};
inline constexpr Vec4 kButton{0.20f, 0.24f, 0.32f, 1.0f};
inline constexpr Vec4 kButtonStrong{0.74f, 0.46f, 0.16f, 1.0f};
inline constexpr Vec4 kText{0.95f, 0.92f, 0.85f, 1.0f};
inline constexpr Vec4 kDimText{0.70f, 0.69f, 0.66f, 1.0f};
inline constexpr Vec4 kAccent{0.98f, 0.78f, 0.30f, 1.0f};

inline constexpr Vec2 kCentre{0.5f, 0.5f};

engine::ui::UiRectDesc at(Vec2 anchor, Vec2 position, Vec2 size);
engine::ui::UiRectDesc stretch(Vec2 min = {0, 0}, Vec2 max = {1, 1}, Vec2 inset = {0, 0});

class Kit {
 public:
  explicit Kit(engine::scene::World& world) : m_world(world) {}

  /// A canvas root at the landscape reference size.
  engine::scene::GameObject& canvas(const char* name, int sortOrder = 0);
  engine::scene::GameObject& group(const char* name, engine::scene::GameObject& parent,
                                   engine::ui::UiRectDesc rect = stretch());
  engine::scene::GameObject& panel(const char* name, engine::scene::GameObject& parent, engine::ui::UiRectDesc rect,
                                   Vec4 color, float radius = 0, bool blocks = true);
  /// A label of fixed text (a number, the game's name, a language's own name).
  engine::ui::Label& label(const char* name, engine::scene::GameObject& parent, engine::ui::UiRectDesc rect,
                           std::string text, float size,
                           engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleCenter, Vec4 color = kText);
  /// A label whose ten texts come from the table entry `id`.
  engine::ui::Label& text(const char* name, engine::scene::GameObject& parent, engine::ui::UiRectDesc rect,
                          std::string_view id, float size,
                          engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleCenter, Vec4 color = kText);
  /// A rectangular button; its first child is its caption (the text `id`).
  engine::ui::Button& button(const char* name, engine::scene::GameObject& parent, engine::ui::UiRectDesc rect,
                             std::string_view id, Vec4 color = kButton, float textSize = 46);
  /// A draggable slider with a track, a fill and a handle.
  engine::ui::Slider& slider(const char* name, engine::scene::GameObject& parent, engine::ui::UiRectDesc rect,
                             engine::ui::SliderDesc desc);
  /// A switch: a box with a check mark, and its caption (the text `id`) to the right.
  engine::ui::Toggle& toggle(const char* name, engine::scene::GameObject& parent, engine::ui::UiRectDesc rect,
                             std::string_view id);
  /// A modal window: a dim backdrop over the whole screen that takes every pointer,
  /// and a panel in its middle with a title (the text `id`). @return the backdrop.
  engine::scene::GameObject& window(const char* name, engine::scene::GameObject& parent, std::string_view titleId,
                                    Vec2 size, engine::scene::GameObject** body);
  engine::scene::World& world() { return m_world; }

 private:
  engine::scene::World& m_world;
};

}  // namespace content::menu
