#include "app/session.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>

#include "content/prefabs/ads.h"
#include "content/scenes.h"
#include "engine/core/files.h"
#include "content/sound_cache.h"
#include "engine/core/log.h"
#include "engine/core/state_hash.h"
#include "game/player/first_person_controller.h"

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
  bool clickable(std::string_view name) override {
    const engine::ui::Button* b = m_ui.findButton(name);
    return b && b->interactable();
  }
  bool centre(std::string_view name, float& x, float& y) override {
    const engine::ui::Button* b = m_ui.findButton(name);
    const engine::ui::UiRect* rect = b ? b->gameObject().getComponent<engine::ui::UiRect>() : nullptr;
    if (!rect) return false;
    const engine::ui::Rect r = rect->computeScreenRect();
    x = r.x + r.width * 0.5f;
    y = r.y + r.height * 0.5f;
    return true;
  }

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

bool GameSession::outputsDiffer() const {
  // Opening the trace truncates it: it must not be the script it is about to read, and
  // no two outputs may be one file.
  // The preferences file too: a trace written over it would lose the player's settings.
  const std::pair<const char*, const std::string*> files[] = {{"the preferences file", &m_prefs->filePath()},
                                                              {"--script", &m_options.script},
                                                              {"--trace", &m_options.trace},
                                                              {"--screenshot", &m_options.screenshot}};
  for (size_t i = 0; i < std::size(files); ++i) {
    for (size_t j = i + 1; j < std::size(files); ++j) {
      const std::string& a = *files[i].second;
      const std::string& b = *files[j].second;
      if (a.empty() || b.empty() || !engine::core::sameFile(a, b)) continue;
      engine::core::logError("app.same_file", "%s and %s name the same file %s; refusing to run", files[i].first,
                             files[j].first, a.c_str());
      return false;
    }
  }
  return true;
}

bool GameSession::openTraceAndScript() {
  if (!outputsDiffer()) return false;
  std::vector<ScriptEvent> events;
  if (!m_options.script.empty()) {
    std::string text;
    engine::core::FileResult read = engine::core::readRegularFile(m_options.script, kMaxScriptBytes, text);
    if (!read) {
      engine::core::logError("app.script", "cannot read the script %s: %s", m_options.script.c_str(),
                             read.error.c_str());
      return false;
    }
    ScriptParse parsed = parseScript(text);
    if (!parsed.error.empty()) {
      engine::core::logError("app.script", "script %s: %s", m_options.script.c_str(), parsed.error.c_str());
      return false;
    }
    events = std::move(parsed.events);
  }
  // The trace only once the script is read and understood: a refused run leaves no file.
  if (!m_options.trace.empty() && !m_world.trace().open(m_options.trace)) return false;
  engine::core::Trace& trace = m_world.trace();
  m_prefs->setWriteListener([&trace](std::string_view key, double value, bool isInt) {
    if (isInt) trace.write("pref_write", {{"key", key}, {"int", int64_t(value)}});
    else trace.write("pref_write", {{"key", key}, {"float", float(value)}});
  });

  m_script = std::make_unique<ScriptPlayer>(m_input, std::move(events));
  m_widgets = std::make_unique<Widgets>(m_ui);
  m_script->setWidgetDriver(m_widgets.get());
  return true;
}

PrepareResult GameSession::prepare() {
  if (!openTraceAndScript()) return PrepareResult::BadInput;
  // A missing or damaged settings file is logged and leaves its values empty: the
  // game still runs, without the addresses or ad accounts it could not read.
  m_settings = content::loadBuildSettings(m_options.settings.empty() ? content::defaultBuildSettingsPath()
                                                                     : m_options.settings);
  m_world.setService(&m_settings);

  // --- window and renderer ---------------------------------------------------------
  render::RenderDesc renderDesc;
  using engine::audio::AudioSystem;
  std::future<std::unique_ptr<AudioSystem>> audioOpening;
  if (needsWindow()) {
    // A screenshot of a headless run renders offscreen: no display needed.
    if (m_options.headless && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Before the sound thread starts, as it reads the environment too.
    if (const int threads = platform::suggestRasteriserThreads())
      engine::core::logInfo("platform.rasteriser_threads", "software rasteriser threads: %d", threads);
    // Finding the sound device takes 10-100 ms (and longest when there is none): it is
    // found on a thread of its own while the window and its GL context are made.
    m_video = platform::VideoSubsystem::start();
    if (m_video && !m_options.headless)
      audioOpening = std::async(std::launch::async, [] {
        return std::make_unique<AudioSystem>(AudioSystem::Mode::Device, /*mixWhenSilent=*/false);
      });
    platform::WindowResult opened = platform::Window::open({.width = m_options.width,
                                                            .height = m_options.height,
                                                            .fullscreen = m_options.fullscreen,
                                                            .vsync = !m_options.headless,
                                                            .visible = !m_options.headless});
    if (!opened) {
      if (audioOpening.valid()) audioOpening.get();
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
  if (audioOpening.valid()) m_audio = audioOpening.get();
  else
    m_audio = std::make_unique<AudioSystem>(m_options.headless ? AudioSystem::Mode::Silent : AudioSystem::Mode::Device,
                                            /*mixWhenSilent=*/false);

  m_world.watchdog().setEnabled(true);

  // --- systems, in frame order (docs/engine.md) --------------------------------------
  m_world.setService(&m_input);
  m_world.setService(m_prefs.get());
  // With a window the platform starts each frame's input and pumps its events; without
  // one the script player starts the frame, then adds its own events.
  m_world.addSystem(m_platform.get());
  m_world.setService(m_platform.get());
  m_script->setOwnsInputFrame(!m_window);
  m_world.addSystem(m_script.get());
  // The input stage: key bindings act on the frame's keys before anything reads them.
  m_world.addSystem(&m_input);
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
  if (m_window) {
    m_render->setScreenSize(m_window->drawableSize());
    m_keptVariants.read(m_cache, m_render->shaderVariantsVersion());
  } else {
    m_render->setScreenSize({m_options.width, m_options.height});
  }
  m_audio->attach(m_world);
  // The house ads draw on the UI and answer between frames; the web client serves the
  // remote switch.
  m_ads = std::make_unique<engine::ads::LocalAdNetwork>(
      engine::ads::LocalAdNetworkDesc{.outcomes = engine::ads::parseAdOutcomes(m_options.ads).outcomes});
  content::defineAdPlacements(*m_ads);
  m_ads->attach(m_world);
  // Headless runs replay exactly: without --online they make no web request, and the
  // remote switch ends at once as it does without a network.
  if (!m_options.headless || m_options.online) {
    engine::net::WebClientDesc web = m_web.desc();
    web.caFile = m_options.caFile;
    m_web.setDesc(web);
    m_world.setService(&m_web);
  }
  m_play.enemyStill = m_options.enemyStill;
  m_world.setService(&m_play);

  m_runOptions.showFrameTime = m_options.showFrameTime;
  m_world.setService(&m_runOptions);
  content::registerScenes(m_world);
  std::string scene = m_options.scene.empty() ? content::firstSceneName() : m_options.scene;
  if (!m_options.level.empty()) scene = content::addLevelFileScene(m_world, m_options.level);
  if (m_world.sceneIndex(scene) < 0) {
    std::fprintf(stderr, "tiptoe: no scene named '%s'\n", scene.c_str());
    return PrepareResult::BadInput;
  }
  m_world.loadSceneNow(scene);
  noteSceneShown();
  if (m_world.exitCode() != 0) {
    // The level's file is damaged or missing; the log line above says where.
    std::fprintf(stderr, "tiptoe: the level of scene '%s' could not be built\n", scene.c_str());
    return PrepareResult::BadInput;
  }
  return PrepareResult::Ready;
}

void GameSession::noteSceneShown() {
  if (!m_window || m_world.activeSceneName() == m_sceneShown) return;
  const std::vector<uint32_t> used = m_render->shaderVariantsUsedSince(m_sceneMark);
  m_sceneShown = m_world.activeSceneName();
  m_render->prepareShaderVariants(m_keptVariants.sceneShown(m_sceneShown, used));
  m_sceneMark = m_render->shaderVariantsMark();
}

void GameSession::keepShaderVariants() {
  if (!m_window) return;
  m_keptVariants.sceneShown({}, m_render->shaderVariantsUsedSince(m_sceneMark));
  m_sceneShown.clear();
  m_keptVariants.write(m_cache, m_render->shaderVariantsVersion());
}

bool GameSession::shouldStop() const {
  if (m_world.quitRequested()) return true;
  if (m_options.frames >= 0 && int64_t(m_world.clock().frameCount()) >= m_options.frames) return true;
  // Seconds of the run, paused time included (as scripts count them): an open window
  // stops the game clock, and a bounded run must still end.
  if (m_options.seconds >= 0 && runSeconds() + engine::core::kTimeEpsilon >= m_options.seconds) return true;
  return false;
}

bool GameSession::headlessRunDone() const {
  // Headless with no end given: the end of the script, or a minute with no script.
  if (!m_options.headless || m_options.frames >= 0 || m_options.seconds >= 0) return false;
  if (!m_options.script.empty()) return m_script && m_script->finished();
  return runSeconds() + engine::core::kTimeEpsilon >= kUnboundedHeadlessSeconds;
}

std::string GameSession::endStateHash() const {
  engine::core::StateHash hash;
  m_world.hashState(hash);
  if (engine::scene::GameObject* player = m_world.findWithTag("Player")) {
    if (auto* fpc = player->getComponent<game::FirstPersonController>()) {
      for (bool flag : {fpc->isChased, fpc->isHidden, fpc->levelWon, fpc->gameOver}) hash.add(flag);
      hash.add(fpc->stamina);
      hash.addInt(uint64_t(int64_t(fpc->donutCount)));
    }
  }
  hash.add(std::string_view(m_prefs->savedText()));
  return hash.hex();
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
  auto last = Clock::now();
  int code = kExitOk;
  // Slow frames are logged by the world itself; stalls by this thread while they last.
  m_world.watchdog().startStallWatch();
  for (bool done = shouldStop(); !done;) {
    float dt = m_options.frameTime;
    if (!m_options.headless && !m_options.fixedFrameTime) {
      auto now = Clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    const auto frameStart = Clock::now();
    frame(dt);
    done = shouldStop() || headlessRunDone();
    if (done && !m_options.screenshot.empty() && !m_render->screenshot(m_options.screenshot)) code = kExitWriteFailed;
    present();
    if (m_world.clock().frameCount() == 1)
      engine::core::logInfo("app.first_frame", "first frame done %.1f ms after the game was loaded",
                            std::chrono::duration<double, std::milli>(Clock::now() - g_loadedAt).count());
    noteSceneShown();
    // A light frame (the splash) leaves room for a shader variant built ahead, at most
    // 5-10 ms, so frames stay under 33 ms.
    if (!done && m_render->pendingShaderVariants() > 0 && Clock::now() - frameStart < std::chrono::milliseconds(20))
      m_render->buildPendingShaderVariant();
  }
  m_world.watchdog().stopStallWatch();
  keepShaderVariants();
  m_world.trace().write("end_state", {{"hash", endStateHash()}});
  m_world.trace().write("quit", {{"frames", m_world.clock().frameCount()}});
  if (!m_world.trace().close()) code = kExitWriteFailed;
  if (m_world.exitCode() != 0) {
    std::fprintf(stderr, "tiptoe: the run ended on an error (exit code %d); the log above says why\n", m_world.exitCode());
    return m_world.exitCode();
  }
  return code;
}

}  // namespace app
