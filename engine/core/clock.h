#pragma once
// Game time. Frame time is the real frame duration, capped, times the time scale;
// physics runs in fixed steps of kPhysicsStep game seconds, so none at time scale 0.

#include <cstdint>

namespace engine::core {

inline constexpr float kPhysicsStep = 0.02f;
/// A frame longer than this (a debugger stop, a loading hitch) counts as this long.
inline constexpr float kMaxFrameTime = 0.1f;
/// At most this many physics steps in one frame, so a slow frame cannot snowball.
inline constexpr int kMaxPhysicsStepsPerFrame = 5;
/// Waits and timers count as over this close to their end: frame times are floats,
/// and five frames of 0.02 s must make 0.1 s.
inline constexpr double kTimeEpsilon = 1e-5;

class Clock {
 public:
  /// Starts a frame of `realSeconds` and returns how many physics steps it owes.
  int beginFrame(float realSeconds);

  /// Game seconds of this frame (scaled, capped); inside a physics step the step length.
  float deltaTime() const { return m_inPhysicsStep ? kPhysicsStep : m_deltaTime; }
  float unscaledDeltaTime() const { return m_unscaledDeltaTime; }
  float fixedDeltaTime() const { return kPhysicsStep; }
  /// Game seconds since start; inside a physics step, the time of that step.
  double time() const { return m_inPhysicsStep ? m_physicsTime : m_time; }
  double unscaledTime() const { return m_unscaledTime; }
  /// Frames since the program started (it survives scene loads: the clock does).
  uint64_t frameCount() const { return m_frameCount; }

  float timeScale() const { return m_timeScale; }
  /// Negative values count as 0.
  void setTimeScale(float scale) { m_timeScale = scale < 0 ? 0 : scale; }

  /// The whole game stands still, as on a phone whose app lost focus to a full-screen
  /// ad: no game time passes (and so no physics step runs) whatever the time scale,
  /// which the game may go on setting. Unscaled time still runs.
  void setPaused(bool paused) { m_paused = paused; }
  bool paused() const { return m_paused; }

  void beginPhysicsStep();
  void endPhysicsStep() { m_inPhysicsStep = false; }
  bool inPhysicsStep() const { return m_inPhysicsStep; }

 private:
  float m_timeScale = 1.0f;
  float m_deltaTime = 0.0f;
  float m_unscaledDeltaTime = 0.0f;
  double m_time = 0.0;
  double m_unscaledTime = 0.0;
  double m_physicsTime = 0.0;
  double m_accumulator = 0.0;
  uint64_t m_frameCount = 0;
  bool m_inPhysicsStep = false;
  bool m_paused = false;
};

}  // namespace engine::core
