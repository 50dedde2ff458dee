// What the animation stage of a frame costs: a house full of doors (resting and
// swinging) and a crowd of walkers on a full humanoid rig with a walk/run blend, a
// second layer and root motion. Also counts heap allocations per frame (should be 0).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/anim/anim_rigs.h"
#include "tests/support/alloc_counter.h"



namespace {

using namespace tiptoe::test;

// A humanoid: every bone is a child of the one before it along its limb.
const char* const kBonePaths[] = {
    "Hips", "Hips/Spine", "Hips/Spine/Chest", "Hips/Spine/Chest/Neck", "Hips/Spine/Chest/Neck/Head",
    "Hips/Spine/Chest/LUpperArm", "Hips/Spine/Chest/LUpperArm/LLowerArm", "Hips/Spine/Chest/LUpperArm/LLowerArm/LHand",
    "Hips/Spine/Chest/RUpperArm", "Hips/Spine/Chest/RUpperArm/RLowerArm", "Hips/Spine/Chest/RUpperArm/RLowerArm/RHand",
    "Hips/LUpperLeg", "Hips/LUpperLeg/LLowerLeg", "Hips/LUpperLeg/LLowerLeg/LFoot",
    "Hips/RUpperLeg", "Hips/RUpperLeg/RLowerLeg", "Hips/RUpperLeg/RLowerLeg/RFoot"};

// Gives every bone the same five rotation keys, a quarter of the clip apart, so all curves cost
// the same to sample. The angle follows a sine: with `swing` 25 the keys are 0, 25, 0, -25 and 0
// degrees about X. The last key matches the first, so the loop closes without a jump.
ClipPtr humanoidCycle(const char* name, float seconds, float swing, float metresPerSecond) {
  AnimationClipDesc d{.name = name, .length = seconds, .loop = true};
  for (const char* path : kBonePaths) {
    TransformCurveDesc c{.path = path};
    for (int k = 0; k <= 4; ++k) {
      float t = seconds * float(k) / 4;
      c.rotation.push_back({t, glm::angleAxis(swing * kDegToRad * std::sin(float(k) * kPi / 2), Vec3(1, 0, 0))});
    }
    d.curves.push_back(std::move(c));
  }
  // Relies on "Hips" being the first entry of `kBonePaths`. Only this curve also carries position
  // keys, a 4 cm rise that is back at its start height when the loop ends.
  d.curves[0].position = {{0, {0, 1, 0}}, {seconds / 2, {0, 1.04f, 0}}, {seconds, {0, 1, 0}}};
  // The distance is speed times length, so the average speed holds whatever the clip's length: Run
  // covers 4.0 * 0.7 = 2.8 m along -Z per loop, and Idle stays in place.
  d.rootPosition = {{0, Vec3(0)}, {seconds, Vec3(0, 0, -metresPerSecond * seconds)}};
  return AnimationClip::create(std::move(d));
}

// The blend thresholds 1.4 and 4.0 repeat the root speeds given to the walk and run clips, so
// change them together. Both transitions compare strictly against 0.1; at exactly that value
// neither condition holds.
ControllerPtr humanoidController() {
  ClipPtr idle = humanoidCycle("Idle", 2.0f, 2, 0);
  ClipPtr walk = humanoidCycle("Walk", 1.0f, 25, 1.4f);
  ClipPtr run = humanoidCycle("Run", 0.7f, 45, 4.0f);
  AnimationClipDesc aim{.name = "Aim"};
  // Indices 8 to 10 are the right arm, from upper arm to hand, so reordering `kBonePaths` would
  // aim other bones. One key at time 0 makes this a held pose.
  for (int i = 8; i <= 10; ++i) aim.curves.push_back({.path = kBonePaths[i], .rotation = {{0, yaw(-60)}}});
  return AnimatorController::create({
      .parameters = {{.name = "Speed"}, {.name = "shoot", .type = ParameterType::Trigger}},
      .layers = {{.name = "Base",
                  .defaultState = "Locomotion.Idle",
                  .states = {{.name = "Idle", .machine = "Locomotion", .clip = idle},
                             {.name = "WalkRun", .machine = "Locomotion", .blendParameter = "Speed",
                              .blend = {{walk, 1.4f}, {run, 4.0f}}}},
                  .transitions = {{.from = "Locomotion.Idle", .to = "Locomotion.WalkRun",
                                   .conditions = {{"Speed", ConditionMode::Greater, 0.1f}}},
                                  {.from = "Locomotion.WalkRun", .to = "Locomotion.Idle",
                                   .conditions = {{"Speed", ConditionMode::Less, 0.1f}}}}},
                 {.name = "Armed", .defaultWeight = 1, .states = {{.name = "Aim", .clip = AnimationClip::create(aim)}}}},
  });
}

// Each path is split at its last slash: "Hips/Spine/Chest" becomes an object "Chest" under
// "Hips/Spine". The parent is looked up among objects already made, so `kBonePaths` must list
// parents before children. A path with no slash hangs directly from the root.
GameObject& buildHumanoid(World& w, const ControllerPtr& controller) {
  GameObject& root = w.createObject("Walker");
  for (const char* path : kBonePaths) {
    std::string_view p(path);
    size_t slash = p.rfind('/');
    engine::scene::Transform* parent =
        slash == std::string_view::npos ? &root.transform() : root.transform().find(p.substr(0, slash));
    w.createObject(std::string(p.substr(slash == std::string_view::npos ? 0 : slash + 1)), parent);
  }
  root.addComponent<Animator>(controller, AnimatorDesc{.applyRootMotion = true});
  return root;
}

// `before` must be read right before the timed loop, or setup allocations would be averaged into
// the result.
void reportAllocations(benchmark::State& state, long before) {
  state.counters["allocs/frame"] =
      benchmark::Counter(double(tiptoe::alloc::count() - before) / double(state.iterations()));
}

void BM_Doors(benchmark::State& state) {
  const int doors = int(state.range(0));
  const bool swinging = state.range(1) != 0;
  AnimWorld rig;
  std::vector<Animator*> animators;
  ControllerPtr controller = doorController();
  rig.build([&](World& w) {
    for (int i = 0; i < doors; ++i) animators.push_back(buildDoor(w, controller).getComponent<Animator>());
  });
  // Runs before the counter is read, so what the first frames allocate is left out.
  rig.run(1.0f);
  int frame = 0;
  long before = tiptoe::alloc::count();
  for (auto _ : state) {
    // At 0.02 s a frame the doors toggle every 1.2 s, starting with the first timed frame.
    if (swinging && frame++ % 60 == 0)
      for (Animator* a : animators) a->setBool("OpenDoor", !a->getBool("OpenDoor"));
    rig.system.animate(rig.world, 0.02f);
  }
  reportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * doors);
}
BENCHMARK(BM_Doors)->ArgsProduct({{200}, {0, 1}})->ArgNames({"doors", "swinging"});

void BM_Walkers(benchmark::State& state) {
  const int walkers = int(state.range(0));
  AnimWorld rig;
  std::vector<Animator*> animators;
  ControllerPtr controller = humanoidController();
  rig.build([&](World& w) {
    for (int i = 0; i < walkers; ++i) animators.push_back(buildHumanoid(w, controller).getComponent<Animator>());
  });
  constexpr int speedId = Animator::parameterId("Speed");
  rig.run(0.5f);
  int frame = 0;
  long before = tiptoe::alloc::count();
  for (auto _ : state) {
    ++frame;
    // The target steps through 0 to 4, moving on every 50 frames and offset by index, so the crowd
    // mixes idle, walk and run. At frame 100 walker 3 gets (2 + 3) % 5 = 0 and heads for Idle,
    // while walker 0 gets 2, between the two blend thresholds.
    for (size_t i = 0; i < animators.size(); ++i)
      animators[i]->setFloat(speedId, float((frame / 50 + int(i)) % 5), 0.1f, 0.02f);
    rig.system.animate(rig.world, 0.02f);
  }
  reportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * walkers);
}
BENCHMARK(BM_Walkers)->Arg(1)->Arg(20)->Arg(100)->ArgName("walkers");

}  // namespace

BENCHMARK_MAIN();
