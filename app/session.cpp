#include "app/session.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "content/scenes.h"
#include "content/sound_cache.h"
#include "engine/core/log.h"

namespace app {

namespace platform = engine::platform;
namespace render = engine::render;

namespace {
// When the program was loaded (static initialisation), for the start-up log line.
const auto g_loadedAt = std::chrono::steady_clock::now();
}  // namespace

// Scripted clicks, presses and releases reach the UI's widgets by object name.
class GameSession::Widgets : public WidgetDriver {
 public:
  explicit Widgets(engine::ui::UiSystem& ui) : m_ui(ui) {}
  bool click(std::string_view name) override { return m_ui.clickByName(name); }
  bool press(std::string_view name) override { return m_ui.pressByName(name); }
  bool release(std::string_view name) override { return m_ui.releaseByName(name); }

 private:
  engine::ui::UiSystem& m_ui;
};

GameSession::GameSession(const Options& options)
    : m_options(options),
      m_cache(options.noCache ? std::string()
              : options.cacheDir.empty() ? engine::core::CacheFolder::defaultFolder()
                                         : options.cacheDir),
      m_ui(m_input),
      m_world(options.seed) {
  std::string folder = options.dataDir.empty() ? engine::prefs::Preferences::defaultDataFolder() : options.dataDir;
  m_prefs = std::make_unique<engine::prefs::Preferences>(folder);
  m_input.setScreenSize({float(options.width), float(options.height)});
}

GameSession::~GameSession() { m_prefs->setWriteListener({}); }

bool GameSession::openTraceAndScript() {
  if (!m_options.trace.empty() && !m_world.trace().open(m_options.trace)) {
    std::fprintf(stderr, "tiptoe: cannot write the trace file %s\n", m_options.trace.c_str());
    return false;
  }
  engine::core::Trace& trace = m_world.trace();
  m_prefs->setWriteListener([&trace](std::string_view key, double value, bool isInt) {
    if (isInt) trace.write("pref_write", {{"key", key}, {"int", int64_t(value)}});
    else trace.write("pref_write", {{"key", key}, {"float", value}});
  });

  std::vector<ScriptEvent> events;
  if (!m_options.script.empty()) {
    std::ifstream in(m_options.script, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "tiptoe: cannot read the script %s\n", m_options.script.c_str());
      return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    ScriptParse parsed = parseScript(text.str());
    if (!parsed.error.empty()) {
      std::fprintf(stderr, "tiptoe: script %s: %s\n", m_options.script.c_str(), parsed.error.c_str());
      return false;
    }
    events = std::move(parsed.events);
  }
  m_script = std::make_unique<ScriptPlayer>(m_input, std::move(events));
  m_widgets = std::make_unique<Widgets>(m_ui);
  m_script->setWidgetDriver(m_widgets.get());
  return true;
}

PrepareResult GameSession::prepare() {
  if (!openTraceAndScript()) return PrepareResult::BadInput;

  // --- window and renderer ---------------------------------------------------------
  render::RenderDesc renderDesc;
  if (needsWindow()) {
    // A screenshot of a headless run renders offscreen: no display needed.
    if (m_options.headless && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platform::WindowResult opened = platform::Window::open({.width = m_options.width,
                                                            .height = m_options.height,
                                                            .fullscreen = m_options.fullscreen,
                                                            .vsync = !m_options.headless,
                                                            .visible = !m_options.headless});
    if (!opened) {
      std::fprintf(stderr,
                   "tiptoe: no display to open a window on (%s).\n"
                   "Run it headless instead: tiptoe --headless [--seconds S] [--script FILE] [--trace FILE]\n",
                   opened.error.c_str());
      return PrepareResult::NoDisplay;
    }
    m_window = std::move(opened.window);
    renderDesc.backend = m_window->api() == platform::GraphicsApi::OpenGLES3 ? render::RenderBackend::OpenGLES3
                                                                             : render::RenderBackend::OpenGL33Core;
  }
  m_render = std::make_unique<render::RenderSystem>(renderDesc);
  platform::PlatformDesc platformDesc{.headlessScreenSize = {float(m_options.width), float(m_options.height)}};
  m_platform = std::make_unique<platform::Platform>(m_world, m_input, m_window.get(), platformDesc);
  if (!m_window) {
    // Headless: addresses are recorded in the trace, never opened.
    engine::core::Trace& trace = m_world.trace();
    m_platform->setUrlLauncher([&trace](std::string_view url) {
      trace.write("open_url", {{"url", url}});
      return true;
    });
  }
  // Without a sound card nothing hears the mix: the voices only keep time.
  m_audio = std::make_unique<engine::audio::AudioSystem>(
      m_options.headless ? engine::audio::AudioSystem::Mode::Silent : engine::audio::AudioSystem::Mode::Device,
      /*mixWhenSilent=*/false);

  // --- systems, in frame order (docs/engine.md) --------------------------------------
  m_world.setService(&m_input);
  m_world.setService(m_prefs.get());
  // With a window the platform starts each frame's input and pumps its events; without
  // one the script player starts the frame, then adds its own events.
  m_world.addSystem(m_platform.get());
  m_world.setService(m_platform.get());
  m_script->setOwnsInputFrame(!m_window);
  m_world.addSystem(m_script.get());
  m_ui.attach(m_world);
  m_ui.setTextMetrics(&m_render->textMetrics());
  m_world.addSystem(&m_physics);
  m_world.setService(&m_physics);
  m_world.addSystem(&m_nav);
  m_world.setService(&m_nav);
  m_nav.setCache(&m_cache);
  content::setSoundCacheFolder(m_cache.folder());
  m_anim.attach(m_world);
  m_world.addSystem(m_render.get());
  m_world.setService(m_render.get());
  m_render->setUiLists(&m_ui.drawList(), &m_ui.overlay().drawList());
  if (m_window) m_render->setScreenSize(m_window->drawableSize());
  else m_render->setScreenSize({m_options.width, m_options.height});
  m_audio->attach(m_world);

  content::registerScenes(m_world);
  std::string scene = m_options.scene.empty() ? content::firstSceneName() : m_options.scene;
  if (m_world.sceneIndex(scene) < 0) {
    std::fprintf(stderr, "tiptoe: no scene named '%s'\n", scene.c_str());
    return PrepareResult::BadInput;
  }
  m_world.loadSceneNow(scene);
  return PrepareResult::Ready;
}

bool GameSession::shouldStop() const {
  if (m_world.quitRequested()) return true;
  if (m_options.frames >= 0 && int64_t(m_world.clock().frameCount()) >= m_options.frames) return true;
  if (m_options.seconds >= 0 && m_world.clock().time() + engine::core::kTimeEpsilon >= m_options.seconds) return true;
  return false;
}

void GameSession::frame(float seconds) {
  if (m_window) {
    glm::ivec2 size = m_window->drawableSize();
    m_render->setScreenSize(size);
  }
  m_world.frame(seconds);
}

void GameSession::present() {
  if (m_window) m_window->swap();
}

int GameSession::run() {
  using Clock = std::chrono::steady_clock;
  const bool bounded = m_options.frames >= 0 || m_options.seconds >= 0;
  auto last = Clock::now();
  while (!shouldStop()) {
    float dt = m_options.frameTime;
    if (!m_options.headless && !m_options.fixedFrameTime) {
      auto now = Clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    frame(dt);
    // Headless without an end: stop when the script is done, or after a minute.
    if (m_options.headless && !bounded && (m_script->finished() || m_world.clock().time() >= 60.0)) break;
    if (shouldStop() && !m_options.screenshot.empty()) {
      if (!m_render->screenshot(m_options.screenshot)) return 1;
    }
    present();
    if (m_world.clock().frameCount() == 1)
      engine::core::logInfo("app.first_frame", "first frame done %.1f ms after the game was loaded",
                            std::chrono::duration<double, std::milli>(Clock::now() - g_loadedAt).count());
  }
  m_world.trace().write("quit", {{"frames", m_world.clock().frameCount()}});
  return 0;
}

}  // namespace app
