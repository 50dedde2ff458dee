// Costs of the physics the game runs every frame, in the house the tests walk:
// the aim and sight rays, the player's ground sphere cast, one controller move, and
// a whole physics step with the player, the enemy and 20 loose bodies.

#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/physics/testing/test_house.h"

namespace {

using namespace engine;
using namespace engine::physics;
using engine::scene::GameObject;
using engine::scene::World;

/// Walks the player round in a circle inside its room, as a held stick does.
class CircleWalker : public scene::Behaviour {
 public:
  void fixedUpdate() override {
    auto* cc = gameObject().getComponent<CharacterController>();
    m_angle += 0.05f;
    Vec3 v(std::cos(m_angle) * 4.0f, cc->isGrounded() ? -10.0f : -5.0f, std::sin(m_angle) * 4.0f);
    cc->move(v * 0.02f);
  }

 private:
  float m_angle = 0;
};

/// Moves the enemy's kinematic capsule back and forth across its room.
class Patrol : public scene::Behaviour {
 public:
  void update() override {
    m_t += 0.02f;
    transform().setPosition(m_start + Vec3(std::sin(m_t) * 1.5f, 0, 0));
  }
  void start() override { m_start = transform().position(); }

 private:
  Vec3 m_start{0};
  float m_t = 0;
};

/// Keeps loose bodies awake and moving: the costly case. (Once per frame, so that it
/// also runs in the benchmark that calls the physics step by hand.)
class Jostle : public scene::Behaviour {
 public:
  void update() override {
    if (++m_n % 25 == 0) gameObject().getComponent<Rigidbody>()->addForce({0, 2.5f, 0}, ForceMode::Impulse);
  }

 private:
  int m_n = 0;
};

struct HouseWorld {
  explicit HouseWorld(bool walking, bool jostle) {
    world.addSystem(&physics);
    world.setService<PhysicsWorld>(&physics);
    world.addScene("House", [&](World& w) {
      house = scenes::buildHouse(w);
      player = &w.createObject("Player");
      player->transform().setPosition(house.playerStart + Vec3(0, 0.92f, 0));
      player->addComponent<CharacterController>(
          CharacterControllerDesc{.radius = 0.3f, .height = 1.8f, .stepOffset = 0.3f, .skinWidth = 0.02f});
      if (walking) player->addComponent<CircleWalker>();
      GameObject& enemy = w.createObject("Enemy");
      enemy.transform().setPosition(house.enemyStart + Vec3(0, 0.8f, 0));
      enemy.addComponent<Rigidbody>(RigidbodyDesc{.isKinematic = true});
      enemy.addComponent<CapsuleCollider>(CapsuleColliderDesc{.radius = 0.3f, .height = 1.6f});
      enemy.addComponent<Patrol>();
      for (int i = 0; i < 20; ++i) {
        GameObject& crate = w.createObject("Loose");
        const int room = i % 8;
        crate.transform().setPosition({-7.5f + float(room % 4) * 5.0f + float(i / 8) * 0.6f, 0.5f + float(i % 3) * 0.4f,
                                       -2.5f + float(room / 4) * 5.0f});
        crate.addComponent<Rigidbody>(RigidbodyDesc{.mass = 1});
        crate.addComponent<BoxCollider>(BoxColliderDesc{.size = {0.3f, 0.3f, 0.3f}});
        if (jostle) crate.addComponent<Jostle>();
      }
    });
    world.loadSceneNow("House");
    for (int i = 0; i < 50; ++i) world.frame(0.02f);
  }
  PhysicsWorld physics;
  World world;
  scenes::House house;
  GameObject* player = nullptr;
};

void BM_RaycastInHouse(benchmark::State& state) {
  HouseWorld h(false, false);
  const Vec3 eye = h.house.playerStart + Vec3(0, 1.6f, 0);
  int i = 0;
  for (auto _ : state) {
    float a = float(i++ % 16) * (2 * kPi / 16);
    auto hit = h.physics.raycast(eye, {std::cos(a), -0.1f, std::sin(a)}, 30);
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_RaycastInHouse);

void BM_SightRayAcrossHouse(benchmark::State& state) {
  // The enemy's sight ray: 30 units, from one corner room towards the player.
  HouseWorld h(false, false);
  const Vec3 from = h.house.enemyStart + Vec3(0, 1, 0);
  const Vec3 to = h.house.playerStart + Vec3(0, 0.92f, 0);
  for (auto _ : state) {
    auto hit = h.physics.raycast(from, to - from, 30, kAllLayers);
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_SightRayAcrossHouse);

void BM_SphereCastGroundInHouse(benchmark::State& state) {
  // The player's ground probe: radius 0.3, down half the height.
  HouseWorld h(false, false);
  const Vec3 at = h.player->transform().position();
  for (auto _ : state) {
    auto hit = h.physics.sphereCast(at, 0.3f, {0, -1, 0}, 0.9f, kAllLayers);
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_SphereCastGroundInHouse);

void BM_SphereCastAcrossHouse(benchmark::State& state) {
  HouseWorld h(false, false);
  const Vec3 eye = h.house.playerStart + Vec3(0, 1.0f, 0);
  int i = 0;
  for (auto _ : state) {
    float a = float(i++ % 16) * (2 * kPi / 16);
    auto hit = h.physics.sphereCast(eye, 0.3f, {std::cos(a), 0, std::sin(a)}, 20);
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_SphereCastAcrossHouse);

void BM_ControllerMove(benchmark::State& state) {
  HouseWorld h(false, false);
  auto* cc = h.player->getComponent<CharacterController>();
  float a = 0;
  for (auto _ : state) {
    a += 0.05f;
    auto flags = cc->move(Vec3(std::cos(a) * 4.0f, -10.0f, std::sin(a) * 4.0f) * 0.02f);
    benchmark::DoNotOptimize(flags);
  }
}
BENCHMARK(BM_ControllerMove);

void BM_PhysicsStep(benchmark::State& state) {
  // physicsStep alone: sync, Bullet step, write-back, triggers. The enemy moves each
  // frame; the bodies settle (false) or keep being tossed (true).
  HouseWorld h(false, state.range(0) != 0);
  for (auto _ : state) {
    state.PauseTiming();
    h.world.frame(0.0f);  // behaviours run (the enemy moves); no physics step at 0 s
    state.ResumeTiming();
    h.physics.physicsStep(h.world, 0.02f);
  }
}
BENCHMARK(BM_PhysicsStep)->Arg(0)->Arg(1);

void BM_FrameWithPlayerEnemyAndBodies(benchmark::State& state) {
  // A whole frame of 0.02 s: the player's move in its physics-step call, the enemy's
  // move, one physics step. Bodies awake and tossed.
  HouseWorld h(true, true);
  for (auto _ : state) h.world.frame(0.02f);
}
BENCHMARK(BM_FrameWithPlayerEnemyAndBodies);

}  // namespace

BENCHMARK_MAIN();
