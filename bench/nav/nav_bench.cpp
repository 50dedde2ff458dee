// Navigation costs in the two-floor house: building the mesh (goal: under 50 ms at
// cell size 0.1), one path query across both floors, and one agent's frame step.

#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/nav/nav.h"
#include "engine/scene/world.h"
#include "tests/nav/two_floor_house.h"

using namespace engine;
using namespace engine::nav;

namespace {

struct QuietLog {
  QuietLog() {
    core::setLogSink([](core::LogLevel level, std::string_view id, std::string_view message) {
      if (level == core::LogLevel::Error)
        std::fprintf(stderr, "[%.*s] %.*s\n", int(id.size()), id.data(), int(message.size()), message.data());
    });
  }
} g_quiet;

void BM_BuildHouseMesh(benchmark::State& state) {
  const NavMeshBuildInput input = tiptoe::test::houseInput(tiptoe::test::makeTwoFloorHouse());
  NavMeshSettings settings;
  settings.cellSize = float(state.range(0)) / 100.0f;
  NavMesh mesh;
  for (auto _ : state) {
    if (!mesh.build(input, settings)) state.SkipWithError("build failed");
    benchmark::DoNotOptimize(mesh.polygonCount());
  }
  state.counters["polygons"] = double(mesh.polygonCount());
  state.counters["triangles"] = double(input.triangleCount());
}
BENCHMARK(BM_BuildHouseMesh)->Arg(10)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_PathQueryAcrossFloors(benchmark::State& state) {
  const tiptoe::test::TwoFloorHouse house = tiptoe::test::makeTwoFloorHouse();
  NavMesh mesh;
  if (!mesh.build(tiptoe::test::houseInput(house))) state.SkipWithError("build failed");
  Vec3 corners[64];
  float length = 0.0f;
  for (auto _ : state) {
    NavPathResult r = mesh.findPath(house.groundWestRoom, house.upperWestRoom, kAllAreas, corners);
    length = r.length;
    benchmark::DoNotOptimize(r);
  }
  state.counters["metres"] = double(length);
}
BENCHMARK(BM_PathQueryAcrossFloors)->Unit(benchmark::kMicrosecond);

void BM_SamplePosition(benchmark::State& state) {
  const tiptoe::test::TwoFloorHouse house = tiptoe::test::makeTwoFloorHouse();
  NavMesh mesh;
  if (!mesh.build(tiptoe::test::houseInput(house))) state.SkipWithError("build failed");
  NavMeshHit hit;
  for (auto _ : state) benchmark::DoNotOptimize(mesh.samplePosition({2, 0.5f, 6}, 5.0f, 1, hit));
}
BENCHMARK(BM_SamplePosition)->Unit(benchmark::kMicrosecond);

/// One agent walking between the two west rooms (up and down the stairs), turned
/// round whenever it arrives; each iteration is one navigation step of 0.02 s. The
/// re-plans on arrival are part of the average, as they are in the game.
void BM_AgentStep(benchmark::State& state) {
  const tiptoe::test::TwoFloorHouse house = tiptoe::test::makeTwoFloorHouse();
  NavSystem nav;
  scene::World world;
  world.addSystem(&nav);
  world.setService<NavSystem>(&nav);
  if (!nav.build(tiptoe::test::houseInput(house))) state.SkipWithError("build failed");
  scene::GameObject& o = world.createObject("Walker");
  o.transform().setPosition(house.groundWestRoom);
  NavAgent& agent = o.addComponent<NavAgent>(NavAgentDesc{.stoppingDistance = 0.2f});
  world.frame(0.0f);
  bool up = true;
  agent.setDestination(house.upperWestRoom);
  int trips = 0;
  for (auto _ : state) {
    nav.animate(world, 0.02f);
    if (!agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance()) {
      up = !up;
      agent.setDestination(up ? house.upperWestRoom : house.groundWestRoom);
      ++trips;
    }
  }
  state.counters["trips"] = double(trips);
}
BENCHMARK(BM_AgentStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
