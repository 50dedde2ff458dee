#pragma once
// Text measures for when the app installed none (headless runs, tests): every code
// point is a fixed fraction of the font height wide.

#include "engine/ui/draw_list.h"

namespace engine::ui {

class EstimatedTextMetrics final : public TextMetrics {
 public:
  /// Width of one code point as a fraction of the pixel height.
  static constexpr float kAdvance = 0.55f;
  float lineWidth(std::string_view utf8, float size) const override;
};

/// Code points in a UTF-8 string (bytes that do not continue a sequence).
int countCodePoints(std::string_view utf8);

}  // namespace engine::ui
