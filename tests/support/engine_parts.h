#pragma once
// The engine parts a level runs on in a test, headless: input, preferences held in
// memory, physics, navigation, animation, silent audio and the UI, added to a World in
// the order the game adds them (app/session.cpp), so each stage of a frame runs its
// systems as the game does. A fixture derives from EngineParts, declares its World
// after everything the world uses (they must outlive it) and says in the desc where
// its world differs from the game's.

#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/nav/nav.h"
#include "engine/physics/physics.h"
#include "engine/prefs/preferences.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace tiptoe::test {

struct EnginePartsDesc {
  /// Input as the frame's input stage: key bindings act on the frame's keys before the
  /// UI and any behaviour read them. Off, keys reach no binding.
  bool inputStage = true;
  /// The navigation mesh, built when a scene loads.
  bool navigation = true;
  /// A renderer the fixture owns (null or on a real context), after the animation and
  /// before the audio; without one nothing is drawn.
  engine::render::RenderSystem* render = nullptr;
  /// The trace kept in memory for the test to read.
  bool traceInMemory = false;
};

class EngineParts {
 public:
  engine::input::Input input;
  engine::prefs::Preferences prefs;
  engine::physics::PhysicsWorld physics;
  engine::nav::NavSystem nav;
  engine::anim::AnimationSystem animation;
  engine::audio::AudioSystem audio{engine::audio::AudioSystem::Mode::Silent};
  engine::ui::UiSystem ui{input};

  /// Adds the parts to `world`, the systems in frame order. Systems the fixture added
  /// before this call (a platform, a hook at the start of the frame) come first in
  /// every stage, as the platform and the script player do in the game.
  void attach(engine::scene::World& world, const EnginePartsDesc& desc = {}) {
    world.setService(&input);
    world.setService(&prefs);
    if (desc.inputStage) world.addSystem(&input);
    ui.attach(world);
    world.addSystem(&physics);
    world.setService(&physics);
    if (desc.navigation) {
      world.addSystem(&nav);
      world.setService(&nav);
    }
    animation.attach(world);
    if (desc.render) {
      world.addSystem(desc.render);
      world.setService(desc.render);
    }
    audio.attach(world);
    if (desc.traceInMemory) world.trace().keepInMemory(true);
  }
};

}  // namespace tiptoe::test
