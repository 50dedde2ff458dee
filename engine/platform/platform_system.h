#pragma once
// The platform system: at the start of every frame it turns the window's events into
// input state. Also the service behind "open a web address", "quit" and the screen
// size. Without a window (headless runs) it leaves the input alone (the script or test
// that feeds it calls input.newFrame()), reports a configured screen size and records
// addresses instead of opening them.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/scene/system.h"

namespace engine::scene {
class World;
}

namespace engine::platform {

class Window;

struct PlatformDesc {
  /// Screen size reported without a window, in pixels.
  Vec2 headlessScreenSize{1280, 720};
};

class Platform : public scene::System {
 public:
  /// `window` may be null (headless). World, input and window must outlive this.
  Platform(scene::World& world, input::Input& input, Window* window, const PlatformDesc& desc = {});
  ~Platform() override;

  /// With a window: input.newFrame(), then every pending event: keys, mouse (the left
  /// button is pointer 0 while held), touch fingers (pointers 1 and up), resize, quit,
  /// F11 (full screen). Headless: nothing.
  void beginFrame(scene::World& world) override;

  /// Opens a configured http or https address in the browser (or hands it to the
  /// launcher a test installed). @return false, with a log line, when refused.
  bool openUrl(std::string_view address);
  /// Replaces the browser launch (tests and headless runs record the address).
  using UrlLauncher = std::function<bool(std::string_view)>;
  void setUrlLauncher(UrlLauncher launcher) { m_launcher = std::move(launcher); }
  /// The last address accepted by openUrl, empty before the first.
  const std::string& lastOpenedUrl() const { return m_lastUrl; }

  /// Ends the game at the end of this frame.
  void quit();
  /// Drawable size in pixels (the headless size without a window).
  Vec2 screenSize() const;
  Window* window() const { return m_window; }

 private:
  void handleEvent(const void* event);
  Vec2 toPixels(float x, float y) const;
  int fingerPointer(int64_t finger, bool allocate);

  scene::World& m_world;
  input::Input& m_input;
  Window* m_window;
  PlatformDesc m_desc;
  UrlLauncher m_launcher;
  std::string m_lastUrl;
  bool m_mouseHeld = false;
  static constexpr int kMaxFingers = 10;
  struct Finger {
    int64_t id = 0;
    bool used = false;
  };
  Finger m_fingers[kMaxFingers];
};

}  // namespace engine::platform
