#pragma once
// The base of every game behaviour: the per-frame hooks, timed sequences and timed
// calls by name. See docs/engine.md for the order in which the hooks run.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/events.h"
#include "engine/scene/sequence.h"

namespace engine::scene {

class Behaviour : public Component {
 public:
  /// Once before the first physics or frame step after the behaviour went live.
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  /// A trigger volume began or stopped overlapping this object (or this object is
  /// the volume and `other` entered it).
  virtual void onTriggerEnter(GameObject& other) { (void)other; }
  virtual void onTriggerExit(GameObject& other) { (void)other; }
  /// A character controller on this object touched something during a move.
  virtual void onControllerColliderHit(const ControllerHit& hit) { (void)hit; }
  /// The animator on this object has root motion for this frame; a behaviour that
  /// overrides this takes over applying it (see wantsRootMotion).
  virtual void onAnimatorMove() {}
  virtual bool wantsRootMotion() const { return false; }
  /// The immediate overlay is being drawn.
  virtual void onGUI() {}

  /// Starts a timed sequence owned by this behaviour; its first step runs now.
  SequenceHandle startSequence(Sequence sequence);
  void stopSequence(SequenceHandle handle);
  void stopAllSequences();
  bool isSequenceRunning(SequenceHandle handle) const;

  /// Timed calls by name: the operation registered under `name` runs after `delay`
  /// game seconds (and then every `repeatRate` seconds). They keep running while the
  /// object is hidden and end when it is destroyed.
  void invoke(std::string_view name, float delay);
  void invokeRepeating(std::string_view name, float delay, float repeatRate);
  void cancelInvoke(std::string_view name = {});
  bool isInvoking(std::string_view name = {}) const;

  /// Registers an operation for timed calls by name.
  void registerCall(std::string name, std::function<void()> fn);
  template <class T>
  void registerCall(std::string name, void (T::*method)()) {
    T* self = static_cast<T*>(this);
    registerCall(std::move(name), [self, method] { (self->*method)(); });
  }
  /// Runs the registered operation; logs when there is none by that name.
  void runNamedCall(std::string_view name);

 protected:
  Behaviour() = default;

 private:
  friend class World;
  struct NamedCall {
    std::string name;
    std::function<void()> fn;
  };
  std::vector<NamedCall> m_calls;
  bool m_started = false;
  bool m_startQueued = false;
};

}  // namespace engine::scene
