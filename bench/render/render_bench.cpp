// A frame of the night room with 200 lit crates and a HUD of 30 widgets at 1280x720,
// drawn for real (offscreen EGL unless SDL_VIDEODRIVER says otherwise), and the text
// work of a HUD on the CPU.
//
//   taskset -c 0,1 ./render_bench      (two cores, like a modest phone)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "engine/platform/window.h"
#include "engine/render/render.h"
#include "engine/scene/world.h"
#include "tests/render/test_scene.h"

using namespace engine;
using namespace engine::render;

namespace {

struct BenchEnvironment {
  BenchEnvironment() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }
} g_environment;

double processCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

/// A 1280x720 window without vsync, or null after skipping the benchmark with SDL's reason.
std::unique_ptr<platform::Window> openWindow(benchmark::State& state) {
  platform::WindowResult opened = platform::Window::open({.width = 1280, .height = 720, .vsync = false});
  if (!opened) state.SkipWithError(opened.error.c_str());
  return std::move(opened.window);
}

RenderBackend backendOf(const platform::Window& window) {
  return window.api() == platform::GraphicsApi::OpenGLES3 ? RenderBackend::OpenGLES3 : RenderBackend::OpenGL33Core;
}

/// A renderer on the window, the HUD's draw list it draws, and a world drawn by it (which
/// goes first).
struct DrawnWorld {
  DrawnWorld(const platform::Window& window, const RenderDesc& desc) : render(desc) {
    render.setScreenSize(window.drawableSize());
    render.setUiLists(&hud, nullptr);
    world.setService(&render);
    world.addSystem(&render);
  }
  RenderSystem render;
  ui::DrawList hud;
  scene::World world;
};

/// Times the benchmark's frames: `step` moves the scene on, then the world's frame, a
/// pixel read back and the swap. Reports the CPU time of every thread per frame and the
/// median frame.
template <class Step>
void timeFrames(benchmark::State& state, scene::World& world, RenderSystem& render, platform::Window& window,
                Step&& step) {
  std::vector<uint8_t> pixel;
  std::vector<double> frameMs;
  frameMs.reserve(1 << 14);
  const double cpuStart = processCpuSeconds();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    step();
    world.frame(1.0f / 60);
    // Reading a pixel waits for the frame to be finished, as a real swap with vsync
    // would; without it a software GPU may queue frames and the time says nothing.
    render.readPixels(0, 0, 1, 1, pixel);
    window.swap();
    if (frameMs.size() < frameMs.capacity())
      frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  // Every thread of the process, the rasteriser's included: the work a frame costs,
  // less disturbed than the wall time by others on a shared machine.
  state.counters["cpuMsAllThreads"] = (processCpuSeconds() - cpuStart) * 1000.0 / double(state.iterations());
  // The median frame: the mean of a shared machine's run carries its hiccups.
  if (!frameMs.empty()) {
    std::nth_element(frameMs.begin(), frameMs.begin() + ptrdiff_t(frameMs.size() / 2), frameMs.end());
    state.counters["frameMsMedian"] = frameMs[frameMs.size() / 2];
  }
  state.counters["drawCalls"] = render.stats().drawCalls;
}

/// args: static crates (0/1), minimap camera (0/1), render scale in percent.
void BM_Frame200CratesAndHud(benchmark::State& state) {
  const bool staticCrates = state.range(0) != 0, minimap = state.range(1) != 0;
  const float scale = float(state.range(2)) / 100.0f;
  std::unique_ptr<platform::Window> opened = openWindow(state);
  if (!opened) return;
  auto& window = *opened;
  const RenderBackend backend = backendOf(window);
  {
    DrawnWorld drawn(window, {.backend = backend, .renderScale = scale});
    auto& [render, hud, world] = drawn;
    ui::TextureHandle map = minimap ? render.createRenderTexture({.width = 200, .height = 200}) : 0;
    world.addScene("Room", [&](scene::World& w) {
      tiptoe::test::buildTestScene(w, {.boxes = 200, .staticBoxes = staticCrates, .minimap = map});
    });
    world.loadSceneNow("Room");
    tiptoe::test::buildTestHud(hud, Vec2(window.drawableSize()), map, 30);
    scene::GameObject* player = world.find("Player");
    // Warm up along the whole path the player walks below, as the timed frames do it:
    // uploads, glyphs, the shader variants for every light set on the way, and the
    // driver's read-back path (its first use builds code for half a second) are all made
    // before the clock runs.
    std::vector<uint8_t> pixel;
    for (int i = 0; i <= 32; ++i) {
      player->transform().setPosition({std::sin(float(i) * kPi / 16) * 2, 1.7f, 7});
      world.frame(1.0f / 60);
      render.readPixels(0, 0, 1, 1, pixel);
      window.swap();
    }
    if (const char* png = std::getenv("TIPTOE_BENCH_PNG")) render.screenshot(png);  // to look at what is timed
    float t = 0;
    // The view changes every frame.
    timeFrames(state, world, render, window, [&] {
      t += 0.01f;
      player->transform().setPosition({std::sin(t) * 2, 1.7f, 7});
    });
    state.counters["triangles"] = render.stats().triangles;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  }
}
BENCHMARK(BM_Frame200CratesAndHud)
    ->Args({0, 1, 100})
    ->Args({1, 1, 100})
    ->Args({0, 0, 100})
    ->Args({1, 0, 100})
    ->Args({0, 1, 75})
    ->Args({1, 1, 75})
    ->ArgNames({"static", "minimap", "scale"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

/// The HUD a player sees along the test house's route (the minimap in its frame, the
/// stick, the buttons and the hint), as the UI hands it to the renderer at 1280x720.
void routeHud(ui::DrawList& list, ui::TextureHandle map) {
  using ui::DrawRect;
  list.clear();
  auto rect = [&](float x, float y, float w, float h, float alpha, float radius, ui::TextureHandle texture = 0,
                  float border = 0) {
    list.addRect() = DrawRect{.rect = {x, y, w, h}, .color = {0.75f, 0.72f, 0.65f, alpha}, .texture = texture,
                              .cornerRadius = radius, .border = border};
  };
  auto text = [&](const char* s, float x, float y, float w, float h, float size) {
    ui::DrawText& t = list.addText();
    t.text = s;
    t.rect = {x, y, w, h};
    t.size = size;
    t.anchor = ui::TextAnchor::MiddleCenter;
  };
  rect(20, 127, 200, 200, 0.9f, 7, 0, 5.33f);  // the frame's rim, under the opaque map
  rect(24, 131, 192, 192, 1, 0, map);
  rect(114, 221, 12, 12, 1, 6);
  rect(635, 355, 11, 11, 0.45f, 5);
  rect(637, 357, 7, 7, 0.7f, 3);
  rect(1200, 13, 67, 67, 0.55f, 33);
  text("II", 1200, 13, 67, 67, 27);
  rect(60, 433, 227, 227, 0.35f, 113);
  rect(126, 499, 95, 95, 0.55f, 48);
  rect(1107, 547, 133, 133, 0.55f, 67);
  text("JUMP", 1107, 547, 133, 133, 27);
  rect(970, 557, 113, 113, 0.55f, 57);
  text("RUN", 970, 557, 113, 113, 27);
  rect(1120, 13, 67, 67, 0.55f, 33);
  text("!", 1120, 13, 67, 67, 29);
  rect(1040, 13, 67, 67, 0.55f, 33);
  text("?", 1040, 13, 67, 67, 29);
  rect(307, 83, 667, 60, 0.45f, 13);
  text("Tap ! for your task and ? for the controls", 307, 83, 667, 60, 24);
}

/// The route's HUD alone over a cleared screen, with the minimap image drawn into each
/// frame: what the UI pass costs, mostly in the rasteriser's threads (`cpuMsAllThreads`).
void BM_RouteHud(benchmark::State& state) {
  std::unique_ptr<platform::Window> opened = openWindow(state);
  if (!opened) return;
  auto& window = *opened;
  const RenderBackend backend = backendOf(window);
  {
    DrawnWorld drawn(window, {.backend = backend});
    auto& [render, hud, world] = drawn;
    const ui::TextureHandle map = render.createRenderTexture({.width = 256, .height = 256});
    world.addScene("Empty", [&](scene::World& w) {
      w.createObject("Camera").addComponent<Camera>(CameraDesc{.clearColor = {0.2f, 0.2f, 0.25f, 1}});
      w.createObject("MapCamera").addComponent<Camera>(CameraDesc{.orthographic = true, .depth = -2, .target = map});
    });
    world.loadSceneNow("Empty");
    routeHud(hud, map);
    std::vector<uint8_t> pixel;
    for (int i = 0; i < 10; ++i) {
      world.frame(1.0f / 60);
      render.readPixels(0, 0, 1, 1, pixel);
      window.swap();
    }
    if (const char* png = std::getenv("TIPTOE_BENCH_PNG")) render.screenshot(png);
    timeFrames(state, world, render, window, [] {});
  }
}
BENCHMARK(BM_RouteHud)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

const char* const kLabels[] = {"Pause", "Crouch", "Run", "Throw", "Hide", "Use", "Settings", "Retry", "Ждём здесь",
                               "Ωμέγα", "Élan vital", "Level 12", "Find the key under the bed, then sneak past the "
                               "kitchen without waking anyone.", "16.7 ms (60 fps)"};

/// Lays out a HUD's worth of labels (40, some wrapped) as the renderer does each frame.
void BM_HudTextLayout(benchmark::State& state) {
  Font font;
  TextLayout layout;
  size_t glyphs = 0;
  for (auto _ : state) {
    for (int i = 0; i < 40; ++i) {
      const char* text = kLabels[i % 14];
      layout.layout(font, text, {float(i % 10) * 120, float(i / 10) * 40, 200, 80}, 14 + float(i % 4) * 4,
                    ui::TextAnchor(i % 9), i % 3 == 0);
      glyphs += layout.glyphs().size();
    }
    benchmark::DoNotOptimize(glyphs);
  }
  state.counters["labels/s"] = benchmark::Counter(40.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HudTextLayout)->Unit(benchmark::kMicrosecond);

/// Measures those labels the way the UI's layout asks the font (TextMetrics).
void BM_HudTextMeasure(benchmark::State& state) {
  Font font;
  const ui::TextMetrics& metrics = font;
  float total = 0;
  for (auto _ : state) {
    for (int i = 0; i < 40; ++i) total += metrics.lineWidth(kLabels[i % 14], 18);
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_HudTextMeasure)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
