// One frame of the test house (and of level 1) while the player walks and looks around:
// every behaviour, physics, navigation, animation, the UI, silent audio; the null renderer.
// Once without the enemy (the house as it was before anything hunted the player), once
// with the enemy chasing the walking player: its sight rays, a path planned to the
// player every frame, its run animation and voice.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/session.h"
#include "game/characters/baby_control.h"
#include "game/player/first_person_controller.h"
#include "tests/support/alloc_counter.h"

namespace {

enum class Enemy { None, Chasing };

void runHouseFrames(benchmark::State& state, Enemy enemy, const char* scene = "TestHouse") {
  std::filesystem::path data = std::filesystem::temp_directory_path() / "tiptoe-house-bench";
  app::Options options;
  options.headless = true;
  options.scene = scene;
  options.dataDir = data.string();
  app::GameSession session(options);
  if (session.prepare() != app::PrepareResult::Ready) {
    state.SkipWithError("the house did not load");
    return;
  }
  engine::scene::World& world = session.world();
  world.watchdog().setEnabled(false);  // its lines about slow frames are not the frame's work
  engine::scene::GameObject* enemyObject = world.findWithTag("Enemy");
  auto* player = world.findWithTag("Player")->getComponent<game::FirstPersonController>();
  if (!enemyObject || !player) {
    state.SkipWithError("the house has no enemy or no player");
    return;
  }
  if (enemy == Enemy::None) world.destroy(*enemyObject);
  // A won level: the enemy chases for ever and never catches, so every frame is a
  // chase frame and the player keeps walking.
  player->levelWon = true;

  engine::input::Input& input = session.input();
  // Walk in a slow circle: forward with a steady turn, so the player keeps moving
  // through the rooms and hits walls and furniture now and then.
  auto frame = [&] {
    input.standard().setAxis("Vertical", 1.0f);
    input.touchPad().setAxis("Horizontal1", 8.0f);
    session.frame(0.02f);
  };
  // Settle: starts, first paths, sounds, and one whole circle, so every list, pool
  // and free list has met its working size before the count starts.
  for (int i = 0; i < 1500; ++i) frame();
  if (enemy == Enemy::Chasing) {
    auto* baby = enemyObject->getComponent<game::BabyControl>();
    for (int i = 0; i < 6000 && !baby->isChasing; ++i) frame();
    if (!baby->isChasing) {
      state.SkipWithError("the enemy never saw the player");
      return;
    }
    for (int i = 0; i < 200; ++i) frame();  // caught up with the player
  }
  const long long before = tiptoe::alloc::threadCount();
  for (auto _ : state) frame();
  state.counters["allocs_per_frame"] =
      benchmark::Counter(double(tiptoe::alloc::threadCount() - before) / double(state.iterations()));
}

void BM_HouseFrameWalking(benchmark::State& state) { runHouseFrames(state, Enemy::None); }
BENCHMARK(BM_HouseFrameWalking)->Unit(benchmark::kMicrosecond);

/// Loading the test house again and again, as a level start or a retry does: every
/// object, its physics, its navigation mesh (baked, or read from the cache when the
/// argument is 1), the player and the HUD.
void BM_LevelLoad(benchmark::State& state) {
  const std::filesystem::path base = std::filesystem::temp_directory_path() / "tiptoe-load-bench";
  app::Options options;
  options.headless = true;
  options.scene = "TestHouse";
  options.dataDir = (base / "data").string();
  options.cacheDir = (base / "cache").string();
  options.noCache = state.range(0) == 0;
  app::GameSession session(options);
  if (session.prepare() != app::PrepareResult::Ready) {
    state.SkipWithError("the test house did not load");
    return;
  }
  for (auto _ : state) session.world().loadSceneNow("TestHouse");
}
BENCHMARK(BM_LevelLoad)->Arg(0)->Arg(1)->ArgName("cache")->Unit(benchmark::kMillisecond);

void BM_HouseFrameChased(benchmark::State& state) { runHouseFrames(state, Enemy::Chasing); }
BENCHMARK(BM_HouseFrameChased)->Unit(benchmark::kMicrosecond);

/// The same chase on the first level of the build list: the whole furnished house
/// (about 280 solid boxes, walls, stairs, doors and loose items) instead of the test house.
void BM_LevelFrameChased(benchmark::State& state) { runHouseFrames(state, Enemy::Chasing, "1"); }
BENCHMARK(BM_LevelFrameChased)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
