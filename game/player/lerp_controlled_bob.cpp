/*
 * Plays the landing dip as a sequence of two linear ramps, with m_Offset holding the current depth
 * for Offset to return.
 */
#include "game/player/lerp_controlled_bob.h"

#include "engine/core/clock.h"

namespace game {

engine::scene::Sequence LerpControlledBob::DoBobCycle(const engine::core::Clock* clock) {
  float t = 0;
  while (t < BobDuration) {
    m_Offset = BobAmount * t / BobDuration;
    t += clock->deltaTime();
    co_await engine::scene::waitPhysicsStep();
  }
  t = 0;
  while (t < BobDuration) {
    m_Offset = BobAmount * (1.0f - t / BobDuration);
    t += clock->deltaTime();
    co_await engine::scene::waitPhysicsStep();
  }
  // The falling ramp ends just short of 0, so the rest is cleared here.
  m_Offset = 0;
}

}  // namespace game
