/*
 * Connects SDL's window and events to the engine's input, and handles quitting and opening web
 * addresses. With a window, each frame starts the input's new frame and then drains SDL's queue
 * through handleEvent, which turns positions into drawable pixels. The left mouse button is
 * pointer 0 and fingers are pointers from 1 up, and events that SDL synthesizes from one for the
 * other are dropped so that a touch is not counted twice. Without a window no events are read, and
 * addresses are only logged.
 */
#include "engine/platform/platform_system.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/platform/key_map.h"
#include "engine/platform/web_address.h"
#include "engine/platform/window.h"
#include "engine/scene/world.h"

namespace engine::platform {

Platform::Platform(scene::World& world, input::Input& input, Window* window, const PlatformDesc& desc)
    : m_world(world), m_input(input), m_window(window), m_desc(desc) {
  // Size events arrive only on a change, so the input needs the starting size here.
  m_input.setScreenSize(screenSize());
  if (!m_window) {
    m_launcher = [](std::string_view address) {
      core::logInfo("platform.open_url", "headless: not opening %.*s", int(address.size()), address.data());
      return true;
    };
  }
}

Platform::~Platform() = default;

Vec2 Platform::screenSize() const {
  if (!m_window) return m_desc.headlessScreenSize;
  glm::ivec2 s = m_window->drawableSize();
  return {float(s.x), float(s.y)};
}

void Platform::quit() { m_world.requestQuit(); }

bool Platform::openUrl(std::string_view address) {
  if (!isWebAddress(address)) {
    core::logError("platform.bad_address", "refused to open '%.*s': not an http or https address", int(address.size()),
                   address.data());
    return false;
  }
  bool ok = m_launcher ? m_launcher(address) : launchBrowser(address);
  // Only an address that was opened is remembered; a refused or failed one leaves the last value
  // alone.
  if (ok) m_lastUrl.assign(address);
  return ok;
}

void Platform::beginFrame(scene::World&) {
  // Headless, whoever feeds the input (a script, a test) starts its frames: clearing
  // here would wipe the presses it wrote for this frame.
  if (!m_window) return;
  // Must come before polling, so that this frame's events land in the new frame.
  m_input.newFrame();
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(&event);
}

Vec2 Platform::toPixels(float x, float y) const {
  // Mouse events come in window units; the game works in drawable pixels.
  glm::ivec2 win = m_window->windowSize();
  // On a window 800 wide with 1600 drawable pixels, x = 100 becomes 200. A window size of 0 falls
  // back to a factor of 1 instead of dividing by zero.
  glm::ivec2 px = m_window->drawableSize();
  float sx = win.x > 0 ? float(px.x) / float(win.x) : 1.0f;
  float sy = win.y > 0 ? float(px.y) / float(win.y) : 1.0f;
  return {x * sx, y * sy};
}

// Returns the finger's slot plus 1, as 0 is the mouse, or -1 if it has no slot. A finger keeps its
// number until it lifts; then the slot can be reused.
int Platform::fingerPointer(int64_t finger, bool allocate) {
  for (int i = 0; i < kMaxFingers; ++i)
    if (m_fingers[i].used && m_fingers[i].id == finger) return i + 1;
  if (!allocate) return -1;
  for (int i = 0; i < kMaxFingers; ++i) {
    if (!m_fingers[i].used) {
      m_fingers[i] = {finger, true};
      return i + 1;
    }
  }
  return -1;  // more fingers than the game follows
}

void Platform::handleEvent(const void* raw) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  switch (e.type) {
    case SDL_QUIT:
      m_world.requestQuit();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      input::Key key = detail::keyFromScancode(e.key.keysym.scancode);
      // Key repeat from a held key is not a new press.
      if (down && e.key.repeat) break;
      if (key == input::Key::F11 && down) m_window->toggleFullscreen();
      if (key != input::Key::None) m_input.setKey(key, down);
      break;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as touch events
      Vec2 p = toPixels(float(e.motion.x), float(e.motion.y));
      m_input.setMousePosition(p);
      // Moves count as pointer moves only while the button is held; hovering updates just the
      // mouse position.
      if (m_mouseHeld) m_input.pointerMove(0, p);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      Vec2 p = toPixels(float(e.button.x), float(e.button.y));
      m_input.setMousePosition(p);
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        m_mouseHeld = true;
        m_input.pointerDown(0, p);
      } else if (m_mouseHeld) {
        // A release without a recorded press, as after losing focus mid-drag, never gets here.
        m_mouseHeld = false;
        m_input.pointerUp(0, p);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse is pointer 0 already
      Vec2 size = screenSize();
      // SDL gives finger positions as 0 to 1 of the window, so 0.5 across 1920 pixels is 960.
      Vec2 p{e.tfinger.x * size.x, e.tfinger.y * size.y};
      // Only a touch down may claim a slot, so moves and lifts of a finger that found none are
      // ignored.
      int id = fingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      if (e.type == SDL_FINGERDOWN) {
        m_input.pointerDown(id, p);
      } else if (e.type == SDL_FINGERMOTION) {
        m_input.pointerMove(id, p);
      } else {
        m_input.pointerUp(id, p);
        m_fingers[id - 1].used = false;
      }
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
        m_input.setScreenSize(screenSize());
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys released while away would otherwise stay held.
        m_mouseHeld = false;
        m_input.reset();
      }
      break;
    default:
      break;
  }
}

}  // namespace engine::platform
