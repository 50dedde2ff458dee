/*
 * Opens an SDL window with a GL context, trying OpenGL ES 3 first and desktop 3.3 core second, and
 * ties their release to the Window object. Window::open takes a reference on SDL's video
 * subsystem, which it gives back on each failure and which the Window's destructor gives back
 * otherwise. VideoSubsystem holds a separate reference of the same kind. suggestRasteriserThreads
 * stands apart and only edits the environment, so it has to run before a driver reads the
 * variable.
 */
#include "engine/platform/window.h"

#include <SDL.h>
#include <sched.h>

#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace engine::platform {
namespace {

// SDL keeps these attributes globally and applies them when the window and context are created, so
// they must be set before both. The reset keeps a failed ES attempt from leaking into the desktop
// one.
void setContextAttributes(GraphicsApi api) {
  SDL_GL_ResetAttributes();
  if (api == GraphicsApi::OpenGLES3) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

struct Attempt {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
};

// Returns both handles or neither: a window whose context fails is destroyed here, so callers need
// to test only `window`.
Attempt tryOpen(const WindowDesc& desc, GraphicsApi api) {
  setContextAttributes(api);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (desc.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= desc.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  Attempt a;
  a.window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, desc.width,
                              desc.height, flags);
  if (!a.window) return a;
  a.context = SDL_GL_CreateContext(a.window);
  if (!a.context) {
    SDL_DestroyWindow(a.window);
    a.window = nullptr;
  }
  return a;
}

}  // namespace

int suggestRasteriserThreads() {
  if (std::getenv("LP_NUM_THREADS")) return 0;
  cpu_set_t cores;
  CPU_ZERO(&cores);
  // Pid 0 means the calling thread, whose mask can be smaller than the machine, as under taskset.
  if (sched_getaffinity(0, sizeof cores, &cores) != 0) return 0;
  const int count = CPU_COUNT(&cores);
  // (With many cores the driver's own count is kept: it may allow more than 16.)
  constexpr int kMost = 16;
  // Four cores give 5 threads and 15 give 16; 16 cores would need 17, so they are left alone.
  if (count < 2 || count + 1 > kMost) return 0;
  const int threads = count + 1;
  if (setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0) != 0) return 0;
  return threads;
}

std::unique_ptr<VideoSubsystem> VideoSubsystem::start(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<VideoSubsystem>(new VideoSubsystem());
}

// Drops one reference; SDL shuts video down only when the last one goes.
VideoSubsystem::~VideoSubsystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

WindowResult Window::open(const WindowDesc& desc) {
  WindowResult result;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    result.error = std::string("no display available (") + SDL_GetError() + ")";
    return result;
  }
  // With no X server or Wayland compositor SDL falls back to its offscreen driver: a
  // window nobody can see. That is only wanted when asked for by name.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const char* driver = SDL_GetCurrentVideoDriver();
  // The driver is known only after the init above, so refusing it has to give that reference back.
  if (driver && std::string_view(driver) == "offscreen" && !(asked && std::string_view(asked) == "offscreen")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    result.error = "no display available (no X server or Wayland compositor)";
    return result;
  }
  GraphicsApi api = GraphicsApi::OpenGLES3;
  Attempt a = tryOpen(desc, api);
  // Kept now because the second attempt can overwrite SDL's error; the final message prefers this
  // first reason.
  std::string esError = a.window ? "" : SDL_GetError();
  if (!a.window && !desc.requireEs) {
    core::logWarning("platform.no_gles", "no OpenGL ES 3 context (%s); trying desktop OpenGL 3.3", esError.c_str());
    api = GraphicsApi::OpenGL33Core;
    a = tryOpen(desc, api);
  }
  if (!a.window) {
    result.error = std::string("could not create a window with an OpenGL ES 3 or OpenGL 3.3 context (") +
                   (esError.empty() ? SDL_GetError() : esError) + ")";
    // Comes after the message is built, since SDL_GetError is read there.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return result;
  }
  // From here the Window owns the handles and the video reference, and its destructor releases
  // them.
  auto w = std::unique_ptr<Window>(new Window());
  w->m_window = a.window;
  w->m_context = a.context;
  w->m_id = SDL_GetWindowID(a.window);
  w->m_api = api;
  w->m_fullscreen = desc.fullscreen;
  if (const char* driver = SDL_GetCurrentVideoDriver()) w->m_driver = driver;
  SDL_GL_MakeCurrent(a.window, a.context);
  // The swap interval applies to the current context, hence after SDL_GL_MakeCurrent. A failure is
  // logged only when vsync was wanted.
  if (SDL_GL_SetSwapInterval(desc.vsync ? 1 : 0) != 0 && desc.vsync)
    core::logInfo("platform.no_vsync", "vsync not available: %s", SDL_GetError());
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlVersion = 0x1F02;
  // Looked up at run time, so this code needs no GL header or direct link. If either step yields
  // null, the version stays empty.
  if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
    if (const unsigned char* v = getString(kGlVersion)) w->m_version = reinterpret_cast<const char*>(v);
  core::logInfo("platform.window", "window %dx%d, %s (video driver %s)", desc.width, desc.height,
                w->m_version.c_str(), SDL_GetCurrentVideoDriver());
  result.window = std::move(w);
  return result;
}

// Reverse order of creation: the context goes before its window, and the video reference last.
Window::~Window() {
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
  SDL_DestroyWindow(static_cast<SDL_Window*>(m_window));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// On a display scaled by 2, a 1280x720 window can report 2560x1440 here.
glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(m_window), &w, &h);
  return {w, h};
}

glm::ivec2 Window::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(static_cast<SDL_Window*>(m_window), &w, &h);
  return {w, h};
}

// m_fullscreen changes only after SDL succeeds, so after a failure toggleFullscreen asks for the
// same mode again.
void Window::setFullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(static_cast<SDL_Window*>(m_window), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) !=
      0) {
    core::logWarning("platform.fullscreen", "could not change full screen: %s", SDL_GetError());
    return;
  }
  m_fullscreen = fullscreen;
}

void Window::swap() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(m_window)); }

void Window::makeCurrent() {
  SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_window), static_cast<SDL_GLContext>(m_context));
}

}  // namespace engine::platform
