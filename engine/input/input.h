#pragma once
// Input state of one frame: keys, named virtual axes and buttons, pointers.
//
// Two sources of virtual input exist side by side: the cross-platform one
// (movement "Horizontal"/"Vertical", the joystick scheme's look "Horizontal1"/
// "Vertical1", "Jump") and the touch look pad of the swipe scheme ("Horizontal1"/
// "Vertical1" by finger motion). On-screen controls, the keyboard, the mouse, tests
// and scripts all write into these.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine::input {

enum class Key : uint8_t {
  None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Space, Escape, Return, Tab, Backspace, LeftShift, RightShift, LeftControl, RightControl,
  Up, Down, Left, Right, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

/// "space", "escape", "a", "left shift", "f11"... Key::None for an unknown name.
Key keyFromName(std::string_view name);
std::string_view keyName(Key key);

/// The largest axis value any source may set: a stick gives 1, a swipe a few hundred
/// pixels in a frame. Larger values are clamped and values that are not finite read 0,
/// so no source can turn a look into infinity.
inline constexpr float kMaxAxisMagnitude = 10000.0f;

/// Named axes and buttons of one source. Names are registered on first use; the
/// lookups do not allocate once a name exists.
class VirtualInput {
 public:
  VirtualInput();
  float axis(std::string_view name) const;
  /// `value` clamped to +-kMaxAxisMagnitude; NaN counts as 0.
  void setAxis(std::string_view name, float value);
  /// Held now.
  bool button(std::string_view name) const;
  /// Went down (up) in this frame.
  bool buttonDown(std::string_view name) const;
  bool buttonUp(std::string_view name) const;
  void pressButton(std::string_view name);
  void releaseButton(std::string_view name);
  /// Clears this frame's edges; axes keep their values (a stick held stays held).
  void newFrame();
  /// Everything back to rest.
  void reset();

 private:
  struct Axis {
    std::string name;
    float value = 0;
  };
  struct Button {
    std::string name;
    bool held = false, down = false, up = false;
  };
  const Axis* findAxis(std::string_view name) const;
  const Button* findButton(std::string_view name) const;
  Button& buttonSlot(std::string_view name);
  std::vector<Axis> m_axes;
  std::vector<Button> m_buttons;
};

enum class PointerPhase : uint8_t { Began, Moved, Stationary, Ended };

struct Pointer {
  int id = 0;           ///< a finger id, or 0 for the mouse
  Vec2 position{0};     ///< screen pixels, origin top-left
  Vec2 delta{0};        ///< movement in this frame
  PointerPhase phase = PointerPhase::Began;
};

class Input {
 public:
  Input();

  // Keys.
  bool key(Key k) const { return m_keys[size_t(k)].held; }
  bool keyDown(Key k) const { return m_keys[size_t(k)].down; }
  bool keyUp(Key k) const { return m_keys[size_t(k)].up; }
  void setKey(Key k, bool held);

  /// The cross-platform virtual input.
  VirtualInput& standard() { return m_standard; }
  const VirtualInput& standard() const { return m_standard; }
  /// The swipe scheme's look pad.
  VirtualInput& touchPad() { return m_touchPad; }
  const VirtualInput& touchPad() const { return m_touchPad; }

  // Pointers (fingers; the mouse acts as finger 0 while a button is held).
  void pointerDown(int id, Vec2 position);
  void pointerMove(int id, Vec2 position);
  void pointerUp(int id, Vec2 position);
  const std::vector<Pointer>& pointers() const { return m_pointers; }
  const Pointer* pointer(int id) const;
  Vec2 mousePosition() const { return m_mouse; }
  void setMousePosition(Vec2 p) { m_mouse = p; }

  /// Size of the screen (or the headless frame) in pixels.
  Vec2 screenSize() const { return m_screenSize; }
  void setScreenSize(Vec2 size) { m_screenSize = size; }

  /// Start of a frame: clears the edges of keys, buttons and pointers that ended.
  void newFrame();
  /// Releases everything (focus lost, scene change).
  void reset();

 private:
  struct KeyState {
    bool held = false, down = false, up = false;
  };
  std::array<KeyState, size_t(Key::Count)> m_keys{};
  VirtualInput m_standard;
  VirtualInput m_touchPad;
  std::vector<Pointer> m_pointers;
  Vec2 m_mouse{0};
  Vec2 m_screenSize{1280, 720};
};

}  // namespace engine::input
