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
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/system.h"

namespace engine::input {

enum class Key : uint8_t {
  None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Space, Escape, Return, Tab, Backspace, LeftShift, RightShift, LeftControl, RightControl,
  Up, Down, Left, Right, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, Pause,
  Count
};

/// "space", "escape", "a", "left shift", "f11"... Key::None for an unknown name.
Key keyFromName(std::string_view name);
std::string_view keyName(Key key);

/// The largest axis value any source may set: a stick gives 1, a swipe a few hundred
/// pixels in a frame. Larger values are clamped and values that are not finite read 0,
/// so no source can turn a look into infinity.
inline constexpr float kMaxAxisMagnitude = 10000.0f;

/// Named axes and buttons of one source. Names are registered on first use (which
/// allocates once); after that a lookup is one hash of the name and allocates nothing,
/// however many names exist.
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
  /// Costs the buttons that changed this frame, not every name.
  void newFrame();
  /// Everything back to rest.
  void reset();

 private:
  struct Button {
    bool held = false, down = false, up = false;
  };
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using NameIndex = std::unordered_map<std::string, uint32_t, NameHash, std::equal_to<>>;
  static const uint32_t* find(const NameIndex& index, std::string_view name);
  Button& buttonSlot(std::string_view name);
  NameIndex m_axisIndex, m_buttonIndex;
  std::vector<float> m_axes;
  std::vector<Button> m_buttons;
  std::vector<uint32_t> m_edged;  // buttons with a down or up edge this frame
};

/// Up to two keys that do the same (W or Up); Key::None fills the rest.
using KeyPair = std::array<Key, 2>;
/// Names one key binding; 0 is never given out.
using BindingId = uint32_t;
/// Asked every frame before a binding acts: false makes it let go and stay still (the
/// on-screen control it stands for is hidden or covered).
using BindingGate = std::function<bool()>;

enum class PointerPhase : uint8_t { Began, Moved, Stationary, Ended };

struct Pointer {
  int id = 0;           ///< a finger id, or 0 for the mouse
  Vec2 position{0};     ///< screen pixels, origin top-left
  Vec2 delta{0};        ///< movement in this frame
  PointerPhase phase = PointerPhase::Began;
};

/// The frame's input state. It is also the input stage of the frame: as a system it
/// applies the key bindings in its beginFrame, so add it after whatever fills it
/// with the frame's events (the platform, a script) and before the UI and anything
/// that reads it; every behaviour then sees keys, sticks and buttons of the same frame.
class Input : public scene::System {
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

  // Key bindings, applied by applyBindings() in the frame's input stage.
  /// While a key of `positive` or `negative` is held (and the gate is open) the axis
  /// is +1, -1 or 0 with both; letting go (or the gate closing) writes one 0, and the
  /// rest of the time the axis is left to whatever else writes it (an on-screen stick).
  BindingId bindAxis(VirtualInput& target, std::string_view axis, KeyPair negative, KeyPair positive,
                     BindingGate gate = {});
  /// A key going down presses the virtual button (when the gate is open); it is
  /// released when the key comes up, whatever the gate says then.
  BindingId bindButton(VirtualInput& target, std::string_view button, KeyPair keys, BindingGate gate = {});
  /// Drops a binding; a button it holds is released, an axis it writes set to 0.
  void unbind(BindingId id);
  /// Applies every binding to this frame's keys. Run by beginFrame.
  void applyBindings();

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

  // scene::System: the input stage.
  void beginFrame(scene::World& world) override;

 private:
  struct KeyState {
    bool held = false, down = false, up = false;
  };
  struct Binding {
    BindingId id = 0;
    bool isAxis = false;
    VirtualInput* target = nullptr;
    std::string name;
    KeyPair negative{}, positive{};
    BindingGate gate;
    bool active = false;  ///< the axis was written, or the button is held, by this binding
  };
  bool anyHeld(const KeyPair& keys) const;
  bool anyDown(const KeyPair& keys) const;
  bool anyUp(const KeyPair& keys) const;
  void letGo(Binding& b);
  std::array<KeyState, size_t(Key::Count)> m_keys{};
  VirtualInput m_standard;
  VirtualInput m_touchPad;
  std::vector<Binding> m_bindings;
  BindingId m_lastBinding = 0;
  std::vector<Pointer> m_pointers;
  Vec2 m_mouse{0};
  Vec2 m_screenSize{1280, 720};
};

}  // namespace engine::input
