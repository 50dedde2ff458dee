#pragma once
// A level in miniature: a floor, the game's own player and HUD as content builds them
// (the player with its camera, hold point and music; the HUD on "Canvas" with every
// widget, the control-scheme switch and the bindings of its buttons), and the engine
// parts they need (input, preferences, physics, animation, silent audio, UI). Tests
// add their own objects.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/prefabs/hud.h"
#include "content/prefabs/player.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "game/ads/ads_manager.h"
#include "game/player/first_person_controller.h"
#include "game/ui/change_control_script.h"
#include "game/ui/menu_script.h"
#include "game/ui/sounds_control.h"
#include "game/ui/ui_control_script.h"
#include "tests/support/count_text.h"
#include "tests/support/engine_parts.h"
#include "tests/support/log_capture.h"

namespace tiptoe::test {

using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using engine::scene::GameObject;
using engine::scene::World;

inline constexpr float kFrame = 0.02f;
inline constexpr int kDoorLayer = 8;
inline constexpr int kLockLayer = 9;

/// A short clip with its own samples, so two clips never compare equal.
inline engine::audio::AudioClip testClip(const std::string& name, float level = 0.1f) {
  std::vector<float> samples(4410, level);
  return engine::audio::AudioClip::fromSamples(samples, 1, engine::audio::kSampleRate, name);
}

/// A static box (a wall, a shelf); `tag` and `layer` as given.
inline GameObject& box(World& w, std::string name, Vec3 at, Vec3 size, std::string tag = "Untagged", int layer = 0) {
  GameObject& o = w.createObject(std::move(name));
  o.transform().setPosition(at);
  o.setTag(std::move(tag));
  o.setLayer(layer);
  o.addComponent<engine::physics::BoxCollider>(engine::physics::BoxColliderDesc{.size = size});
  return o;
}

struct LevelSetup {
  std::string scene = "7";
  Vec3 playerStart{0, 1.0f, 0};
  /// Adds the test's own objects to the scene.
  std::function<void(World&)> extra;
  /// Adjusts the player before the scene wakes (editor values).
  std::function<void(game::FirstPersonController&)> editPlayer;
};

class GameFixture : public ::testing::Test, protected EngineParts {
 protected:
  World world;  // after every part it uses, which must outlive it

  /// The HUD's buttons and windows by role, as the game builds them.
  content::HudWidgets widgets;
  game::FirstPersonController* player = nullptr;
  game::UIControlScript* hud = nullptr;
  game::ChangeControlScript* change = nullptr;
  game::SoundsControl* music = nullptr;
  GameObject* playerObject = nullptr;
  GameObject* camera = nullptr;
  GameObject* holdPoint = nullptr;
  engine::physics::CharacterController* controller = nullptr;
  engine::audio::AudioSource* effects = nullptr;

  GameFixture() {
    attach(world, {.navigation = false, .traceInMemory = true});
    world.setLayerName(kDoorLayer, "DoorMainLayer");
    world.setLayerName(kLockLayer, "LockLayer");
    game::ChangeControlScript::controlType = 0;
    game::MenuScript::selectedLevel = 0;
    game::ADSManager::adsSwitchedOff = false;
  }

  void load(const LevelSetup& setup = {}) {
    world.addScene(setup.scene, [this, setup](World& w) {
      buildFloor(w);
      buildPlayer(w, setup);
      buildHud(w);
      if (setup.extra) setup.extra(w);
    });
    ASSERT_TRUE(world.loadSceneNow(setup.scene));
  }

  void frame() {
    world.frame(kFrame);
    input.newFrame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void seconds(float s) { frames(int(s / kFrame + 0.5f)); }
  /// Frames until the controller stands on the floor (at most two seconds).
  void settle() {
    for (int i = 0; i < 100 && !controller->isGrounded(); ++i) frame();
    frame();
    ASSERT_TRUE(controller->isGrounded());
  }

  bool traced(const std::string& text) { return world.trace().memory().find(text) != std::string::npos; }
  int tracedCount(const std::string& text) { return countText(world.trace().memory(), text); }

  static bool shown(const engine::scene::ObjectRef& ref) { return ref && ref->activeSelf(); }
  template <class T>
  static bool shown(const engine::scene::ComponentRef<T>& ref) {
    return ref && ref->gameObject().activeSelf();
  }

  /// Horizontal speed of the player's last move.
  float horizontalSpeed() const {
    Vec3 v = controller->velocity();
    return glm::length(Vec2(v.x, v.z));
  }

 private:
  static void buildFloor(World& w) { box(w, "Floor", {0, -0.5f, 0}, {400, 1, 400}); }

  void buildPlayer(World& w, const LevelSetup& setup) {
    // The game's own player, its centre at the set-up's start.
    const Vec3 feet = setup.playerStart - Vec3(0, content::kPlayerHeight * 0.5f + 0.02f, 0);
    GameObject& p = content::buildPlayer(w, feet, 0.0f);
    playerObject = &p;
    player = p.getComponent<game::FirstPersonController>();
    controller = p.getComponent<engine::physics::CharacterController>();
    effects = p.getComponent<engine::audio::AudioSource>();
    camera = &p.transform().child(0)->gameObject();
    holdPoint = player->holdPoint.get();
    music = p.transform().find("Music")->gameObject().getComponent<game::SoundsControl>();
    if (setup.editPlayer) setup.editPlayer(*player);
  }

  void buildHud(World& w) {
    widgets = content::buildHud(w);
    GameObject* canvas = widgets.canvas.get();
    hud = canvas->getComponent<game::UIControlScript>();
    change = canvas->getComponent<game::ChangeControlScript>();
    content::bindHud(w, widgets, *player);
  }
};

}  // namespace tiptoe::test
