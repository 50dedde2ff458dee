#pragma once
// The dip of the camera on landing: the offset rises to BobAmount over BobDuration
// and falls back to 0 over the same time, one physics step at a time.

#include "engine/scene/sequence.h"

namespace engine::core {
class Clock;
}

namespace game {

class LerpControlledBob {
 public:
  float BobDuration = 0.2f;  ///< seconds of each half
  float BobAmount = 0.1f;    ///< deepest offset, units

  /// A timed sequence for the player to start; `clock` must outlive it (the world's).
  engine::scene::Sequence DoBobCycle(const engine::core::Clock* clock);
  float Offset() const { return m_Offset; }

 private:
  float m_Offset = 0;
};

}  // namespace game
