#pragma once
// A small level as the game builds it: the level data a test writes (a floor, volumes,
// windows, items) made into a scene by content's level builder, with the player, the
// HUD and the minimap that every level gets, on every engine part a level needs
// (input, preferences in memory, physics, animation, silent audio, the UI and a null
// renderer). The trace is kept in memory.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/level_data.h"
#include "content/level_scene.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"
#include "game/characters/minimap_script.h"
#include "game/player/first_person_controller.h"
#include "game/ui/change_control_script.h"
#include "tests/support/count_text.h"
#include "tests/support/engine_parts.h"

namespace tiptoe::test {

using engine::Vec3;
using engine::scene::GameObject;
using engine::scene::World;

class WorldFixture : public ::testing::Test, protected EngineParts {
 protected:
  static constexpr float kFrame = 0.02f;

  engine::render::RenderSystem render;
  World world;  // after every part it uses, which must outlive it

  game::FirstPersonController* player = nullptr;

  WorldFixture() {
    game::ChangeControlScript::controlType = 0;
    game::MinimapScript::playerFloor = 1;  // as when the program starts
    input.setScreenSize({1280, 720});
    render.setScreenSize({1280, 720});
    attach(world, {.inputStage = false, .navigation = false, .render = &render, .traceInMemory = true});
  }

  /// A level of `data` (a 40 m floor is added) with the test's own objects from
  /// `extra`, loaded as scene `name`.
  void load(content::LevelData data, std::function<void(World&)> extra = {}, const std::string& name = "Level") {
    data.boxes.push_back({.name = "Floor", .center = {0, -0.1f, 0}, .size = {40, 0.2f, 40}});
    world.addScene(name, [data, extra](World& w) {
      content::buildLevelScene(w, data);
      if (extra) extra(w);
    });
    ASSERT_TRUE(world.loadSceneNow(name));
    player = world.findWithTag("Player")->getComponent<game::FirstPersonController>();
  }
  static content::LevelData level(Vec3 playerStart = {0, 0, 0}, float playerYaw = 0) {
    content::LevelData d;
    d.name = "Test";
    d.playerStart = playerStart;
    d.playerYaw = playerYaw;
    return d;
  }

  void frame() {
    world.frame(kFrame);
    input.newFrame();
  }
  void seconds(float s) {
    for (int i = 0; i < int(s / kFrame + 0.5f); ++i) frame();
  }
  GameObject& find(std::string_view name) {
    GameObject* o = world.find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  /// Puts the player's feet at `feet` (the capsule's centre is 0.92 m higher).
  void placePlayer(Vec3 feet) { player->transform().setPosition(feet + Vec3(0, 0.92f, 0)); }

  int traced(const std::string& text) { return countText(world.trace().memory(), text); }
};

}  // namespace tiptoe::test
