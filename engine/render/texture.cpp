/*
 * Draws deferred pixels on demand and computes the procedural patterns. Each pattern starts from a
 * blank square image and writes it pixel by pixel through put, which turns float colours into
 * bytes. The randomness comes from an integer hash of cell and seed, so the same arguments give
 * the same image. A deferred texture goes from pending to drawn in image() and back to pending in
 * releasePixels(), both changing mutable members without a lock.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/check.h"

namespace engine::render {

const Image& Texture::image() const {
  // Clearing m_make marks the pixels as drawn: later calls return the stored image until
  // releasePixels sets it again.
  if (m_make) {
    m_image = m_make();
    m_make = nullptr;
    ENGINE_CHECK(m_image.width == m_width && m_image.height == m_height);
  }
  return m_image;
}

void Texture::releasePixels() const {
  // Pixels stay when no function can redraw them, and there is nothing to free while they are
  // still pending. Past this point, a reference obtained from image() sees an empty image.
  if (!m_remake || m_make) return;
  m_image = Image{};
  m_make = m_remake;
}

namespace {

glm::u8vec4 toBytes(Vec4 c) {
  c = glm::clamp(c, Vec4(0), Vec4(1));
  return glm::u8vec4(glm::round(c * 255.0f));
}

// A size below 1 becomes 1, so the patterns can divide by the width and height.
Image blank(int size) {
  Image img;
  img.width = img.height = std::max(size, 1);
  img.rgba.resize(size_t(img.width) * size_t(img.height) * 4);
  return img;
}

void put(Image& img, int x, int y, Vec4 c) {
  glm::u8vec4 b = toBytes(c);
  size_t i = (size_t(y) * size_t(img.width) + size_t(x)) * 4;
  img.rgba[i] = b.x;
  img.rgba[i + 1] = b.y;
  img.rgba[i + 2] = b.z;
  img.rgba[i + 3] = b.w;
}

uint32_t hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

float hashUnit(uint32_t x, uint32_t y, uint32_t seed) { return float(hash(x, y, seed) & 0xFFFFFF) / float(0xFFFFFF); }

/// Value noise that tiles with period `period` cells.
float valueNoise(float x, float y, int period, uint32_t seed) {
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - float(x0), fy = y - float(y0);
  auto corner = [&](int cx, int cy) {
    // The remainder of a negative number is negative, hence the second step: with period 4, cell
    // -1 gives 3, and cell 4 gives 0, the same corner as cell 0.
    auto wrap = [&](int v) { return uint32_t(((v % period) + period) % period); };
    return hashUnit(wrap(cx), wrap(cy), seed);
  };
  // Smoothstep weights have zero slope at both ends, so no crease shows where cells meet.
  float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  float a = lerpf(corner(x0, y0), corner(x0 + 1, y0), sx);
  float b = lerpf(corner(x0, y0 + 1), corner(x0 + 1, y0 + 1), sx);
  return lerpf(a, b, sy);
}

}  // namespace

glm::u8vec4 Image::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

Image makeChecker(int size, int cells, Vec4 a, Vec4 b) {
  Image img = blank(size);
  cells = std::max(cells, 1);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      // Integer division spreads uneven sizes: 10 pixels in 3 cells give widths 4, 3 and 3.
      int cx = x * cells / img.width, cy = y * cells / img.height;
      put(img, x, y, ((cx + cy) & 1) ? b : a);
    }
  return img;
}

Image makeWoodPlanks(int size, int planks, Vec4 light, Vec4 dark, uint32_t seed) {
  Image img = blank(size);
  planks = std::max(planks, 1);
  const int plankHeight = std::max(img.height / planks, 1);
  for (int y = 0; y < img.height; ++y) {
    int row = y / plankHeight;
    int inRow = y % plankHeight;
    // Each row's planks end at a different place, like laid boards.
    int offset = int(hashUnit(uint32_t(row), 0, seed) * float(img.width));
    float tone = 0.85f + 0.3f * hashUnit(uint32_t(row), 1, seed);
    for (int x = 0; x < img.width; ++x) {
      // The offset can equal the full width when the hash gives 1; the remainder wraps that too.
      int along = (x + offset) % img.width;
      bool seam = inRow == 0 || along == 0 || along == img.width / 2;
      float grain = 0.5f + 0.5f * std::sin((float(along) * 0.05f + valueNoise(float(x) / 16.0f, float(y) / 4.0f,
                                                                               std::max(img.width / 16, 1), seed) *
                                                                        6.0f) *
                                           3.0f);
      Vec4 c = glm::mix(light, dark, grain * 0.35f) * tone;
      // The tone scaled alpha as well, so it is restored.
      c.w = light.w;
      if (seam) c = dark * 0.6f, c.w = light.w;
      put(img, x, y, c);
    }
  }
  return img;
}

Image makeNoise(int size, float scale, Vec4 a, Vec4 b, uint32_t seed) {
  Image img = blank(size);
  int period = std::max(int(scale), 1);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      float fx = float(x) / float(img.width) * float(period), fy = float(y) / float(img.height) * float(period);
      // The finer layer doubles the period with the frequency, so it tiles as well. The weights
      // add up to 1, keeping n within 0 to 1.
      float n = valueNoise(fx, fy, period, seed) * 0.65f + valueNoise(fx * 2, fy * 2, period * 2, seed + 1) * 0.35f;
      put(img, x, y, glm::mix(a, b, n));
    }
  return img;
}

}  // namespace engine::render
