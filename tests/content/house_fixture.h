#pragma once
// The test house as the game runs it: every engine part a level needs (input,
// preferences in memory, physics, navigation, animation, silent audio, UI) and the
// scene "TestHouse" from the build list.

#include <gtest/gtest.h>

#include "content/scenes.h"
#include "engine/scene/scene.h"
#include "game/ui/change_control_script.h"
#include "tests/support/engine_parts.h"

namespace tiptoe::test {

class HouseFixture : public ::testing::Test, protected EngineParts {
 protected:
  static constexpr float kFrame = 0.02f;

  engine::scene::World world;  // after every part it uses, which must outlive it

  HouseFixture() {
    game::ChangeControlScript::controlType = 0;
    attach(world);
    content::registerScenes(world);
  }

  void load() { ASSERT_TRUE(world.loadSceneNow("TestHouse")); }
  void frame() {
    world.frame(kFrame);
    input.newFrame();
  }
  void seconds(float s) {
    for (int i = 0; i < int(s / kFrame + 0.5f); ++i) frame();
  }
  engine::scene::GameObject& find(std::string_view name) {
    engine::scene::GameObject* o = world.find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
};

}  // namespace tiptoe::test
