#pragma once
// What the retained UI and the immediate overlay hand to the renderer each frame:
// rectangles and text runs in screen pixels (origin top-left, y down), in drawing
// order. Plain data, so UI tests can read what would be drawn without a GPU.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine::ui {

/// An id from the renderer's texture registry (a loaded image or a render target
/// such as the minimap). 0 draws plain colour.
using TextureHandle = uint32_t;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

enum class TextAnchor : uint8_t { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct DrawRect {
  Rect rect;
  Vec4 color{1};
  TextureHandle texture = 0;
  Rect uv{0, 0, 1, 1};
  /// 0..1 of the rect drawn, from the left (horizontal fill) or bottom (vertical).
  float fill = 1.0f;
  bool fillVertical = false;
  /// Radius for rounded corners, in pixels (0 for square).
  float cornerRadius = 0.0f;
  /// Only a border this wide is drawn, in pixels (0: the whole rect): a frame under an
  /// opaque image spends nothing on the pixels the image covers.
  float border = 0.0f;
};

struct DrawText {
  std::string text;  ///< UTF-8
  Rect rect;         ///< the box the text is laid out in
  float size = 16;   ///< pixel height of the font
  Vec4 color{1};
  TextAnchor anchor = TextAnchor::UpperLeft;
  bool wrap = false;
};

struct DrawCommand {
  enum class Kind : uint8_t { Rect, Text } kind = Kind::Rect;
  DrawRect rect;
  DrawText text;
};

/// Cleared and refilled every frame; reuses its storage (no allocation once warm,
/// as long as texts fit their strings' capacity).
class DrawList {
 public:
  void clear() { m_count = 0; }
  DrawRect& addRect() {
    DrawCommand& c = next();
    c.kind = DrawCommand::Kind::Rect;
    c.rect = DrawRect{};
    return c.rect;
  }
  DrawText& addText() {
    DrawCommand& c = next();
    c.kind = DrawCommand::Kind::Text;
    c.text.text.clear();
    c.text.rect = {};
    c.text.size = 16;
    c.text.color = Vec4(1);
    c.text.anchor = TextAnchor::UpperLeft;
    c.text.wrap = false;
    return c.text;
  }
  size_t size() const { return m_count; }
  const DrawCommand& operator[](size_t i) const { return m_commands[i]; }
  const DrawCommand* begin() const { return m_commands.data(); }
  const DrawCommand* end() const { return m_commands.data() + m_count; }

 private:
  DrawCommand& next() {
    if (m_count == m_commands.size()) m_commands.emplace_back();
    return m_commands[m_count++];
  }
  std::vector<DrawCommand> m_commands;
  size_t m_count = 0;
};

/// Measures text as the renderer will draw it; the app installs the real font's
/// metrics (the UI falls back to an estimate without one).
struct TextMetrics {
  virtual ~TextMetrics() = default;
  /// Width in pixels of one line of `utf8` at pixel height `size`.
  virtual float lineWidth(std::string_view utf8, float size) const = 0;
  /// Distance between baselines at pixel height `size`.
  virtual float lineHeight(float size) const { return size * 1.17f; }
};

}  // namespace engine::ui
