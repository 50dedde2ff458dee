#pragma once
// A tiny world with a navigation system, and helpers to place agents and step time.

#include <gtest/gtest.h>

#include "engine/nav/nav.h"
#include "engine/scene/world.h"
#include "tests/nav/two_floor_house.h"

namespace tiptoe::test {

class NavWorld {
 public:
  NavWorld() {
    world.addSystem(&nav);
    world.setService<engine::nav::NavSystem>(&nav);
    world.addScene("Empty", [](engine::scene::World&) {});
    world.loadSceneNow("Empty");
  }

  /// An object with an agent, woken at once (so the agent is live and placed).
  engine::nav::NavAgent& addAgent(engine::Vec3 position, const engine::nav::NavAgentDesc& desc = {},
                                  const char* name = "Agent") {
    engine::scene::GameObject& o = world.createObject(name);
    o.transform().setPosition(position);
    auto& agent = o.addComponent<engine::nav::NavAgent>(desc);
    world.frame(0.0f);  // wakes the object; a frame of no time moves nothing
    return agent;
  }

  /// Steps whole frames of 0.02 s until `seconds` passed or `until` holds.
  template <class Until>
  float run(float seconds, Until until) {
    float t = 0.0f;
    while (t < seconds && !until()) {
      world.frame(0.02f);
      t += 0.02f;
    }
    return t;
  }
  void run(float seconds) {
    run(seconds, [] { return false; });
  }

  engine::nav::NavSystem nav;
  engine::scene::World world;  // after nav: the world's teardown still disables agents
};

}  // namespace tiptoe::test
