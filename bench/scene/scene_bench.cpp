// The engine's heart under load: a frame of 1,000 behaviours with frame and physics
// steps and 100 running sequences.

#include <benchmark/benchmark.h>

#include "tests/support/alloc_counter.h"
#include "engine/scene/scene.h"

namespace {

using namespace engine;
using namespace engine::scene;

class Mover : public Behaviour {
 public:
  // Crossing -5 throws the speed back to 5, so the object bobs over a bounded height instead of
  // falling ever faster during a long run.
  void fixedUpdate() override { m_velocity.y -= 9.81f * world().deltaTime(); if (m_velocity.y < -5) m_velocity.y = 5; }
  void update() override { transform().translate(m_velocity * world().deltaTime(), true); }
 private:
  Vec3 m_velocity{1, 0, 0};
};

class Pulser : public Behaviour {
 public:
  void start() override { startSequence(Pulse()); }
  Sequence Pulse() {
    for (;;) {
      // At the benchmark's 0.02 s frames this wait runs out on the third frame (0.06 s), and the
      // waitFrame below adds another, so both kinds of wait stay in use.
      co_await waitSeconds(0.05f);
      ++count;
      co_await waitFrame();
    }
  }
  int count = 0;
};

void buildLoadScene(World& world) {
  for (int i = 0; i < 1000; ++i) {
    GameObject& o = world.createObject("Mover");
    o.addComponent<Mover>();
    // Every tenth object, so 100 sequences run beside the 1000 movers.
    if (i % 10 == 0) o.addComponent<Pulser>();
  }
}

void BM_Frame1000Behaviours(benchmark::State& state) {
  World world;
  world.addScene("Load", buildLoadScene);
  world.loadSceneNow("Load");
  for (int i = 0; i < 10; ++i) world.frame(0.02f);  // warm up: starts, first waits
  // Read after the warm-up, which keeps the allocations of loading and starting the scene out of
  // the per-frame figure.
  long long before = tiptoe::alloc::count();
  for (auto _ : state) world.frame(0.02f);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(double(tiptoe::alloc::count() - before) / double(state.iterations()));
  state.counters["sequences"] = world.scheduler().runningCount();
}
BENCHMARK(BM_Frame1000Behaviours)->Unit(benchmark::kMicrosecond);

class Ticker : public Behaviour {
 public:
  Sequence Tick() {
    for (;;) co_await waitFrame();
  }
};

void BM_ResumeSequences(benchmark::State& state) {
  World world;
  world.addScene("S", [](World& w) { w.createObject("T").addComponent<Ticker>(); });
  world.loadSceneNow("S");
  Ticker* t = world.find("T")->getComponent<Ticker>();
  const int n = int(state.range(0));
  for (int i = 0; i < n; ++i) t->startSequence(t->Tick());
  world.frame(0.02f);
  // Resumes the sequences without the rest of world.frame; the clock then opens its next frame
  // with a zero step, so no game time passes.
  for (auto _ : state) world.scheduler().resumeFrame(), world.clock().beginFrame(0.0f);
  // One item is one sequence resumed, which makes the runs with 100 and 1000 comparable.
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ResumeSequences)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
