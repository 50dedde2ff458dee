#pragma once
// A room in miniature with the enemy in it, built by content's own prefabs: a wide
// floor (drawn, collided and walked on), the player as the game builds it, the HUD
// with its bindings, and the enemy at the origin facing -Z. Tests add walls, doors,
// loose objects and roam points. Every engine part a level needs runs: input,
// preferences, physics, navigation, animation, silent audio and UI.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/level_builder.h"
#include "content/palette.h"
#include "content/prefabs/enemy.h"
#include "content/prefabs/hud.h"
#include "content/prefabs/items.h"
#include "content/prefabs/player.h"
#include "engine/scene/scene.h"
#include "game/characters/baby_control.h"
#include "game/player/first_person_controller.h"
#include "game/ui/change_control_script.h"
#include "game/ui/settings_keys.h"
#include "game/ui/ui_control_script.h"
#include "tests/support/count_text.h"
#include "tests/support/engine_parts.h"
#include "tests/support/log_capture.h"

namespace tiptoe::test {

using engine::Vec3;
using engine::scene::GameObject;
using engine::scene::World;

struct RoomSetup {
  /// Behind the enemy, out of its view: tests put the player where they want it.
  Vec3 playerFeet{0, 0, 8};
  float playerYaw = 180;
  Vec3 enemyFeet{0, 0, 0};
  float enemyYaw = 0;
  std::vector<Vec3> roamPoints;
  /// Adds the test's own objects (walls, doors, loose things) to the scene.
  std::function<void(World&, content::Palette&)> extra;
};

class EnemyFixture : public ::testing::Test, protected EngineParts {
 protected:
  static constexpr float kFrame = 0.02f;

  World world{7};  // after every part it uses, which must outlive it
  content::Palette palette;

  game::BabyControl* baby = nullptr;
  game::FirstPersonController* player = nullptr;
  game::UIControlScript* hud = nullptr;
  GameObject* enemyObject = nullptr;
  GameObject* playerObject = nullptr;

  EnemyFixture() {
    game::ChangeControlScript::controlType = 0;
    attach(world, {.inputStage = false, .traceInMemory = true});
    prefs.setFloat(game::SettingsKeys::kVolume, 0.6f);
    prefs.setFloat(game::SettingsKeys::kSensitivity, 4.9f);
  }

  void load(const RoomSetup& setup = {}) {
    world.addScene("Room", [this, setup](World& w) {
      content::nameGameLayers(w);
      content::buildStaticBox(w, {.name = "Floor", .center = {0, -0.1f, 0}, .size = {80, 0.2f, 80}, .material = "wood"},
                              palette);
      std::vector<engine::scene::ObjectRef> points;
      for (size_t i = 0; i < setup.roamPoints.size(); ++i) {
        GameObject& p = w.createObject("RoamPoint" + std::to_string(i));
        p.transform().setPosition(setup.roamPoints[i]);
        points.push_back(p.ref());
      }
      if (setup.extra) setup.extra(w, palette);
      GameObject& enemy = content::buildEnemy(
          w, palette, {.position = setup.enemyFeet, .yaw = setup.enemyYaw, .roamPoints = points});
      GameObject& p = content::buildPlayer(w, setup.playerFeet, setup.playerYaw);
      content::HudWidgets widgets = content::buildHud(w);
      content::bindHud(w, widgets, *p.getComponent<game::FirstPersonController>());
      content::attachCatchView(enemy, p);
    });
    ASSERT_TRUE(world.loadSceneNow("Room"));
    enemyObject = world.findWithTag("Enemy");
    playerObject = world.findWithTag("Player");
    ASSERT_TRUE(enemyObject && playerObject);
    baby = enemyObject->getComponent<game::BabyControl>();
    player = playerObject->getComponent<game::FirstPersonController>();
    hud = world.find("Canvas")->getComponent<game::UIControlScript>();
    ASSERT_TRUE(baby && player && hud);
  }

  void frame() {
    world.frame(kFrame);
    input.newFrame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void seconds(float s) { frames(int(std::lround(s / kFrame))); }

  Vec3 enemyPosition() const { return enemyObject->transform().position(); }
  Vec3 playerPosition() const { return playerObject->transform().position(); }
  /// The view angle the enemy works out for where the player stands now.
  float viewAngle() const {
    return game::BabyControl::ViewAngle(playerPosition() - enemyPosition(), enemyObject->transform().forward());
  }
  /// Puts the player `distance` metres from the enemy (on the floor) so that the enemy
  /// sees it at `degrees` from where it faces.
  void placePlayer(float degrees, float distance) {
    const Vec3 e = enemyPosition();
    const Vec3 f = enemyObject->transform().forward();
    const Vec3 right = glm::normalize(glm::cross(f, engine::kVecUp));
    const float dy = playerPosition().y - e.y;
    // The angle counts the height between the two as well: lean the plan's angle so
    // the full three-dimensional one comes out right.
    const float c = std::cos(degrees * engine::kDegToRad) * std::sqrt(distance * distance + dy * dy) / distance;
    const float phi = std::acos(std::clamp(c, -1.0f, 1.0f));
    const Vec3 flat = f * std::cos(phi) + right * std::sin(phi);
    playerObject->transform().setPosition({e.x + flat.x * distance, playerPosition().y, e.z + flat.z * distance});
  }

  engine::nav::NavAgent& agent() { return *baby->navAgent.get(); }
  engine::anim::Animator& animator() { return *baby->animator.get(); }

  bool traced(const std::string& text) { return world.trace().memory().find(text) != std::string::npos; }
  int tracedCount(const std::string& text) { return countText(world.trace().memory(), text); }
  static bool shown(const engine::scene::ObjectRef& ref) { return ref && ref->activeInHierarchy(); }
};

}  // namespace tiptoe::test
