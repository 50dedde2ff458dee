/*
 * Assembles menu screens from nested UI objects. The larger pieces are made of the smaller ones:
 * group places a rectangle, panel adds an image to it, and buttons, sliders, toggles and windows
 * are panels or groups with further parts below. Visible words go through text, which ties a label
 * to a table id. Controls read their height from the rectangle's sizeDelta, so they need one with
 * a fixed size, as at() gives, rather than a stretched one.
 */
#include "content/prefabs/menu_kit.h"

#include <algorithm>

#include "content/texts/texts.h"
#include "engine/scene/scene.h"

namespace content::menu {

using engine::scene::GameObject;
using namespace engine::ui;

// With both anchors on one point, sizeDelta is the plain size and position is the offset of the
// centre: anchor {1, 1} with {-100, -50} lies 100 left of and 50 below the parent's top right
// corner.
UiRectDesc at(Vec2 anchor, Vec2 position, Vec2 size) {
  return {.anchorMin = anchor, .anchorMax = anchor, .pivot = {0.5f, 0.5f}, .anchoredPosition = position, .sizeDelta = size};
}

// Between spread anchors sizeDelta is added to the spanned size, so the inset counts twice and
// negative: {12, 0} gives {-24, 0}, 12 units off the left and the right.
UiRectDesc stretch(Vec2 min, Vec2 max, Vec2 inset) {
  return {.anchorMin = min, .anchorMax = max, .pivot = {0.5f, 0.5f}, .anchoredPosition = {0, 0}, .sizeDelta = -2.0f * inset};
}

GameObject& Kit::canvas(const char* name, int sortOrder) {
  GameObject& o = m_world.createObject(name);
  o.setLayer(5);  // "UI"
  o.addComponent<Canvas>(CanvasDesc{.referenceResolution = {1920, 1080}, .matchWidthOrHeight = 0.5f, .sortOrder = sortOrder});
  return o;
}

GameObject& Kit::group(const char* name, GameObject& parent, UiRectDesc rect) {
  GameObject& o = m_world.createObject(name, &parent.transform());
  o.addComponent<UiRect>(rect);
  return o;
}

// Pass blocks = false for parts inside a control, so they don't take the pointer from the
// control's own image.
GameObject& Kit::panel(const char* name, GameObject& parent, UiRectDesc rect, Vec4 color, float radius, bool blocks) {
  GameObject& o = group(name, parent, rect);
  o.addComponent<Image>(ImageDesc{.color = color, .cornerRadius = radius, .raycastTarget = blocks});
  return o;
}

Label& Kit::label(const char* name, GameObject& parent, UiRectDesc rect, std::string text, float size, TextAnchor align,
                  Vec4 color) {
  GameObject& o = group(name, parent, rect);
  return o.addComponent<Label>(LabelDesc{.text = std::move(text), .fontSize = size, .color = color, .alignment = align});
}

// The label is made empty and then handed to the text table by its object, so the table supplies
// the words.
Label& Kit::text(const char* name, GameObject& parent, UiRectDesc rect, std::string_view id, float size, TextAnchor align,
                 Vec4 color) {
  Label& l = label(name, parent, rect, {}, size, align, color);
  texts::localize(l.gameObject(), id);
  return l;
}

Button& Kit::button(const char* name, GameObject& parent, UiRectDesc rect, std::string_view id, Vec4 color, float textSize) {
  // Corners grow with the height up to 120: a height of 100 gives 22, anything from 120 up stays
  // at 26.4.
  GameObject& o = panel(name, parent, rect, color, std::min(rect.sizeDelta.y, 120.0f) * 0.22f);
  Button& b = o.addComponent<Button>();
  text("Caption", o, stretch({0, 0}, {1, 1}, {12, 0}), id, textSize);
  return b;
}

Slider& Kit::slider(const char* name, GameObject& parent, UiRectDesc rect, SliderDesc desc) {
  const float h = rect.sizeDelta.y;
  GameObject& o = panel(name, parent, rect, {0.15f, 0.16f, 0.2f, 0.95f}, h * 0.5f);
  Slider& s = o.addComponent<Slider>(desc);
  GameObject& fill = panel("Fill", o, stretch(), kAccent, h * 0.5f, false);
  s.setFillRect(fill.getComponent<UiRect>());
  // The handle is a circle wider than the track: for h = 20 it is 36 across with a radius of 18.
  GameObject& knob = panel("Handle", o, at(kCentre, {0, 0}, {h * 1.8f, h * 1.8f}), {0.92f, 0.9f, 0.84f, 1}, h * 0.9f, false);
  s.setHandleRect(knob.getComponent<UiRect>());
  return s;
}

Toggle& Kit::toggle(const char* name, GameObject& parent, UiRectDesc rect, std::string_view id) {
  GameObject& o = group(name, parent, rect);
  // The whole row takes the pointer: box and caption alike.
  o.addComponent<Image>(ImageDesc{.color = {0, 0, 0, 0}, .raycastTarget = true});
  Toggle& t = o.addComponent<Toggle>();
  const float box = rect.sizeDelta.y;
  GameObject& frame = panel("Box", o, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f}, .anchoredPosition = {0, 0}, .sizeDelta = {box, box}},
                            kButton, 12, false);
  // The mark is inset by 14 on each side, so a row 60 high shows one of 32; a row of 28 or less
  // leaves none.
  GameObject& check = panel("Check", frame, stretch({0, 0}, {1, 1}, {14, 14}), kAccent, 6, false);
  t.setGraphic(&check);
  // The caption starts 24 past the square box and gives up the same width: in a row of 500 x 60 it
  // begins at 84 and is 416 wide.
  text("Caption", o, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0, 0.5f}, .anchoredPosition = {box + 24, 0}, .sizeDelta = {-box - 24, 0}},
       id, 42, TextAnchor::MiddleLeft);
  return t;
}

// Show or hide the returned backdrop, which carries the panel with it, and put contents under
// *body. That pointer is written without a check, so it must not be null. The title ends 108 below
// the panel's top edge (28 + 80); contents should start lower.
GameObject& Kit::window(const char* name, GameObject& parent, std::string_view titleId, Vec2 size, GameObject** body) {
  GameObject& w = panel(name, parent, stretch(), {0, 0, 0, 0.7f});
  GameObject& p = panel("Panel", w, at(kCentre, {0, 0}, size), kPanel, 28);
  text("Title", p, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .anchoredPosition = {0, -28}, .sizeDelta = {-80, 80}},
       titleId, 62, TextAnchor::MiddleCenter, kAccent);
  *body = &p;
  return w;
}

}  // namespace content::menu
