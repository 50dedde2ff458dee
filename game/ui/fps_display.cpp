/*
 * Keeps a running average of the frame time in update and prints it in onGUI, which only reads it.
 */
#include "game/ui/fps_display.h"

#include <algorithm>
#include <cstdio>

#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/overlay.h"

namespace game {

size_t FPSDisplay::format(float frameTime, char* out, size_t size) {
  const double ms = frameTime > 0 ? double(frameTime) * 1000.0 : 0.0;
  const double fps = frameTime > 0 ? 1.0 / double(frameTime) : 0.0;
  // snprintf returns the length the full text needs, even when it was cut, so the result is capped
  // at the size - 1 characters that fit before the terminator.
  int n = std::snprintf(out, size, "%.1f ms (%.0f fps)", ms, fps);
  return n < 0 ? 0 : std::min(size_t(n), size - 1);
}

void FPSDisplay::update() {
  // Moves a tenth of the way to the newest frame time: from 0, steady frames of 0.020 s give
  // 0.002, then 0.0038. Unscaled time keeps a stopped game clock out of the figure.
  smoothedFrameTime += (world().clock().unscaledDeltaTime() - smoothedFrameTime) * kSmoothing;
}

void FPSDisplay::onGUI() {
  engine::ui::Overlay* overlay = world().service<engine::ui::Overlay>();
  const engine::input::Input* input = world().service<engine::input::Input>();
  if (!overlay || !input) return;
  const engine::Vec2 screen = input->screenSize();
  const int s = textSize(int(screen.y));
  char text[48];
  size_t n = format(smoothedFrameTime, text, sizeof text);
  overlay->label(engine::ui::Rect{0, 0, screen.x, float(s)}, std::string_view(text, n), float(s),
                 engine::ui::TextAnchor::UpperLeft, engine::Vec4(1.0f));
}

}  // namespace game
