#pragma once
// Advances every live animator once a frame (stage 5, after the timed calls and
// before the late steps) and hands out their root motion.

#include <vector>

#include "engine/scene/system.h"

namespace engine::scene {
class World;
}

namespace engine::anim {

class Animator;

class AnimationSystem : public scene::System {
 public:
  AnimationSystem() = default;
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  /// Adds the system to the world's frame and makes it the world's animation
  /// service, which animators join when they go live.
  void attach(scene::World& world);

  /// For each live animator of `world`, in the order they went live: state machines,
  /// pose, then root motion. A behaviour on the animator's object that wants root
  /// motion gets onAnimatorMove and applies it itself; otherwise an animator with
  /// applyRootMotion moves its object. At time scale 0 nothing moves.
  void animate(scene::World& world, float frameSeconds) override;

  /// Live animators (tests, benchmarks).
  int animatorCount() const;

 private:
  friend class Animator;
  void add(Animator& animator);
  void remove(Animator& animator);
  void deliverRootMotion(Animator& animator);
  static void findBehaviours(Animator& animator);
  void compact();

  std::vector<Animator*> m_animators;  // null where one left during a frame
  bool m_inFrame = false;
  bool m_holes = false;
};

}  // namespace engine::anim
