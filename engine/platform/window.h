#pragma once
// The game's window and its OpenGL ES 3 context (desktop GL 3.3 core when the ES
// profile is not available). One window per process is the normal case; tests may
// open and close several in a row.

#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine::platform {

/// Which kind of context the window got; the renderer picks its shader dialect from it.
enum class GraphicsApi : uint8_t { OpenGLES3, OpenGL33Core };

struct WindowDesc {
  std::string title = "Tiptoe";
  int width = 1280;   ///< window size in screen units (pixels unless high-DPI scaling)
  int height = 720;
  bool resizable = true;
  bool fullscreen = false;  ///< desktop full screen; F11 toggles it while running
  bool vsync = true;
  bool visible = true;
  /// Try only the ES profile (tests of the ES path); otherwise fall back to GL 3.3 core.
  bool requireEs = false;
};

class Window;

/// Gives Mesa's software rasteriser (llvmpipe) one thread more than the cores this
/// process may run on, unless LP_NUM_THREADS is set already (the player's choice wins;
/// other drivers ignore it). By default it starts one a core, and the game's own thread
/// shares those cores: a frame then waits on the tiles of whichever core is busy with
/// something else. With one more, tiles go to whichever core is free. One core, or
/// more than 15, are left as the driver has them. Sets the environment: call it before
/// any thread starts and before the first window. @return the count set, or 0 when
/// nothing was set.
int suggestRasteriserThreads();

/// SDL's video subsystem, held up for as long as this object lives. A program that
/// brings up another SDL subsystem on a thread of its own while the window opens (the
/// sound device, which takes tens of milliseconds to find) starts this first: once
/// video is up, Window::open and the window's end only count references on it and
/// never bring up or shut down anything that other subsystems share with it. Keep it
/// alive longer than every Window and every such thread.
class VideoSubsystem {
 public:
  /// @return the subsystem, or null (SDL's reason in `error`) when no video driver
  /// starts; Window::open then says the same.
  static std::unique_ptr<VideoSubsystem> start(std::string* error = nullptr);
  ~VideoSubsystem();
  VideoSubsystem(const VideoSubsystem&) = delete;
  VideoSubsystem& operator=(const VideoSubsystem&) = delete;

 private:
  VideoSubsystem() = default;
};

/// The outcome of opening a window: a window, or why there is none.
struct WindowResult {
  std::unique_ptr<Window> window;
  std::string error;  ///< empty on success
  explicit operator bool() const { return window != nullptr; }
};

class Window {
 public:
  /// Initialises the video subsystem and opens the window with a current context.
  /// With no display (no X server, no Wayland, no offscreen driver) the result holds
  /// an error and no window; this is not logged as an error, the caller decides.
  static WindowResult open(const WindowDesc& desc = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  GraphicsApi api() const { return m_api; }
  /// "OpenGL ES 3.2 Mesa 22.3.6" or similar, as the driver reports it.
  const std::string& apiVersion() const { return m_version; }
  /// The SDL video driver in use ("x11", "wayland", "offscreen").
  const std::string& videoDriver() const { return m_driver; }
  /// Size of the drawable (the framebuffer) in pixels.
  glm::ivec2 drawableSize() const;
  /// Size in window units, which mouse events use; equals drawableSize() unless
  /// the display scales.
  glm::ivec2 windowSize() const;
  bool isFullscreen() const { return m_fullscreen; }
  void setFullscreen(bool fullscreen);
  void toggleFullscreen() { setFullscreen(!m_fullscreen); }
  /// Presents the frame just rendered.
  void swap();
  /// Makes this window's context current (it is current after open).
  void makeCurrent();
  /// For the platform's event pump: the SDL window id.
  uint32_t id() const { return m_id; }

 private:
  Window() = default;
  void* m_window = nullptr;   // SDL_Window*
  void* m_context = nullptr;  // SDL_GLContext
  uint32_t m_id = 0;
  GraphicsApi m_api = GraphicsApi::OpenGLES3;
  std::string m_version;
  std::string m_driver;
  bool m_fullscreen = false;
};

}  // namespace engine::platform
