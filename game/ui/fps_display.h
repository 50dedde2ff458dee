#pragma once
// The frame-time overlay: the smoothed frame time in milliseconds and the matching
// frame rate, in white at the top left, drawn with the immediate overlay.

#include <cstddef>

#include "engine/scene/behaviour.h"

namespace game {

class FPSDisplay : public engine::scene::Behaviour {
 public:
  static constexpr float kSmoothing = 0.1f;

  float smoothedFrameTime = 0.0f;

  /// "16.7 ms (60 fps)" for `frameTime` seconds; before any frame was timed (0 or
  /// less) "0.0 ms (0 fps)" rather than a division by zero. @return its length.
  static size_t format(float frameTime, char* out, size_t size);
  /// Text height for a screen `screenHeight` pixels high: 2 % of it, fraction dropped.
  static int textSize(int screenHeight) { return 2 * screenHeight / 100; }

 protected:
  void update() override;
  void onGUI() override;
};

}  // namespace game
