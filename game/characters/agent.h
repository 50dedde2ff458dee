#pragma once
// A walker of the showcase courtyard: it wanders the navigation mesh, picking a
// random reachable point within a random radius, walks there on its animation's root
// motion, rests a moment and picks the next. About half of them carry an item in the
// right hand and keep firing "shoot". The navigation agent steers; the animator moves
// and turns the character (onAnimatorMove hands the root motion back to the agent).
//
// Forward is -Z here, so a heading is measured from -Z, positive towards +X (right).

#include <memory>

#include "engine/anim/animator.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/world.h"
#include "game/characters/locomotion_driver.h"

namespace game {

class Agent : public engine::scene::Behaviour {
 public:
  /// editor: put into the right hand of an armed walker (empty: armed with nothing).
  engine::scene::Prefab heldItemTemplate;

  void PickDestination();
  bool HasArrived() const;

  bool resting() const { return isResting; }
  bool armed() const { return isArmed; }

 protected:
  void awake() override;
  void update() override;
  void onAnimatorMove() override;
  bool wantsRootMotion() const override { return true; }

  engine::scene::ComponentRef<engine::nav::NavAgent> navAgent;
  engine::scene::ComponentRef<engine::anim::Animator> animator;
  std::unique_ptr<LocomotionDriver> locomotion;

 private:
  bool isResting = false;
  bool isArmed = false;
};

/// Heading of a world direction seen from `rotation`, degrees, positive to the right.
float HeadingOf(engine::Quat rotation, engine::Vec3 direction);

}  // namespace game
