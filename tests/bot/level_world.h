#pragma once
// A level as the game runs it, headless: every engine part a level needs (input,
// preferences in memory, physics, navigation, animation, silent audio, UI), the trace
// kept in memory, and the level scenes "1" to "15" built from content/levels.

#include <functional>
#include <string>

#include "content/level_scene.h"
#include "content/play_options.h"
#include "content/scenes.h"
#include "engine/scene/scene.h"
#include "game/ui/change_control_script.h"
#include "tests/support/engine_parts.h"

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

class LevelWorld : public EngineParts {
 public:
  static constexpr float kFrame = 0.02f;

  content::PlayOptions play;
  FrameStart frameStart;
  engine::scene::World world;  // after every part it uses, which must outlive it

  /// enemyStill: every enemy held still, as --enemy-still does.
  explicit LevelWorld(bool enemyStill = false) {
    play.enemyStill = enemyStill;
    world.setService(&play);
    world.addSystem(&frameStart);  // first of all: a player's input comes before anything runs
    attach(world, {.inputStage = false, .traceInMemory = true});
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
