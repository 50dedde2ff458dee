/*
 * Estimates text width without a font: the number of code points times the height times a fixed
 * fraction.
 */
#include "engine/ui/estimated_text_metrics.h"

namespace engine::ui {

int countCodePoints(std::string_view utf8) {
  int n = 0;
  // A continuation byte has the form 10xxxxxx, so the two bytes C3 A9 count once.
  for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

float EstimatedTextMetrics::lineWidth(std::string_view utf8, float size) const {
  return float(countCodePoints(utf8)) * size * kAdvance;
}

}  // namespace engine::ui
