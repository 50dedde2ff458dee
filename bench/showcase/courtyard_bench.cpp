// What a courtyard frame costs without drawing it: the walkers' behaviours, their
// navigation (paths, steering, avoidance), animation and root motion, the follow
// camera and the props. BM_Courtyard is the showcase scene as it ships (twenty
// walkers); BM_YardWalkers puts N walkers on the same yard to show the cost per walker.

#include <benchmark/benchmark.h>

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

}  // namespace

BENCHMARK_MAIN();
