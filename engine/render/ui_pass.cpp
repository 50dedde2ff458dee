// The UI pass of the GL device: rectangles (colour, texture, fill, rounded corners)
// and text runs from the UI's draw lists, in screen pixels, in list order. Plain
// rectangles (which read no texel) stay bound to the glyph atlas, so most of a HUD is
// one draw call.

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/render/gl_device.h"
#include "engine/render/render_system.h"

namespace engine::render::detail {

void GlDevice::uiBegin(glm::ivec2 screen) {
  m_uiVertices.clear();
  m_uiBoundTexture = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(m_uiProgram);
  glUniform2f(m_uiScreen, float(screen.x), float(screen.y));
  glBindVertexArray(m_uiVao);
}

void GlDevice::uiFlush() {
  if (m_uiVertices.empty()) return;
  if (m_uiBoundTexture == m_atlasTexture && m_atlas.dirtyEnd() > m_atlas.dirtyBegin()) {
    glBindTexture(GL_TEXTURE_2D, m_atlasTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int begin = m_atlas.dirtyBegin(), rows = m_atlas.dirtyEnd() - begin;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, begin, m_atlas.size(), rows, GL_RED, GL_UNSIGNED_BYTE,
                    m_atlas.pixels() + size_t(begin) * size_t(m_atlas.size()));
    m_atlas.markClean();
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, m_uiBoundTexture);
  glBindBuffer(GL_ARRAY_BUFFER, m_uiVbo);
  size_t bytes = m_uiVertices.size() * sizeof(UiVertex);
  if (bytes > m_uiVboBytes) {
    m_uiVboBytes = std::max(bytes, m_uiVertices.capacity() * sizeof(UiVertex));
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_uiVboBytes), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), m_uiVertices.data());
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(m_uiVertices.size()));
  ++m_uiDraws;
  m_uiVertices.clear();
}

namespace {

struct Quad {
  float x0, y0, x1, y1;  // screen pixels
  float u0, v0, u1, v1;
};

}  // namespace

void GlDevice::uiRect(const ui::DrawRect& r, UiTexture tex) {
  float fill = std::clamp(r.fill, 0.0f, 1.0f);
  if (fill <= 0.0f || r.rect.width <= 0 || r.rect.height <= 0 || r.color.w <= 0.0f) return;
  const bool plain = tex.texture == 0;
  const uint32_t texture = plain ? m_atlasTexture : tex.texture;
  if (!m_uiVertices.empty() && texture != m_uiBoundTexture) {
    uiFlush();
  }
  m_uiBoundTexture = texture;

  Quad q{r.rect.x, r.rect.y, r.rect.x + r.rect.width, r.rect.y + r.rect.height,
         r.uv.x,   r.uv.y,   r.uv.x + r.uv.width,       r.uv.y + r.uv.height};
  if (fill < 1.0f) {
    if (r.fillVertical) {  // from the bottom up
      q.y0 = q.y1 - r.rect.height * fill;
      q.v0 = q.v1 - r.uv.height * fill;
    } else {
      q.x1 = q.x0 + r.rect.width * fill;
      q.u1 = q.u0 + r.uv.width * fill;
    }
  }
  if (tex.flipV) {
    q.v0 = 1.0f - q.v0;
    q.v1 = 1.0f - q.v1;
  }
  const float cx = r.rect.x + r.rect.width * 0.5f, cy = r.rect.y + r.rect.height * 0.5f;
  const float hw = r.rect.width * 0.5f, hh = r.rect.height * 0.5f;
  const float radius = std::clamp(r.cornerRadius, 0.0f, std::min(hw, hh));
  glm::u8vec4 c(glm::round(glm::clamp(r.color, Vec4(0), Vec4(1)) * 255.0f));
  const float mode = plain ? 2.0f : 0.0f;
  // Texture positions follow the screen position linearly across the quad.
  const float du = (q.u1 - q.u0) / std::max(q.x1 - q.x0, 1e-6f), dv = (q.v1 - q.v0) / std::max(q.y1 - q.y0, 1e-6f);
  auto vertex = [&](float x, float y) {
    m_uiVertices.push_back(
        {x, y, q.u0 + (x - q.x0) * du, q.v0 + (y - q.y0) * dv, c.x, c.y, c.z, c.w, x - cx, y - cy, hw, hh, radius, mode});
  };
  auto quad = [&](float x0, float y0, float x1, float y1) {
    if (x1 <= x0 || y1 <= y0) return;
    vertex(x0, y0);
    vertex(x1, y0);
    vertex(x1, y1);
    vertex(x0, y0);
    vertex(x1, y1);
    vertex(x0, y1);
  };
  // A frame: four strips along the edges, the same shape at its outer edge (the shader
  // still rounds the corners from the whole rect). Whatever the frame leaves out is
  // under the opaque image it frames.
  if (r.border > 0.0f && fill >= 1.0f && r.border * 2.0f < std::min(q.x1 - q.x0, q.y1 - q.y0)) {
    const float b = r.border;
    quad(q.x0, q.y0, q.x1, q.y0 + b);
    quad(q.x0, q.y1 - b, q.x1, q.y1);
    quad(q.x0, q.y0 + b, q.x0 + b, q.y1 - b);
    quad(q.x1 - b, q.y0 + b, q.x1, q.y1 - b);
    return;
  }
  // Rounded corners: the shape leaves the corners of its rect clear (alpha 0 from half
  // a pixel outside the curve on), and a software rasteriser still blends each of those
  // pixels. Cut them off along the curve's 45-degree tangent, a pixel out, so no pixel
  // with any colour is lost: a disk then costs 17 % fewer pixels.
  constexpr float kOutside = 1.0f;
  const float cut = 2.0f * radius - std::sqrt(2.0f) * (radius + kOutside);  // along each edge from the corner
  if (fill >= 1.0f && cut >= 1.0f) {
    // The octagon as a fan around the centre.
    const Vec2 corner[8] = {{q.x0 + cut, q.y0}, {q.x1 - cut, q.y0}, {q.x1, q.y0 + cut}, {q.x1, q.y1 - cut},
                            {q.x1 - cut, q.y1}, {q.x0 + cut, q.y1}, {q.x0, q.y1 - cut}, {q.x0, q.y0 + cut}};
    for (int i = 0; i < 8; ++i) {
      const Vec2 a = corner[i], b = corner[(i + 1) % 8];
      if (a == b) continue;  // a side of zero length (a disk's straight edges)
      vertex(cx, cy);
      vertex(a.x, a.y);
      vertex(b.x, b.y);
    }
    return;
  }
  quad(q.x0, q.y0, q.x1, q.y1);
}

void GlDevice::uiText(const ui::DrawText& t) {
  if (t.text.empty() || t.color.w <= 0.0f || !m_font.loaded()) return;
  if (!m_uiVertices.empty() && m_uiBoundTexture != m_atlasTexture) {
    uiFlush();
  }
  m_uiBoundTexture = m_atlasTexture;
  m_layout.layout(m_font, t);
  const int px = Font::pixelSize(t.size);
  const float inv = 1.0f / float(m_atlas.size());
  glm::u8vec4 c(glm::round(glm::clamp(t.color, Vec4(0), Vec4(1)) * 255.0f));
  for (const TextLine& line : m_layout.lines()) {
    for (size_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
      const PlacedGlyph& pg = m_layout.glyphs()[i];
      const GlyphAtlas::Glyph& g = m_atlas.glyph(pg.codepoint, px);
      if (g.width == 0) continue;
      float x0 = std::round(pg.x) + float(g.left), y0 = pg.baseline + float(g.top);
      float x1 = x0 + float(g.width), y1 = y0 + float(g.height);
      float u0 = float(g.x) * inv, v0 = float(g.y) * inv;
      float u1 = float(g.x + g.width) * inv, v1 = float(g.y + g.height) * inv;
      auto vertex = [&](float x, float y, float u, float v) {
        m_uiVertices.push_back({x, y, u, v, c.x, c.y, c.z, c.w, 0, 0, 1, 1, 0, 1.0f});
      };
      vertex(x0, y0, u0, v0);
      vertex(x1, y0, u1, v0);
      vertex(x1, y1, u1, v1);
      vertex(x0, y0, u0, v0);
      vertex(x1, y1, u1, v1);
      vertex(x0, y1, u0, v1);
    }
  }
}

}  // namespace engine::render::detail
