// The real test house drawn in a window at 1280x720, as a player sees it: the route a
// playtester walks (scripts/routes/test_house.jsonl: the living room, the kitchen, the
// hall, the stairs, the bedroom) and the hiding view held at its end, at a fixed 0.02 s
// a frame. Each frame waits for the picture to be finished (one pixel read back, as a
// swap with vsync would) and is timed from the start of its logic to the end of its
// drawing. Reports the median, the 90th percentile and the worst frame after the first
// second, for the whole route and for the bedroom and the hiding view on their own.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" taskset -c 0,1 ./house_render_bench
//   (or SDL_VIDEODRIVER=offscreen for EGL without an X server)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <sys/resource.h>
#include <time.h>

#include "app/session.h"
#include "game/player/first_person_controller.h"

#ifndef TIPTOE_ROUTES_DIR
#define TIPTOE_ROUTES_DIR "scripts/routes"
#endif

namespace {

/// CPU time of every thread of the process so far (the rasteriser's threads too), in ms:
/// steadier than the wall clock on a shared machine.
double processCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3) + (double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-3);
}

/// CPU time of the calling thread so far, in ms: the main thread's own share of a frame
/// (logic, recording the draws, the driver's vertex work and binning).
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

struct Stats {
  std::vector<double> ms;
  void add(double v) { ms.push_back(v); }
  double at(double q) {
    if (ms.empty()) return 0;
    std::sort(ms.begin(), ms.end());
    return ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))];
  }
};

void BM_HouseRoute(benchmark::State& state) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "tiptoe-render-bench";
  app::Options options;
  options.headless = false;
  options.scene = "TestHouse";
  options.dataDir = (data / "data").string();
  options.cacheDir = (data / "cache").string();
  options.script = TIPTOE_ROUTES_DIR "/test_house.jsonl";
  options.frameTime = 0.02f;  // the step the route was recorded at
  options.fixedFrameTime = true;
  options.enemyStill = true;  // the route is walked past the enemy, as a playtest does
  options.width = 1280;
  options.height = 720;
  constexpr double kRouteEnd = 22.0;  // the route, then the hiding view held
  for (auto _ : state) {
    app::GameSession session(options);
    if (session.prepare() != app::PrepareResult::Ready) {
      state.SkipWithError("no window (run under xvfb-run or with SDL_VIDEODRIVER=offscreen)");
      return;
    }
    Stats all, bedroom, hiding, allCpu, bedroomCpu, hidingCpu;
    // The main thread's CPU time up to the end of its recording, and the wall time spent
    // waiting for the picture and presenting it.
    Stats mainCpu, hidingMainCpu, waitMs, presentMs;
    // The minimap draws 30 times a second, so frames with and without it alternate along
    // the route: the difference of their medians is what drawing the map costs a frame.
    Stats mapFrames, noMapFrames;
    // Draws the walls and floors hid from the view (skipped before they reached the GPU).
    Stats occluded;
    // Triangles handed to the rasteriser a frame (each instance counted).
    Stats triangles;
    std::vector<uint8_t> pixel;
    int over33 = 0;
    int variantsBuilt = 0;  // shader variants the draws met for the first time, after the first second
    double worst = 0;
    engine::scene::World& world = session.world();
    while (world.clock().unscaledTime() < kRouteEnd) {
      const auto start = std::chrono::steady_clock::now();
      const double cpuStart = processCpuMs();
      const double threadStart = threadCpuMs();
      session.frame(options.frameTime);
      const double recorded = threadCpuMs() - threadStart;
      const auto waitStart = std::chrono::steady_clock::now();
      session.render().readPixels(0, 0, 1, 1, pixel);
      const auto presentStart = std::chrono::steady_clock::now();
      session.present();
      const auto end = std::chrono::steady_clock::now();
      const double ms = std::chrono::duration<double, std::milli>(end - start).count();
      if (world.clock().unscaledTime() < 1.0) continue;  // the first second: shaders, uploads
      variantsBuilt += session.render().stats().shaderVariantsBuilt;
      all.add(ms);
      (session.render().stats().cameras > 1 ? mapFrames : noMapFrames).add(ms);
      mainCpu.add(recorded);
      occluded.add(session.render().stats().drawsOccluded);
      triangles.add(session.render().stats().triangles);
      waitMs.add(std::chrono::duration<double, std::milli>(presentStart - waitStart).count());
      presentMs.add(std::chrono::duration<double, std::milli>(end - presentStart).count());
      const double cpu = processCpuMs() - cpuStart;
      allCpu.add(cpu);
      worst = std::max(worst, ms);
      over33 += ms > 33.0;
      engine::scene::GameObject* player = world.findWithTag("Player");
      if (!player) continue;
      const engine::Vec3 p = player->transform().position();
      const auto* fpc = player->getComponent<game::FirstPersonController>();
      if (fpc && fpc->isHidden) {
        hiding.add(ms);
        hidingCpu.add(cpu);
        hidingMainCpu.add(recorded);
      } else if (p.y > 3.3f && p.x < 5.7f && p.z < 6.0f) {
        bedroom.add(ms);
        bedroomCpu.add(cpu);
      }
    }
    session.keepShaderVariants();
    state.counters["fpsMedian"] = 1000.0 / std::max(1e-3, all.at(0.5));
    state.counters["msMedian"] = all.at(0.5);
    state.counters["msP90"] = all.at(0.9);
    state.counters["msWorst"] = worst;
    state.counters["framesOver33ms"] = over33;
    state.counters["variantsBuiltAfter1s"] = variantsBuilt;
    state.counters["bedroomMsMedian"] = bedroom.at(0.5);
    state.counters["hidingMsMedian"] = hiding.at(0.5);
    state.counters["hidingFrames"] = double(hiding.ms.size());
    state.counters["bedroomFrames"] = double(bedroom.ms.size());
    // The same three medians in CPU time of all threads per frame.
    state.counters["cpuMsMedian"] = allCpu.at(0.5);
    state.counters["bedroomCpuMsMedian"] = bedroomCpu.at(0.5);
    state.counters["hidingCpuMsMedian"] = hidingCpu.at(0.5);
    // Where the wall time goes: the main thread's own CPU time per frame (steady on a busy
    // machine), the wait for the rasteriser's threads to finish the picture, the swap.
    state.counters["mainCpuMsMedian"] = mainCpu.at(0.5);
    state.counters["hidingMainCpuMsMedian"] = hidingMainCpu.at(0.5);
    state.counters["waitMsMedian"] = waitMs.at(0.5);
    state.counters["presentMsMedian"] = presentMs.at(0.5);
    state.counters["mapFramesMsMedian"] = mapFrames.at(0.5);
    state.counters["noMapFramesMsMedian"] = noMapFrames.at(0.5);
    state.counters["drawCalls"] = session.render().stats().drawCalls;
    state.counters["drawsOccluded"] = session.render().stats().drawsOccluded;
    state.counters["drawsOccludedMedian"] = occluded.at(0.5);
    state.counters["trianglesMedian"] = triangles.at(0.5);
    state.counters["trianglesMost"] = triangles.at(1.0);
  }
}
BENCHMARK(BM_HouseRoute)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
