#include "engine/input/input.h"

#include <algorithm>
#include <cctype>

namespace engine::input {
namespace {

constexpr std::string_view kKeyNames[] = {
    "none", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s",
    "t", "u", "v", "w", "x", "y", "z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "space", "escape",
    "return", "tab", "backspace", "left shift", "right shift", "left ctrl", "right ctrl", "up", "down", "left",
    "right", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
static_assert(std::size(kKeyNames) == size_t(Key::Count));

}  // namespace

Key keyFromName(std::string_view name) {
  for (size_t i = 1; i < std::size(kKeyNames); ++i) {
    std::string_view n = kKeyNames[i];
    if (n.size() == name.size() && std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
          return a == std::tolower(static_cast<unsigned char>(b));
        }))
      return Key(i);
  }
  return Key::None;
}

std::string_view keyName(Key key) { return size_t(key) < std::size(kKeyNames) ? kKeyNames[size_t(key)] : "none"; }

// --- VirtualInput ------------------------------------------------------------------

VirtualInput::VirtualInput() {
  m_axes.reserve(16);
  m_buttons.reserve(16);
}

const VirtualInput::Axis* VirtualInput::findAxis(std::string_view name) const {
  for (const Axis& a : m_axes)
    if (a.name == name) return &a;
  return nullptr;
}

const VirtualInput::Button* VirtualInput::findButton(std::string_view name) const {
  for (const Button& b : m_buttons)
    if (b.name == name) return &b;
  return nullptr;
}

VirtualInput::Button& VirtualInput::buttonSlot(std::string_view name) {
  if (const Button* b = findButton(name)) return const_cast<Button&>(*b);
  m_buttons.push_back({std::string(name)});
  return m_buttons.back();
}

float VirtualInput::axis(std::string_view name) const {
  const Axis* a = findAxis(name);
  return a ? a->value : 0.0f;
}

void VirtualInput::setAxis(std::string_view name, float value) {
  value = value == value ? std::clamp(value, -kMaxAxisMagnitude, kMaxAxisMagnitude) : 0.0f;
  if (const Axis* a = findAxis(name)) {
    const_cast<Axis*>(a)->value = value;
    return;
  }
  m_axes.push_back({std::string(name), value});
}

bool VirtualInput::button(std::string_view name) const {
  const Button* b = findButton(name);
  return b && b->held;
}
bool VirtualInput::buttonDown(std::string_view name) const {
  const Button* b = findButton(name);
  return b && b->down;
}
bool VirtualInput::buttonUp(std::string_view name) const {
  const Button* b = findButton(name);
  return b && b->up;
}

void VirtualInput::pressButton(std::string_view name) {
  Button& b = buttonSlot(name);
  if (!b.held) b.down = true;
  b.held = true;
}

void VirtualInput::releaseButton(std::string_view name) {
  Button& b = buttonSlot(name);
  if (b.held) b.up = true;
  b.held = false;
}

void VirtualInput::newFrame() {
  for (Button& b : m_buttons) b.down = b.up = false;
}

void VirtualInput::reset() {
  for (Button& b : m_buttons) b.held = b.down = b.up = false;
  for (Axis& a : m_axes) a.value = 0;
}

// --- Input -------------------------------------------------------------------------

Input::Input() { m_pointers.reserve(10); }

void Input::setKey(Key k, bool held) {
  KeyState& s = m_keys[size_t(k)];
  if (held && !s.held) s.down = true;
  if (!held && s.held) s.up = true;
  s.held = held;
}

void Input::pointerDown(int id, Vec2 position) {
  for (Pointer& p : m_pointers) {
    if (p.id == id) {
      p = {id, position, {0, 0}, PointerPhase::Began};
      return;
    }
  }
  m_pointers.push_back({id, position, {0, 0}, PointerPhase::Began});
}

void Input::pointerMove(int id, Vec2 position) {
  for (Pointer& p : m_pointers) {
    if (p.id == id && p.phase != PointerPhase::Ended) {
      p.delta += position - p.position;
      p.position = position;
      if (p.phase != PointerPhase::Began) p.phase = PointerPhase::Moved;
      return;
    }
  }
}

void Input::pointerUp(int id, Vec2 position) {
  for (Pointer& p : m_pointers) {
    if (p.id == id) {
      p.delta += position - p.position;
      p.position = position;
      p.phase = PointerPhase::Ended;
      return;
    }
  }
}

const Pointer* Input::pointer(int id) const {
  for (const Pointer& p : m_pointers)
    if (p.id == id) return &p;
  return nullptr;
}

void Input::newFrame() {
  for (KeyState& k : m_keys) k.down = k.up = false;
  m_standard.newFrame();
  m_touchPad.newFrame();
  std::erase_if(m_pointers, [](const Pointer& p) { return p.phase == PointerPhase::Ended; });
  for (Pointer& p : m_pointers) {
    p.delta = {0, 0};
    p.phase = PointerPhase::Stationary;
  }
}

void Input::reset() {
  for (KeyState& k : m_keys) k = {};
  m_standard.reset();
  m_touchPad.reset();
  m_pointers.clear();
}

}  // namespace engine::input
