// A frame of the night room with 200 lit crates and a HUD of 30 widgets at 1280x720,
// drawn for real (offscreen EGL unless SDL_VIDEODRIVER says otherwise), and the text
// work of a HUD on the CPU.
//
//   taskset -c 0,1 ./render_bench      (two cores, like a modest phone)

#include <benchmark/benchmark.h>

#include <cstdlib>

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

/// args: static crates (0/1), minimap camera (0/1), render scale in percent.
void BM_Frame200CratesAndHud(benchmark::State& state) {
  const bool staticCrates = state.range(0) != 0, minimap = state.range(1) != 0;
  const float scale = float(state.range(2)) / 100.0f;
  platform::WindowResult opened = platform::Window::open({.width = 1280, .height = 720, .vsync = false});
  if (!opened) {
    state.SkipWithError(opened.error.c_str());
    return;
  }
  auto& window = *opened.window;
  auto backend = window.api() == platform::GraphicsApi::OpenGLES3 ? RenderBackend::OpenGLES3 : RenderBackend::OpenGL33Core;
  {
    RenderSystem render({.backend = backend, .renderScale = scale});
    render.setScreenSize(window.drawableSize());
    ui::DrawList hud;
    render.setUiLists(&hud, nullptr);
    scene::World world;
    world.setService(&render);
    world.addSystem(&render);
    ui::TextureHandle map = minimap ? render.createRenderTexture({.width = 200, .height = 200}) : 0;
    world.addScene("Room", [&](scene::World& w) {
      tiptoe::test::buildTestScene(w, {.boxes = 200, .staticBoxes = staticCrates, .minimap = map});
    });
    world.loadSceneNow("Room");
    tiptoe::test::buildTestHud(hud, Vec2(window.drawableSize()), map, 30);
    scene::GameObject* player = world.find("Player");
    for (int i = 0; i < 5; ++i) {  // warm up: uploads, glyphs, shader variants
      world.frame(1.0f / 60);
      window.swap();
    }
    float t = 0;
    std::vector<uint8_t> pixel;
    for (auto _ : state) {
      t += 0.01f;
      player->transform().setPosition({std::sin(t) * 2, 1.7f, 7});  // the view changes every frame
      world.frame(1.0f / 60);
      // Reading a pixel waits for the frame to be finished, as a real swap with vsync
      // would; without it a software GPU may queue frames and the time says nothing.
      render.readPixels(0, 0, 1, 1, pixel);
      window.swap();
    }
    state.counters["drawCalls"] = render.stats().drawCalls;
    state.counters["triangles"] = render.stats().triangles;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  }
}
BENCHMARK(BM_Frame200CratesAndHud)
    ->Args({0, 1, 100})
    ->Args({1, 1, 100})
    ->Args({0, 0, 100})
    ->Args({0, 1, 75})
    ->Args({1, 1, 75})
    ->ArgNames({"static", "minimap", "scale"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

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
