#pragma once
// An input script: input events at given game times, applied at the start of the
// frame in which their time has come. One JSON object per line; see docs/headless.md.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/system.h"

namespace engine::input {
class Input;
}

namespace app {

struct ScriptEvent {
  /// Scene: waits until the named scene is the active one; the events after it count
  /// their time from the frame in which it was found active.
  /// Watch: from its place in the script on, the named button is clicked whenever
  /// it can be (an advertisement's close button, say).
  /// Tap: a finger goes down on the middle of the named button and up in the next
  /// frame; whatever lies on top there takes it, as it would a player's finger.
  enum class Kind { Axis, Button, Key, Click, Press, Release, Tap, Quit, Scene, Watch };
  enum class Action { Press, Release, Tap };
  double time = 0;
  Kind kind = Kind::Axis;
  Action action = Action::Tap;
  bool touchSource = false;  ///< axes: the swipe scheme's look pad instead of the standard input
  std::string name;
  float value = 0;
};

/// Clicks, presses and releases of named widgets; the UI provides it.
class WidgetDriver {
 public:
  virtual ~WidgetDriver() = default;
  virtual bool click(std::string_view name) = 0;
  virtual bool press(std::string_view name) = 0;
  virtual bool release(std::string_view name) = 0;
  /// A live, interactable button of that name is there to click.
  virtual bool clickable(std::string_view name) {
    (void)name;
    return false;
  }
  /// The middle of the live button of that name, in screen pixels. @return false when
  /// there is none.
  virtual bool centre(std::string_view name, float& x, float& y) {
    (void)name, (void)x, (void)y;
    return false;
  }
};

struct ScriptParse {
  std::vector<ScriptEvent> events;
  std::string error;  ///< empty when every line was understood
};
/// Parses the whole text; events come out sorted by time (stable).
ScriptParse parseScript(std::string_view text);

/// Plays a script into the input state. Runs first in each frame (after the platform
/// or in its place) so input of a frame is there before any behaviour reads it.
class ScriptPlayer : public engine::scene::System {
 public:
  ScriptPlayer(engine::input::Input& input, std::vector<ScriptEvent> events);
  void setWidgetDriver(WidgetDriver* driver) { m_widgets = driver; }
  /// True when the player itself should start each frame's input (headless: no platform).
  void setOwnsInputFrame(bool owns) { m_ownsFrame = owns; }
  void beginFrame(engine::scene::World& world) override;
  bool finished() const { return m_next >= m_events.size() && m_taps.empty(); }
  /// Longest wait for a scene line's scene, in seconds; then the script gives up.
  static constexpr double kSceneWaitLimit = 120.0;

 private:
  void apply(engine::scene::World& world, const ScriptEvent& e);
  engine::input::Input& m_input;
  std::vector<ScriptEvent> m_events;
  std::vector<ScriptEvent> m_taps;  // taps pressed last frame, released this frame
  struct Finger {
    int id = 0;
    float x = 0, y = 0;
  };
  std::vector<Finger> m_fingers;  // put down last frame, lifted this frame
  size_t m_next = 0;
  double m_base = 0;  // when the last scene mark was passed; times count from it
  double m_waitStart = -1;  // when the scene mark being waited on was reached; -1: none
  std::vector<std::string> m_watches;  // buttons clicked whenever they can be
  WidgetDriver* m_widgets = nullptr;
  bool m_ownsFrame = true;
};

}  // namespace app
