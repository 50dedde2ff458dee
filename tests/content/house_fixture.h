#pragma once
// The test house as the game runs it: every engine part a level needs (input,
// preferences in memory, physics, navigation, animation, silent audio, UI) and the
// scene "TestHouse" from the build list.

#include <gtest/gtest.h>

#include "content/scenes.h"
#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/nav/nav.h"
#include "engine/physics/physics.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "game/ui/change_control_script.h"

namespace tiptoe::test {

class HouseFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;

  engine::input::Input input;
  engine::prefs::Preferences prefs;
  engine::physics::PhysicsWorld physics;
  engine::nav::NavSystem nav;
  engine::anim::AnimationSystem animation;
  engine::audio::AudioSystem audio{engine::audio::AudioSystem::Mode::Silent};
  engine::ui::UiSystem ui{input};
  engine::scene::World world;  // after every part it uses, which must outlive it

  HouseFixture() {
    game::ChangeControlScript::controlType = 0;
    world.setService(&input);
    world.addSystem(&input);  // the input stage, before the UI
    world.setService(&prefs);
    world.addSystem(&physics);
    world.setService(&physics);
    world.addSystem(&nav);
    world.setService(&nav);
    animation.attach(world);
    audio.attach(world);
    ui.attach(world);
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
