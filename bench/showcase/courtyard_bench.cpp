// What a courtyard frame costs without drawing it: the walkers' behaviours, their
// navigation (paths, steering, avoidance), animation and root motion, the follow
// camera and the props. BM_Courtyard is the showcase scene as it ships (twenty
// walkers); BM_YardWalkers puts N walkers on the same yard to show the cost per walker.
// BM_RagdollFall times one walker's ragdoll from R to two seconds later (the push, the
// fall, landing and settling); BM_CourtyardOneRagdoll the courtyard with the watched
// walker lying as a ragdoll among the nineteen others.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/level_builder.h"
#include "content/palette.h"
#include "content/prefabs/walker.h"
#include "content/showcase_scenes.h"
#include "engine/anim/anim.h"
#include "engine/input/input.h"
#include "engine/nav/nav.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "game/characters/ragdoll_toggle.h"

namespace {

using engine::scene::World;

struct Yard {
  engine::input::Input input;
  engine::physics::PhysicsWorld physics;
  engine::nav::NavSystem nav;
  engine::anim::AnimationSystem animation;
  engine::ui::UiSystem ui{input};
  World world{3};
  Yard() {
    world.setService(&input);
    world.addSystem(&physics);
    world.setService(&physics);
    world.addSystem(&nav);
    world.setService(&nav);
    animation.attach(world);
    ui.attach(world);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      world.frame(0.02f);
      input.newFrame();
    }
  }
  /// R goes down for one frame: the ragdoll switches that listen drop their walkers.
  void pressR() {
    input.setKey(engine::input::Key::R, true);
    frames(1);
    input.setKey(engine::input::Key::R, false);
  }
};

void BM_Courtyard(benchmark::State& state) {
  Yard yard;
  yard.world.addScene(content::kCourtyardScene, content::buildCourtyardScene);
  yard.world.loadSceneNow(content::kCourtyardScene);
  yard.frames(100);  // past the first paths and into the walk
  for (auto _ : state) yard.frames(1);
  state.SetItemsProcessed(state.iterations() * content::kCourtyardWalkers);
}
BENCHMARK(BM_Courtyard)->Unit(benchmark::kMicrosecond);

void BM_YardWalkers(benchmark::State& state) {
  const int walkers = int(state.range(0));
  Yard yard;
  content::Palette palette;
  yard.world.addScene("Yard", [&](World& w) {
    content::nameGameLayers(w);
    content::buildStaticBox(w, {.name = "Floor", .center = {0, -0.1f, 0}, .size = {60, 0.2f, 60}, .material = "concrete"},
                            palette);
    for (int i = 0; i < walkers; ++i)
      content::buildWalker(w, palette, {.position = {float(i % 10) * 4.0f - 18, 0, float(i / 10) * 4.0f - 18}});
  });
  yard.world.loadSceneNow("Yard");
  yard.frames(100);
  for (auto _ : state) yard.frames(1);
  state.SetItemsProcessed(state.iterations() * walkers);
  state.counters["per_walker"] =
      benchmark::Counter(double(walkers), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_YardWalkers)->Arg(1)->Arg(20)->Arg(100)->ArgName("walkers")->Unit(benchmark::kMicrosecond);

void BM_RagdollFall(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto yard = std::make_unique<Yard>();
    content::Palette palette;
    engine::scene::GameObject* walker = nullptr;
    yard->world.addScene("Yard", [&](World& w) {
      content::nameGameLayers(w);
      content::buildStaticBox(w, {.name = "Floor", .center = {0, -0.1f, 0}, .size = {40, 0.2f, 40}, .material = "concrete"},
                              palette);
      walker = &content::buildWalker(w, palette, {});
    });
    yard->world.loadSceneNow("Yard");
    walker->getComponent<game::RagdollToggle>()->setEnabled(true);
    yard->frames(50);
    state.ResumeTiming();
    yard->pressR();
    yard->frames(100);
    state.PauseTiming();
    yard.reset();
    state.ResumeTiming();
  }
  state.counters["per_frame"] = benchmark::Counter(101, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RagdollFall)->Unit(benchmark::kMillisecond);

void BM_CourtyardOneRagdoll(benchmark::State& state) {
  Yard yard;
  yard.world.addScene(content::kCourtyardScene, content::buildCourtyardScene);
  yard.world.loadSceneNow(content::kCourtyardScene);
  yard.frames(100);
  yard.pressR();    // the walker the camera watches falls
  yard.frames(500);  // lands and settles
  for (auto _ : state) yard.frames(1);
  state.SetItemsProcessed(state.iterations() * content::kCourtyardWalkers);
}
BENCHMARK(BM_CourtyardOneRagdoll)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
