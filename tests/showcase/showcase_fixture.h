#pragma once
// A yard in miniature built by content's prefabs: a wide floor (drawn, collided and
// walked on) and the walkers a test asks for. Input, physics, navigation and
// animation run as in the courtyard.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "content/level_builder.h"
#include "content/palette.h"
#include "content/prefabs/walker.h"
#include "engine/anim/anim.h"
#include "engine/input/input.h"
#include "engine/nav/nav.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "game/characters/agent.h"
#include "game/characters/ragdoll_toggle.h"

namespace tiptoe::test {

using engine::Vec3;
using engine::scene::GameObject;
using engine::scene::World;

/// Input, physics, navigation and animation into `world`, as the courtyard has them.
inline void wireShowcaseSystems(World& world, engine::input::Input& input, engine::physics::PhysicsWorld& physics,
                                engine::nav::NavSystem& nav, engine::anim::AnimationSystem& animation) {
  world.setService(&input);
  world.addSystem(&physics);
  world.setService(&physics);
  world.addSystem(&nav);
  world.setService(&nav);
  animation.attach(world);
}

class ShowcaseFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;

  engine::input::Input input;
  engine::physics::PhysicsWorld physics;
  engine::nav::NavSystem nav;
  engine::anim::AnimationSystem animation;
  World world{11};  // after every part it uses, which must outlive it
  content::Palette palette;
  std::vector<GameObject*> walkers;

  ShowcaseFixture() { wireShowcaseSystems(world, input, physics, nav, animation); }

  /// A 40 m square yard with `count` walkers on a line along X; `extra` adds more.
  void load(int count, std::function<void(World&)> extra = {}) {
    world.addScene("Yard", [this, count, extra](World& w) {
      content::nameGameLayers(w);
      content::buildStaticBox(w, {.name = "Floor", .center = {0, -0.1f, 0}, .size = {40, 0.2f, 40}, .material = "concrete"},
                              palette);
      for (int i = 0; i < count; ++i)
        walkers.push_back(&content::buildWalker(w, palette, {.position = {float(i) * 2.0f - float(count), 0, 0}}));
      if (extra) extra(w);
    });
    ASSERT_TRUE(world.loadSceneNow("Yard"));
  }

  void frame(float dt = kFrame) {
    world.frame(dt);
    input.newFrame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void seconds(float s) { frames(int(std::lround(s / kFrame))); }
  /// A key that goes down in the next frame and up after it.
  void press(engine::input::Key k) {
    input.setKey(k, true);
    frame();
    input.setKey(k, false);
  }

  static engine::nav::NavAgent& agentOf(GameObject& w) { return *w.getComponent<engine::nav::NavAgent>(); }
  static engine::anim::Animator& animatorOf(GameObject& w) { return *w.getComponent<engine::anim::Animator>(); }
  static game::Agent& walkerOf(GameObject& w) { return *w.getComponent<game::Agent>(); }
};

}  // namespace tiptoe::test
