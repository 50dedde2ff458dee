#pragma once
// A level in miniature: a floor, the player (capsule, effects source, camera with a
// hold point, music player), the HUD on "Canvas" with every widget the player and the
// HUD use, the control-scheme switch, and the engine parts they need (input,
// preferences, physics, animation, silent audio, UI). Tests add their own objects.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_manager.h"
#include "game/player/first_person_controller.h"
#include "game/ui/change_control_script.h"
#include "game/ui/menu_script.h"
#include "game/ui/sounds_control.h"
#include "game/ui/ui_control_script.h"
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

class GameFixture : public ::testing::Test {
 protected:
  engine::input::Input input;
  engine::prefs::Preferences prefs;
  engine::physics::PhysicsWorld physics;
  engine::anim::AnimationSystem animation;
  engine::audio::AudioSystem audio{engine::audio::AudioSystem::Mode::Silent};
  engine::ui::UiSystem ui{input};
  World world;  // after every part it uses, which must outlive it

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
    world.setService(&input);
    world.addSystem(&input);  // the input stage, before the UI
    world.setService(&prefs);
    world.addSystem(&physics);
    world.setService(&physics);
    animation.attach(world);
    audio.attach(world);
    ui.attach(world);
    world.setLayerName(kDoorLayer, "DoorMainLayer");
    world.setLayerName(kLockLayer, "LockLayer");
    world.trace().keepInMemory(true);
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
  int tracedCount(const std::string& text) {
    const std::string& m = world.trace().memory();
    int n = 0;
    for (size_t at = m.find(text); at != std::string::npos; at = m.find(text, at + 1)) ++n;
    return n;
  }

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
    GameObject& p = w.createObject("Player");
    p.setTag("Player");
    p.transform().setPosition(setup.playerStart);
    controller = &p.addComponent<engine::physics::CharacterController>(
        engine::physics::CharacterControllerDesc{.radius = 0.3f, .height = 1.8f, .stepOffset = 0.3f});
    effects = &p.addComponent<engine::audio::AudioSource>();
    // The camera is the player's first child; the hold point its only child.
    camera = &w.createObject("Camera", &p.transform());
    camera->setTag("MainCamera");
    camera->transform().setLocalPosition({0, 0.7f, 0});
    holdPoint = &w.createObject("HoldPoint", &camera->transform());
    holdPoint->transform().setLocalPosition({0, 0, -1.0f});
    GameObject& m = w.createObject("Music", &p.transform());
    m.addComponent<engine::audio::AudioSource>();
    music = &m.addComponent<game::SoundsControl>();
    music->musicClip = testClip("music", 0.2f);
    music->catchClip = testClip("chase", 0.3f);

    player = &p.addComponent<game::FirstPersonController>();
    player->holdPoint = holdPoint;
    player->m_FootstepSounds = {testClip("step0"), testClip("step1")};
    player->m_JumpSound = testClip("jump");
    player->m_LandSound = testClip("land");
    player->throwSound = testClip("throw");
    player->doorSound = testClip("door");
    player->unlockSound = testClip("unlock");
    player->caughtSound = testClip("caught");
    playerObject = &p;
    if (setup.editPlayer) setup.editPlayer(*player);
  }

  template <class T, class... Args>
  static T& widget(World& w, GameObject& parent, std::string name, Args&&... args) {
    GameObject& o = w.createObject(std::move(name), &parent.transform());
    return o.addComponent<T>(std::forward<Args>(args)...);
  }
  static GameObject& panel(World& w, GameObject& parent, std::string name) {
    return w.createObject(std::move(name), &parent.transform());
  }
  /// A scheme button: child 0 its caption, child 1 its selection mark.
  static engine::ui::Button& schemeButton(World& w, GameObject& parent, std::string name) {
    auto& b = widget<engine::ui::Button>(w, parent, std::move(name));
    w.createObject("Caption", &b.transform());
    w.createObject("Mark", &b.transform());
    return b;
  }

  void buildHud(World& w) {
    GameObject& canvas = w.createObject("Canvas");
    canvas.addComponent<engine::ui::Canvas>();
    hud = &canvas.addComponent<game::UIControlScript>();
    change = &canvas.addComponent<game::ChangeControlScript>();

    GameObject& options = panel(w, canvas, "OptionsWindow");
    hud->optionsWindow = options;
    hud->sensitivitySlider = &widget<engine::ui::Slider>(w, options, "SensitivitySlider");
    hud->volumeSlider = &widget<engine::ui::Slider>(w, options, "VolumeSlider");
    hud->musicSlider = &widget<engine::ui::Slider>(w, options, "MusicSlider");
    change->swipeButton = &schemeButton(w, options, "SwipeButton");
    change->joystickButton = &schemeButton(w, options, "JoystickButton");

    GameObject& bar = panel(w, canvas, "StaminaBar");
    hud->staminaBar = bar;
    hud->staminaSlider = &widget<engine::ui::Slider>(w, bar, "StaminaSlider");
    hud->throwGauge = &widget<engine::ui::Slider>(w, canvas, "ThrowGauge");
    hud->tasksWindow = panel(w, canvas, "TasksWindow");
    hud->helpWindow = panel(w, canvas, "HelpWindow");
    hud->startHint = panel(w, canvas, "StartHint");
    hud->gameOverWindow = panel(w, canvas, "GameOverWindow");
    hud->winWindow = panel(w, canvas, "WinWindow");
    hud->itemIcon = panel(w, canvas, "ItemIcon");
    hud->keyIcon = panel(w, canvas, "KeyIcon");
    hud->donutButton = widget<engine::ui::Button>(w, canvas, "DonutButton").gameObject();
    hud->donutCountText = &widget<engine::ui::Label>(w, *hud->donutButton.get(), "DonutCount");
    hud->lockButton = widget<engine::ui::Button>(w, canvas, "LockButton").gameObject();
    hud->hideButton = widget<engine::ui::Button>(w, canvas, "HideButton").gameObject();
    hud->unhideButton = widget<engine::ui::Button>(w, canvas, "UnhideButton").gameObject();
    hud->doorButton = widget<engine::ui::Button>(w, canvas, "DoorButton").gameObject();
    hud->pickButton = &widget<engine::ui::Button>(w, canvas, "PickButton");
    hud->dropButton = &widget<engine::ui::Button>(w, canvas, "DropButton");
    hud->activateButton = widget<engine::ui::Button>(w, canvas, "ActivateButton").gameObject();
    hud->deactivateButton = widget<engine::ui::Button>(w, canvas, "DeactivateButton").gameObject();
    engine::scene::ObjectRef* groups[] = {&hud->hudControl1, &hud->hudControl2, &hud->hudControl3, &hud->hudControl4,
                                          &hud->hudControl5, &hud->hudControl6, &hud->hudControl7};
    for (int i = 0; i < 7; ++i) *groups[i] = panel(w, canvas, "HudControl" + std::to_string(i + 1));
    change->swipeControls = panel(w, canvas, "SwipeControls");
    change->joystickControls = panel(w, canvas, "JoystickControls");
  }
};

}  // namespace tiptoe::test
