#pragma once
// An engine system (physics, navigation, animation, audio, rendering, input) hooks
// into fixed places of the world's frame. See docs/engine.md for the frame order.

namespace engine::scene {

class World;

class System {
 public:
  virtual ~System() = default;
  /// Stage 1: platform events become input state.
  virtual void beginFrame(World&) {}
  /// Stage 2, once per physics step, after the behaviours' physics steps and the
  /// sequences waiting for a physics step: simulate and deliver trigger events.
  virtual void physicsStep(World&, float stepSeconds) { (void)stepSeconds; }
  /// Stage 5: animators.
  virtual void animate(World&, float frameSeconds) { (void)frameSeconds; }
  /// Stage 7: cameras, post effects, retained UI, immediate overlay.
  virtual void render(World&) {}
  /// Stage 8, after deferred destruction and before a requested scene load.
  virtual void endFrame(World&) {}
  /// A scene's objects all exist and none has woken yet (navigation builds here).
  virtual void sceneBuilt(World&) {}
  /// The previous scene's objects are gone (survivors stay).
  virtual void sceneUnloaded(World&) {}
};

}  // namespace engine::scene
