#pragma once
// A level as the game runs it, headless: every engine part a level needs (input,
// preferences in memory, physics, navigation, animation, silent audio, UI), the trace
// kept in memory, and the level scenes "1" to "15" built from content/levels.

#include <functional>
#include <string>

#include "content/level_scene.h"
#include "content/play_options.h"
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

inline constexpr int kLevelCount = 15;

/// Runs a callback at the start of each frame, before any behaviour, as the input of
/// a player arrives: a click there that loads a scene loads it at the frame's end.
class FrameStart : public engine::scene::System {
 public:
  std::function<void()> callback;
  void beginFrame(engine::scene::World&) override {
    if (callback) callback();
  }
};

class LevelWorld {
 public:
  static constexpr float kFrame = 0.02f;

  engine::input::Input input;
  engine::prefs::Preferences prefs;
  engine::physics::PhysicsWorld physics;
  engine::nav::NavSystem nav;
  engine::anim::AnimationSystem animation;
  engine::audio::AudioSystem audio{engine::audio::AudioSystem::Mode::Silent};
  engine::ui::UiSystem ui{input};
  content::PlayOptions play;
  FrameStart frameStart;
  engine::scene::World world;  // after every part it uses, which must outlive it

  /// enemyStill: every enemy held still, as --enemy-still does.
  explicit LevelWorld(bool enemyStill = false) {
    play.enemyStill = enemyStill;
    world.setService(&play);
    world.addSystem(&frameStart);
    world.setService(&input);
    world.setService(&prefs);
    world.addSystem(&physics);
    world.setService(&physics);
    world.addSystem(&nav);
    world.setService(&nav);
    animation.attach(world);
    audio.attach(world);
    ui.attach(world);
    world.trace().keepInMemory(true);
    content::registerScenes(world);
    // The level scenes by number, as the game's build list names them.
    for (int n = 1; n <= kLevelCount; ++n) {
      const std::string name = std::to_string(n);
      if (world.sceneIndex(name) < 0)
        world.addScene(name, [name](engine::scene::World& w) { content::buildLevelScene(w, name); });
    }
  }

  bool load(int level) { return world.loadSceneNow(std::to_string(level)); }
  void frame() {
    world.frame(kFrame);
    input.newFrame();
  }
  /// One frame with `input` given at its start.
  void frameWith(std::function<void()> input) {
    frameStart.callback = std::move(input);
    frame();
    frameStart.callback = nullptr;
  }
};

}  // namespace tiptoe::test
