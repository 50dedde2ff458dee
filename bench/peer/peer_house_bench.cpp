// The reference house of peer-house.json, headless: 148 static boxes on two floors,
// 10 loose boxes, 8 trigger volumes, 13 lights, a player walking the waypoint loop
// with three rays a frame, an enemy planning its path to the player every frame with
// two sight rays. Frames of 1/60 s, physics at 50 Hz, as the file says. Reports the
// median frame of 5,000 (and the 90th percentile and the worst), and the allocations.
//
//   taskset -c 0,1 ./peer_house_bench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/peer/peer_house.h"
#include "engine/nav/nav.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "tests/support/alloc_counter.h"

#ifndef TIPTOE_PEER_HOUSE
#define TIPTOE_PEER_HOUSE "peer-house.json"
#endif

namespace {

using namespace engine;

void BM_PeerHouseFrame(benchmark::State& state) {
  tiptoe::peer::PeerHouse house;
  std::string error;
  if (!tiptoe::peer::loadPeerHouse(TIPTOE_PEER_HOUSE, house, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  physics::PhysicsWorld physics;
  nav::NavSystem navigation(house.nav);
  render::RenderSystem renderer;  // the null renderer: the lights exist, nothing draws
  tiptoe::peer::PeerStats stats;
  {
    scene::World world;
    world.addSystem(&physics);
    world.setService(&physics);
    world.addSystem(&navigation);
    world.setService(&navigation);
    world.addSystem(&renderer);
    world.setService(&renderer);
    world.addScene("PeerHouse", [&](scene::World& w) { tiptoe::peer::buildPeerHouse(w, house, stats); });
    const auto loadStart = std::chrono::steady_clock::now();
    world.loadSceneNow("PeerHouse");
    const double loadMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loadStart).count();
    if (!navigation.hasMesh()) {
      state.SkipWithError("no navigation mesh");
      return;
    }
    constexpr float kFrame = 1.0f / 60;
    for (int i = 0; i < 600; ++i) world.frame(kFrame);  // settle: ten seconds of the walk and the chase
    std::vector<double> frameUs;
    frameUs.reserve(size_t(state.max_iterations));
    const tiptoe::peer::PeerStats before = stats;
    const long long allocs = tiptoe::alloc::threadCount();
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      world.frame(kFrame);
      frameUs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["allocs_per_frame"] = double(tiptoe::alloc::threadCount() - allocs) / double(frameUs.size());
    std::sort(frameUs.begin(), frameUs.end());
    state.counters["frameUsMedian"] = frameUs[frameUs.size() / 2];
    state.counters["frameUsP90"] = frameUs[frameUs.size() * 9 / 10];
    state.counters["frameUsMax"] = frameUs.back();
    state.counters["loadMs"] = loadMs;
    state.counters["navPolys"] = navigation.mesh().polygonCount();
    state.counters["waypoints"] = stats.waypointsReached - before.waypointsReached;
    state.counters["pathsFound%"] =
        100.0 * (stats.pathsFound - before.pathsFound) / std::max(1, stats.pathsPlanned - before.pathsPlanned);
    state.counters["sightRaysSeeing"] = stats.sightings - before.sightings;
    state.counters["triggerEnters"] = stats.triggerEnters - before.triggerEnters;
    state.counters["playerHeight"] = world.find("Player")->transform().position().y;
  }
}
BENCHMARK(BM_PeerHouseFrame)->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
