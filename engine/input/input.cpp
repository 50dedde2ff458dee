/*
 * Keeps held state and one-frame edges for keys and virtual buttons, tracks pointers by id, and
 * lets bindings drive virtual axes and buttons from keys. Held state lasts across frames, while
 * edges last until newFrame() clears them, so a frame runs as newFrame(), the event calls,
 * applyBindings() through beginFrame(), then the readers. A binding remembers whether it is acting
 * on its target and lets go only if it is.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cctype>

namespace engine::input {
namespace {

// The index of a name is the value of its Key, so the order must match the enum. Names stay lower
// case because keyFromName() lowers only the caller's text.
constexpr std::string_view kKeyNames[] = {
    "none", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s",
    "t", "u", "v", "w", "x", "y", "z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "space", "escape",
    "return", "tab", "backspace", "left shift", "right shift", "left ctrl", "right ctrl", "up", "down", "left",
    "right", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12", "pause"};
// This catches a missing or extra name, but not two that are swapped.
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
  m_edged.reserve(16);
}

const uint32_t* VirtualInput::find(const NameIndex& index, std::string_view name) {
  auto it = index.find(name);
  return it == index.end() ? nullptr : &it->second;
}

// The reference points into m_buttons, so it holds only until another new name makes the vector
// grow.
VirtualInput::Button& VirtualInput::buttonSlot(std::string_view name) {
  if (const uint32_t* i = find(m_buttonIndex, name)) return m_buttons[*i];
  // The size before the append is the index the new button will get, so the name is entered first.
  m_buttonIndex.emplace(std::string(name), uint32_t(m_buttons.size()));
  return m_buttons.emplace_back();
}

float VirtualInput::axis(std::string_view name) const {
  const uint32_t* i = find(m_axisIndex, name);
  return i ? m_axes[*i] : 0.0f;
}

void VirtualInput::setAxis(std::string_view name, float value) {
  // Only NaN differs from itself, and std::clamp would pass it through. Infinity goes to the clamp
  // and becomes the limit.
  value = value == value ? std::clamp(value, -kMaxAxisMagnitude, kMaxAxisMagnitude) : 0.0f;
  if (const uint32_t* i = find(m_axisIndex, name)) {
    m_axes[*i] = value;
    return;
  }
  m_axisIndex.emplace(std::string(name), uint32_t(m_axes.size()));
  m_axes.push_back(value);
}

bool VirtualInput::button(std::string_view name) const {
  const uint32_t* i = find(m_buttonIndex, name);
  return i && m_buttons[*i].held;
}
bool VirtualInput::buttonDown(std::string_view name) const {
  const uint32_t* i = find(m_buttonIndex, name);
  return i && m_buttons[*i].down;
}
bool VirtualInput::buttonUp(std::string_view name) const {
  const uint32_t* i = find(m_buttonIndex, name);
  return i && m_buttons[*i].up;
}

void VirtualInput::pressButton(std::string_view name) {
  Button& b = buttonSlot(name);
  if (!b.held) {
    // A button enters m_edged with its first edge only. Pressed and released in one frame, it has
    // both edges set but is listed once.
    if (!b.down && !b.up) m_edged.push_back(uint32_t(&b - m_buttons.data()));
    b.down = true;
  }
  b.held = true;
}

void VirtualInput::releaseButton(std::string_view name) {
  Button& b = buttonSlot(name);
  if (b.held) {
    if (!b.down && !b.up) m_edged.push_back(uint32_t(&b - m_buttons.data()));
    b.up = true;
  }
  b.held = false;
}

void VirtualInput::newFrame() {
  // Indices stay right when m_buttons grows during the frame, which pointers would not.
  for (uint32_t i : m_edged) m_buttons[i].down = m_buttons[i].up = false;
  m_edged.clear();
}

// Names and slots stay registered, so the indices in the two maps remain valid. A held button goes
// to rest without an up edge.
void VirtualInput::reset() {
  for (Button& b : m_buttons) b = {};
  for (float& a : m_axes) a = 0;
  m_edged.clear();
}

// --- Input -------------------------------------------------------------------------

Input::Input() { m_pointers.reserve(10); }

void Input::setKey(Key k, bool held) {
  KeyState& s = m_keys[size_t(k)];
  // Repeated reports of a held key raise no new edge. A tap within one frame leaves both down and
  // up set with held false.
  if (held && !s.held) s.down = true;
  if (!held && s.held) s.up = true;
  s.held = held;
}

// --- key bindings --------------------------------------------------------------------

bool Input::anyHeld(const KeyPair& keys) const {
  for (Key k : keys)
    if (k != Key::None && key(k)) return true;
  return false;
}
bool Input::anyDown(const KeyPair& keys) const {
  for (Key k : keys)
    if (k != Key::None && keyDown(k)) return true;
  return false;
}
bool Input::anyUp(const KeyPair& keys) const {
  for (Key k : keys)
    if (k != Key::None && keyUp(k)) return true;
  return false;
}

BindingId Input::bindAxis(VirtualInput& target, std::string_view axis, KeyPair negative, KeyPair positive,
                          BindingGate gate) {
  // Ids start at 1. The binding keeps only the address of its target, which must outlive it or be
  // unbound first.
  m_bindings.push_back({.id = ++m_lastBinding,
                        .isAxis = true,
                        .target = &target,
                        .name = std::string(axis),
                        .negative = negative,
                        .positive = positive,
                        .gate = std::move(gate)});
  return m_lastBinding;
}

BindingId Input::bindButton(VirtualInput& target, std::string_view button, KeyPair keys, BindingGate gate) {
  m_bindings.push_back({.id = ++m_lastBinding,
                        .isAxis = false,
                        .target = &target,
                        .name = std::string(button),
                        .positive = keys,
                        .gate = std::move(gate)});
  return m_lastBinding;
}

void Input::letGo(Binding& b) {
  // Without this test an idle binding would write 0 every frame over an axis that an on-screen
  // stick is moving.
  if (!b.active) return;
  if (b.isAxis) b.target->setAxis(b.name, 0);
  else b.target->releaseButton(b.name);
  b.active = false;
}

void Input::unbind(BindingId id) {
  for (auto it = m_bindings.begin(); it != m_bindings.end(); ++it) {
    if (it->id != id) continue;
    letGo(*it);
    m_bindings.erase(it);
    return;
  }
}

void Input::applyBindings() {
  for (Binding& b : m_bindings) {
    // A binding without a gate counts as open.
    const bool open = !b.gate || b.gate();
    if (b.isAxis) {
      // Both sides held give 1 - 1 = 0, which lets the axis go just as no key does.
      const float v = float(anyHeld(b.positive)) - float(anyHeld(b.negative));
      if (open && v != 0) {
        b.target->setAxis(b.name, v);
        b.active = true;
      } else {
        letGo(b);
      }
      continue;
    }
    // A press needs a down edge, so a key already held when the gate opens does nothing. While the
    // binding is active, the second key of the pair does not press again, and the button stays
    // held until both are up.
    if (open && !b.active && anyDown(b.positive)) {
      b.target->pressButton(b.name);
      b.active = true;
    }
    // A key tapped within one frame went down and up: the press above, then this.
    if (b.active && anyUp(b.positive) && !anyHeld(b.positive)) letGo(b);
  }
}

void Input::beginFrame(scene::World&) { applyBindings(); }

// --- pointers ------------------------------------------------------------------------

void Input::pointerDown(int id, Vec2 position) {
  for (Pointer& p : m_pointers) {
    if (p.id == id) {
      // An id that is still listed starts over in its old entry, so the list never holds it twice.
      p = {id, position, {0, 0}, PointerPhase::Began};
      return;
    }
  }
  m_pointers.push_back({id, position, {0, 0}, PointerPhase::Began});
}

void Input::pointerMove(int id, Vec2 position) {
  for (Pointer& p : m_pointers) {
    if (p.id == id && p.phase != PointerPhase::Ended) {
      // Moves within a frame add up: from x = 0 to 3 and then to 5 gives a delta of 5.
      p.delta += position - p.position;
      p.position = position;
      // Began survives a move in the same frame, so readers still see the touch start.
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
      // The entry stays until the next newFrame(), so readers get one frame with the Ended phase.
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
  // Ended pointers must go before the loop below, which would turn them back into Stationary ones.
  std::erase_if(m_pointers, [](const Pointer& p) { return p.phase == PointerPhase::Ended; });
  for (Pointer& p : m_pointers) {
    p.delta = {0, 0};
    p.phase = PointerPhase::Stationary;
  }
}

void Input::reset() {
  for (KeyState& k : m_keys) k = {};
  for (Binding& b : m_bindings) b.active = false;
  m_standard.reset();
  m_touchPad.reset();
  m_pointers.clear();
}

}  // namespace engine::input
