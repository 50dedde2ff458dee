/*
 * Turns real frame durations into game time and counts the fixed physics steps each frame owes,
 * carrying the remainder in the accumulator.
 */
#include "engine/core/clock.h"

#include <algorithm>

namespace engine::core {

int Clock::beginFrame(float realSeconds) {
  float real = std::clamp(realSeconds, 0.0f, kMaxFrameTime);
  ++m_frameCount;
  m_unscaledDeltaTime = real;
  m_unscaledTime += real;
  m_deltaTime = m_paused ? 0.0f : real * m_timeScale;
  m_time += m_deltaTime;
  m_accumulator += m_deltaTime;
  // A small epsilon keeps 0.02 s frames from drifting to 0 or 2 steps through rounding.
  int steps = 0;
  while (m_accumulator + 1e-7 >= kPhysicsStep && steps < kMaxPhysicsStepsPerFrame) {
    m_accumulator -= kPhysicsStep;
    ++steps;
  }
  // Drops backlog beyond one step. A 0.1 s frame at time scale 2 adds 0.2 s; five steps use 0.1 s
  // and the other 0.1 s is cut to 0.02 s.
  if (steps == kMaxPhysicsStepsPerFrame) m_accumulator = std::min<double>(m_accumulator, kPhysicsStep);
  return steps;
}

void Clock::beginPhysicsStep() {
  m_inPhysicsStep = true;
  m_physicsTime += kPhysicsStep;
}

}  // namespace engine::core
